#pragma once

#include "clientglobalvars.h"

#include "designer/formlistdialog.h"
#include "designer/newformdialog.h"
#include "project/projectratio.h"
#include "project/savedproject.h"

#include <functional>
#include <optional>

class MessageSink;
struct ChannelCheckReport;

// The answer to "changes not saved yet": save them first, drop them, or
// leave everything as it was.
enum class UnsavedAnswer { save, discard, cancel };

// What the commands ask of the user and of the screen; the shell fills these
// with real dialogs, tests with scripted answers.
struct CommandSeams {
    std::function<std::optional<ProjectRatio>()> askNewProject;
    // A full path, or nothing on cancel.
    std::function<std::optional<QString>(const QString& extension)> pickOpenFile;
    std::function<std::optional<QString>(const QString& extension)> pickSaveFile;
    // Nothing when the dialog was closed or its name left empty.
    std::function<std::optional<NewFormChoice>()> askNewForm;
    std::function<std::optional<QString>(FormListHost)> askOpenForm;
    std::function<bool(const QString& formName, const QStringList& forms)> confirmDeleteForm;
    std::function<void(const QString& path)> showFileExists;
    std::function<void(const ChannelCheckReport&)> showChannelCheck;
    // Several things one command has to say, shown together.
    std::function<void(const QString& title, const QString& heading, const QStringList& lines)> showReport;
    // Asked before changes not saved yet would be dropped; says which parts.
    std::function<UnsavedAnswer(const UnsavedParts&)> askUnsavedChanges;
    std::function<void()> openPreferences;
    // Runs the function after the delay, on the event loop.
    std::function<void(int ms, std::function<void()>)> later;
    // Switches the body's page and runs `done` when the slide has ended.
    std::function<void(int page, std::function<void()> done)> switchPage;
    // The menu follows the open project.
    std::function<void()> rebuildMenu;
};

struct CommandDelays {
    int editorSwitchMs = 50;
    int openChosenFormMs = 300;
};

// The project and form commands of the File menu.
class ProjectCommands {
public:
    ProjectCommands(ClientGlobalVars& vars, MessageSink& messages, CommandSeams seams,
                    CommandDelays delays = {});

    void newProject();
    void openProject();
    void newForm();
    void openForm();
    void saveProject();
    void saveUi();
    void saveProjectAs();
    void openPreferences();
    void closeProject();
    void createBundle();
    void openChosenForm(const QString& formName);
    // Before the open project is dropped (close, new, open, the window's
    // close): asks when its settings, forms or channels changed since the
    // last save or open, and saves on request. True when the caller may go on.
    bool mayDropProject();
    // Before the open channel tree is replaced (by Preferences): asks when it
    // changed since it was last saved, and saves it on request. True when
    // the caller may go on.
    bool mayDropChannelTree();
    // Preferences replaced the open tree by the one read from the chosen
    // channels file: that tree stands as in its file, nothing to save yet.
    void channelTreeReplaced();
    void showFormEditor();
    void showChannelEditor();

    // Sets "widgetPositionIsFixed" on every widget of the "-cell" and "-map" forms.
    // What the commands ask through; replaceable entry by entry.
    CommandSeams& seams() { return m_seams; }

    static void markFixedWidgetPositions(ProjectRecord& record);

    // Runs a command so that no exception leaves it for the event loop: memory
    // running out is reported as "Not enough memory to <what>", and the session
    // keeps what the command had not yet changed. Open project guards itself.
    void runGuarded(const QString& what, const std::function<void()>& command);
    // The open project's file name, for `what`.
    QString projectName() const;
    FormListHost formListHost();

private:
    // The record, or the guard message and null.
    ProjectRecord* recordOrGuard();
    void dropFailedOpen(const QString& what);
    void openPickedProject(const QString& picked);
    // Inside a catch: tells the user that `what` ("open <file>") failed, and why.
    void reportFailure(const QString& what);
    bool writeOrReport(const QString& error);
    void later(int ms, std::function<void()> run);
    void storeAliasedChannels(const struct ChannelCheckResult& result);
    // Cancel without a question to ask through.
    UnsavedAnswer askUnsaved(const UnsavedParts& unsaved);
    // Checks the tree and writes it to the channels file the record names;
    // the check dialog or the failure reaches the user. True when written.
    bool saveChannelTree(ProjectSession& session);
    // One notice goes to the bar; several make one report, each line logged.
    void tell(const QString& title, const QString& heading, const QStringList& notices);

    ClientGlobalVars& m_vars;
    MessageSink& m_messages;
    CommandSeams m_seams;
    CommandDelays m_delays;
    SavedProject m_saved;
};
