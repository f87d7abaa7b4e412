#pragma once

#include "channels/channelcounters.h"
#include "channels/channeltreenode.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class ToggleSwitch;
class QGridLayout;
struct ProjectSession;

// What the dialog asks through; the shell fills these with the real dialogs.
struct PreferencesSeams {
    // A full path of a file with one of the extensions, or nothing.
    std::function<std::optional<QString>(const QStringList& extensions)> pickFile;
    // The same, but a name of a file not there yet is taken too.
    std::function<std::optional<QString>(const QStringList& extensions)> pickChannelsFile;
    // A name from the form list in its route mode, or nothing.
    std::function<std::optional<QString>()> pickMainForm;
    QString assetsDir;
    // Tells what a channels file choice means, or why it was refused.
    std::function<void(const QString& text)> showMessage;
    // The run's counters; a tree read from a chosen file takes its keys and ids after them.
    ChannelCounters* counters = nullptr;
    // The project's channel tree was replaced by the chosen file's.
    std::function<void()> treeReplaced;
    // Asked before the open tree is replaced; false keeps it (and the dialog open).
    std::function<bool()> mayDropChannelTree;
};

// The project-wide settings. Changes go into the open project at once, but
// the channels file, which only "Close" applies. A chosen channels file that
// reads becomes the project's tree, so that the next save never overwrites
// it with another tree; one that does not exist yet is where the next save
// writes; one that does not read is refused.
class ProjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    ProjectPropertiesDialog(ProjectSession& session, PreferencesSeams seams, QWidget* parent = nullptr);

    static QString defaultDescription();
    QString rowText(const QString& label) const;
    QString chosenChannelsPath() const { return m_chosenChannelsPath; }

    void chooseChannelsFile();
    void chooseMainForm();
    void chooseThumbnail();
    void setJournal(bool keep);
    void pressClose();

private:
    QLabel* addRow(const QString& label, QWidget* value, int height = 35);
    QLabel* valueLabel(const QString& name, const QString& text, std::function<void()> onTap);
    void showThumbnail();
    void tell(const QString& text) const;

    ProjectSession& m_session;
    PreferencesSeams m_seams;
    QString m_chosenChannelsPath;
    // The tree read from the chosen file, with the counters it was read with.
    ChannelTreeNodePtr m_chosenTree;
    ChannelCounters m_chosenCounters;
    QGridLayout* m_grid = nullptr;
    QLabel* m_channels = nullptr;
    QLabel* m_mainForm = nullptr;
    QLabel* m_thumbnail = nullptr;
    ToggleSwitch* m_journal = nullptr;
    QPlainTextEdit* m_description = nullptr;
};
