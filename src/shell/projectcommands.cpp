/*
 * Carries out the File menu's project and form commands on the shared session in ClientGlobalVars,
 * reaching the user only through the CommandSeams callbacks and MessageSink. m_saved remembers
 * what was last written or read. mayDropProject and mayDropChannelTree compare against it before
 * anything is replaced, and each successful write or open resets the matching part through its
 * take* calls. Events added to designerStore, projectTitleStore and channelTreeStore tell the rest
 * of the interface what changed. Opening reads both files before it touches the session, so a
 * throw while reading leaves the old project in place.
 */
#include "projectcommands.h"
#include "projectpropertiesdialog.h"

#include "channels/channelcheck.h"
#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"
#include "designer/aliasedchannelpicker.h"
#include "model/consolelog.h"
#include "model/messagesink.h"
#include "model/paths.h"
#include "project/channeltreedangersounds.h"
#include "project/projectbundle.h"
#include "project/projectfiles.h"

#include <QFileInfo>

namespace {

const QString guardMessage = QStringLiteral("Project is not createed yet!");

// The path the save dialog gave, without the extension the user may have
// typed himself, so that "Plant.proj" does not become "Plant.proj.proj".
QString chosenBase(const QString& path)
{
    // chopped(5) removes exactly ".proj": "Plant.proj" gives "Plant", while "Plant.txt" stays as
    // it is and becomes "Plant.txt.proj".
    return path.endsWith(QLatin1String(".proj")) ? path.chopped(5) : path;
}

// A reader's reason in the user's words, without the full path it may
// begin with.
QString readReason(const QString& path, QString error)
{
    // Each known lead is stripped in turn when present, and the second is tested on the text left
    // by the first: path "/a/P.proj" with error "/a/P.proj: bad data" gives "bad data".
    for (const QString& lead : {path + QStringLiteral(": "), QStringLiteral("Cannot read ") + path + ": "})
        if (error.startsWith(lead))
            error = error.mid(lead.size());
    if (error == path + QStringLiteral(" is not a file"))
        return QStringLiteral("there is no such file");
    // "/a/P.proj is empty" becomes "the file is empty"; mid keeps the space after the path.
    if (error.startsWith(path + QLatin1Char(' ')))
        return QStringLiteral("the file") + error.mid(path.size());
    return error;
}

QString shownFileName(const QString& path)
{
    const QString name = fileNameOf(path);
    // The whole path is shown when fileNameOf yields nothing.
    return name.isEmpty() ? path : name;
}

// Why the project's channels file did not read, in a sentence of its own.
QString channelsReadReason(const QString& channelsPath, const QString& error)
{
    if (channelsPath.isEmpty())
        return QStringLiteral(
            "the project file names no channels file (its \"channelsConfigName\" holds no path)");
    return QStringLiteral("its channels file ") + shownFileName(channelsPath) + ": " +
           readReason(channelsPath, error);
}

// "Cannot open Plant.proj: <what is wrong>".
QString cannotOpen(const QString& picked, const QString& reason)
{
    // An empty reason gives only "Cannot open P.proj".
    return QStringLiteral("Cannot open ") + shownFileName(picked) +
           (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

bool fileExists(const QString& path)
{
    return QFileInfo(path).exists();
}

} // namespace

ProjectCommands::ProjectCommands(ClientGlobalVars& vars, MessageSink& messages, CommandSeams seams,
                                 CommandDelays delays)
    : m_vars(vars), m_messages(messages), m_seams(std::move(seams)), m_delays(delays)
{
}

void ProjectCommands::later(int ms, std::function<void()> run)
{
    // Without a later seam the function runs at once, before this returns, and the delay is
    // ignored.
    if (m_seams.later)
        m_seams.later(ms, std::move(run));
    else
        run();
}

ProjectRecord* ProjectCommands::recordOrGuard()
{
    auto* record = m_vars.designer.project();
    if (!record)
        m_messages.showMessage(guardMessage);
    return record;
}

bool ProjectCommands::writeOrReport(const QString& error)
{
    // An empty text means the write succeeded; any other text is the error, which is both logged
    // and shown.
    if (error.isEmpty())
        return true;
    consoleLog(error);
    m_messages.showMessage(error);
    return false;
}

void ProjectCommands::storeAliasedChannels(const ChannelCheckResult& result)
{
    auto* session = m_vars.session();
    if (!session)
        return;
    ::storeAliasedChannels(*session, result.aliasedChannels);
}

UnsavedAnswer ProjectCommands::askUnsaved(const UnsavedParts& unsaved)
{
    // Without a question seam the answer is cancel, so the project is kept.
    return m_seams.askUnsavedChanges ? m_seams.askUnsavedChanges(unsaved) : UnsavedAnswer::cancel;
}

bool ProjectCommands::mayDropProject()
{
    auto* session = m_vars.session();
    if (!session || !session->project)
        return true;
    const UnsavedParts unsaved = m_saved.unsaved(*session);
    if (!unsaved.any())
        return true;
    // Cancel gives false and discard gives true; only save goes on to the save below.
    if (const UnsavedAnswer answer = askUnsaved(unsaved); answer != UnsavedAnswer::save)
        return answer == UnsavedAnswer::discard;
    // saveProject reports its own failures. The session is read again because saving may show
    // dialogs, and the project may be dropped only when no part is left changed.
    saveProject();
    // A failed save, or channels the tree check kept back, keep the project.
    session = m_vars.session();
    return !session || !m_saved.anyChanged(*session);
}

bool ProjectCommands::mayDropChannelTree()
{
    auto* session = m_vars.session();
    if (!session || !session->project || !m_saved.channelsChanged(*session))
        return true;
    UnsavedParts unsaved;
    unsaved.channels = true;
    if (const UnsavedAnswer answer = askUnsaved(unsaved); answer != UnsavedAnswer::save)
        return answer == UnsavedAnswer::discard;
    // The question ran the event loop: the project is read afresh.
    session = m_vars.session();
    // With no session left there is nothing to keep.
    if (!session)
        return true;
    // Channels the tree check kept back, or a failed write, keep the tree.
    return saveChannelTree(*session);
}

void ProjectCommands::channelTreeReplaced()
{
    if (auto* session = m_vars.session())
        m_saved.takeChannels(*session);
    m_vars.channelTreeStore->add(TreeSavedEvent{});
}

void ProjectCommands::newProject()
{
    if (!mayDropProject())
        return;
    // When the seam is missing or the dialog is cancelled there is no ratio, so no file is asked
    // for and only the tab event below is added.
    const auto ratio = m_seams.askNewProject ? m_seams.askNewProject() : std::nullopt;
    consoleLog(QStringLiteral("pause"));
    const auto picked =
        ratio && m_seams.pickSaveFile ? m_seams.pickSaveFile(QStringLiteral("proj")) : std::nullopt;
    if (picked && !picked->isEmpty()) {
        const QString base = chosenBase(*picked);
        // Never overwrite a project silently.
        for (const QString& existing : {base + ".proj", base + ".mdb"}) {
            if (fileExists(existing)) {
                if (m_seams.showFileExists)
                    m_seams.showFileExists(existing);
                m_vars.designerStore->add(SelectedTabChangedEvent{});
                return;
            }
        }
        // The new session stays local until both files are written, so a failed write leaves the
        // previous session installed; && skips the channels write when the project write fails.
        auto session = newProjectSession(base, *ratio);
        session->channelTreeRoot = newProjectChannelTree(m_vars.channels.counters);
        if (writeOrReport(writeProjectFile(*session)) &&
            writeOrReport(writeChannelsFile(session->channelsFilePath, *session->channelTreeRoot))) {
            m_vars.designer.projectSession = session;
            // Installed first, then taken as saved, so the new project starts with nothing
            // unsaved.
            m_saved.takeAll(*session);
            m_vars.designer.openFormTabs->clear();
            m_vars.designer.selectTab(std::nullopt);
            m_vars.projectTitleStore->add(ProjectTitleChangedEvent{session->projectFilePath});
            // The tree stands as in its file: nothing to save yet.
            m_vars.channelTreeStore->add(TreeSavedEvent{});
            if (m_seams.rebuildMenu)
                m_seams.rebuildMenu();
        }
    }
    // Added on every path past mayDropProject, including a cancelled dialog.
    m_vars.designerStore->add(SelectedTabChangedEvent{});
}

void ProjectCommands::dropFailedOpen(const QString& what)
{
    consoleLog(what);
    m_vars.designer.projectSession.reset();
    m_vars.projectTitleStore->add(ProjectTitleChangedEvent{QString()});
    // The channel editor lets go of the tree it showed.
    m_vars.channelTreeStore->add(TreeSavedEvent{});
    m_messages.showMessage(what);
}

void ProjectCommands::openProject()
{
    if (!mayDropProject())
        return;
    const auto picked = m_seams.pickOpenFile ? m_seams.pickOpenFile(QStringLiteral("proj")) : std::nullopt;
    if (picked && !picked->isEmpty()) {
        // Reading the channels file advances m_vars.channels.counters, so they are copied here and
        // restored when the open throws.
        const ChannelCounters counters = m_vars.channels.counters;
        try {
            openPickedProject(*picked);
        } catch (...) {
            // Thrown only while the files are read, before anything changed.
            m_vars.channels.counters = counters;
            // reportFailure rethrows the exception caught here to find its kind.
            reportFailure(QStringLiteral("open ") + *picked);
        }
        if (m_seams.rebuildMenu)
            m_seams.rebuildMenu();
    }
    m_vars.designerStore->add(SelectedTabChangedEvent{});
}

void ProjectCommands::openPickedProject(const QString& picked)
{
    auto opened = openProjectSession(picked);
    QString moveNotice;
    std::optional<Result<ChannelTreeNodePtr>> tree;
    if (opened.session && opened.session->project) {
        auto& session = *opened.session;
        auto& record = *session.project;
        // A project moved to another folder saves where it was opened;
        // a channels file that stood beside it moves with it.
        const QString storedProject = record.projectPathPlusName.value_or(QString());
        const QString openedFolder = folderOf(picked);
        // The channels file moves with the project only when none is stored or it stood in the
        // project's old folder. Stored "/old/P.proj" and "/old/P.mdb", opened from folder "/new",
        // give the opened folder followed by "P.mdb"; a file stored in another folder is kept as
        // it is.
        if (folderOf(storedProject) != openedFolder) {
            const QString storedChannels = record.channelsConfigName.value_or(QString());
            if (storedChannels.isEmpty() || folderOf(storedChannels) == folderOf(storedProject))
                record.channelsConfigName =
                    openedFolder + (storedChannels.isEmpty() ? cutAtLastPoint(fileNameOf(picked)) + ".mdb"
                                                             : fileNameOf(storedChannels));
            record.projectPathPlusName = picked;
            moveNotice = QStringLiteral("The project was moved: it is saved in ") + openedFolder + " now";
        }
        session.projectFilePath = record.projectPathPlusName.value_or(picked);
        session.channelsFilePath = record.channelsConfigName.value_or(QString());
        // tree stays empty when the project file gave no session or no record; that case is
        // reported as a failed open below.
        tree = readChannelsFile(session.channelsFilePath, m_vars.channels.counters);
    }
    // Both files are read: from here on nothing throws, and the open replaces the session.
    m_vars.designer.projectSession = opened.session;
    m_vars.designer.openFormTabs->clear();
    m_vars.designer.selectTab(std::nullopt);
    // An empty tree means the project file itself failed; dropFailedOpen resets the session
    // installed just above.
    if (!tree) {
        dropFailedOpen(cannotOpen(picked, readReason(picked, opened.error)));
        return;
    }
    auto& session = *opened.session;
    m_vars.projectTitleStore->add(ProjectTitleChangedEvent{session.projectFilePath});
    // The title was set first and is cleared again by dropFailedOpen when the channels file
    // failed.
    if (!*tree) {
        dropFailedOpen(cannotOpen(picked, channelsReadReason(session.channelsFilePath, tree->error())));
        return;
    }
    session.channelTreeRoot = **tree;
    // Taken as saved only after the tree is in place, so the opened project starts with nothing
    // unsaved.
    m_saved.takeAll(session);
    QStringList notices;
    if (!moveNotice.isEmpty())
        notices << moveNotice;
    for (const auto& image : opened.unreadableImages)
        notices << QStringLiteral("Cannot read image ") + image.path + QStringLiteral(": ") + image.reason;
    // When there are no notices, tell shows nothing.
    tell(QStringLiteral("Project opened"),
         QStringLiteral("Project \"") + session.projectFileName + QStringLiteral("\" was opened:"), notices);
    // The tree stands as in its file: nothing to save yet.
    m_vars.channelTreeStore->add(TreeSavedEvent{});
}

void ProjectCommands::tell(const QString& title, const QString& heading, const QStringList& notices)
{
    if (notices.isEmpty())
        return;
    // A single notice, or no report seam, goes to the bar joined with "; ".
    if (notices.size() == 1 || !m_seams.showReport) {
        m_messages.showMessage(notices.join(QStringLiteral("; ")));
        return;
    }
    for (const QString& line : notices)
        consoleLog(line);
    m_seams.showReport(title, heading, notices);
}

void ProjectCommands::reportFailure(const QString& what)
{
    QString text;
    try {
        // throw with no operand rethrows the exception being handled, so this has to be called
        // from inside a catch handler; with no exception in flight it calls std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        text = QStringLiteral("Not enough memory to ") + what;
    } catch (const std::exception& e) {
        // what() is decoded with the local 8-bit encoding.
        text = QStringLiteral("Cannot %1: %2").arg(what, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        text = QStringLiteral("Cannot ") + what;
    }
    consoleLog(text);
    m_messages.showMessage(text);
}

void ProjectCommands::runGuarded(const QString& what, const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        reportFailure(what);
    }
}

QString ProjectCommands::projectName() const
{
    const auto* session = m_vars.session();
    return session ? session->projectFileName : QStringLiteral("the project");
}

void ProjectCommands::newForm()
{
    auto ask = [this] {
        const auto choice = m_seams.askNewForm ? m_seams.askNewForm() : std::nullopt;
        if (!choice || choice->formName.isEmpty())
            return;
        consoleLog(choice->formName);
        m_vars.designerStore->add(AddFormEvent{initFormTab(choice->formName), choice->type});
        // The editor switch is scheduled only after a form was added.
        later(m_delays.editorSwitchMs,
              [this] { m_vars.designerStore->add(SwitchEditorEvent{WindowOfEditor::form}); });
    };
    // From the channel editor the question waits until the slide to page 0 has ended.
    if (m_vars.designer.currentEditor == WindowOfEditor::channel && m_seams.switchPage)
        m_seams.switchPage(0, ask);
    else
        ask();
}

FormListHost ProjectCommands::formListHost()
{
    return projectFormListHost(*m_vars.designerStore, m_seams.confirmDeleteForm);
}

void ProjectCommands::openForm()
{
    // The page switch and the delayed editor switch are started, but the form list is asked for at
    // once, without waiting for them.
    if (m_vars.designer.currentEditor != WindowOfEditor::form) {
        if (m_seams.switchPage)
            m_seams.switchPage(0, {});
        later(m_delays.editorSwitchMs,
              [this] { m_vars.designerStore->add(SwitchEditorEvent{WindowOfEditor::form}); });
    }
    const auto name = m_seams.askOpenForm ? m_seams.askOpenForm(formListHost()) : std::nullopt;
    if (name && !name->isEmpty())
        later(m_delays.openChosenFormMs, [this, form = *name] { openChosenForm(form); });
}

void ProjectCommands::openChosenForm(const QString& formName)
{
    if (auto* session = m_vars.session())
        session->currentFormName = formName;
    m_vars.designerStore->add(OpenFormEvent{formName});
}

void ProjectCommands::markFixedWidgetPositions(ProjectRecord& record)
{
    for (const auto& [name, form] : record.forms) {
        // Matches "-cell" or "-map" anywhere in the form name; forms that are null are skipped.
        if (!form || !(name.contains(QLatin1String("-cell")) || name.contains(QLatin1String("-map"))))
            continue;
        for (const auto& layer : form->layers())
            if (layer && layer->child())
                layer->child()->properties().set(QStringLiteral("widgetPositionIsFixed"), true);
    }
}

void ProjectCommands::saveProject()
{
    auto* record = recordOrGuard();
    if (!record)
        return;
    auto& session = *m_vars.session();
    // Marked before writing, so the flags go into the project file.
    markFixedWidgetPositions(*record);
    if (!writeOrReport(writeProjectFile(session)))
        return;
    // Forms count as saved right after the project file is written, so a later summary or channels
    // failure leaves only the channels counted as changed.
    m_saved.takeForms(session);
    if (!writeOrReport(writeSummaryFile(session)))
        return;
    // The success message appears only when all three writes succeeded.
    if (saveChannelTree(session))
        m_messages.showMessage(QStringLiteral("Project has been saved successfully"));
}

bool ProjectCommands::saveChannelTree(ProjectSession& session)
{
    if (!session.channelTreeRoot) {
        m_messages.showMessage(
            QStringLiteral("Cannot write the channels file: the project has no channel tree"));
        return false;
    }
    const auto check = checkChannelTree(*session.channelTreeRoot);
    // Aliased channels are stored even when the check then stops the write.
    storeAliasedChannels(check);
    if (check.report.hasErrors()) {
        if (m_seams.showChannelCheck)
            m_seams.showChannelCheck(check.report);
        return false;
    }
    // The path comes from the record, not from session.channelsFilePath.
    const QString channelsPath = session.project->channelsConfigName.value_or(QString());
    if (!writeOrReport(writeChannelsFile(channelsPath, *session.channelTreeRoot)))
        return false;
    m_saved.takeChannels(session);
    return true;
}

void ProjectCommands::saveUi()
{
    auto* record = recordOrGuard();
    if (!record)
        return;
    markFixedWidgetPositions(*record);
    if (writeOrReport(writeProjectFile(*m_vars.session()))) {
        m_saved.takeForms(*m_vars.session());
        m_messages.showMessage(QStringLiteral("UI has been saved successfully"));
    }
}

void ProjectCommands::saveProjectAs()
{
    auto* record = recordOrGuard();
    if (!record)
        return;
    const auto picked = m_seams.pickSaveFile ? m_seams.pickSaveFile(QStringLiteral("proj")) : std::nullopt;
    if (!picked || picked->isEmpty())
        return;
    const QString base = chosenBase(*picked);
    for (const QString& existing : {base + ".proj", base + ".mdb"}) {
        if (fileExists(existing)) {
            if (m_seams.showFileExists)
                m_seams.showFileExists(existing);
            return;
        }
    }
    consoleLog(QStringLiteral("To do implement proj & mdb files save"));
    // The copy is a project of its own: it names its own files, and its
    // summary and bundle entries are named after it, so that opening and
    // saving it never writes over the original.
    ProjectRecord copy = *record;
    // Base "/p/Copy" gives "Copy.proj", "/p/Copy.proj" and "/p/Copy.mdb".
    copy.projectName = fileNameOf(base) + ".proj";
    copy.projectPathPlusName = base + ".proj";
    copy.channelsConfigName = base + ".mdb";
    if (!writeOrReport(writeProjectFile(copy, base + ".proj")))
        return;
    // A failed channels write is reported but does not undo the project file already written.
    if (auto root = m_vars.session()->channelTreeRoot)
        writeOrReport(writeChannelsFile(base + ".mdb", *root));
}

void ProjectCommands::openPreferences()
{
    auto* record = recordOrGuard();
    if (!record || !m_seams.openPreferences)
        return;
    // The description Preferences fills in when there is none is no edit of
    // the user's: closed without an edit, it leaves nothing to save.
    if (record->description.isEmpty()) {
        // Example: with settings saved and no description, the default is filled in and the
        // settings are taken as saved again, so closing without an edit leaves nothing unsaved.
        const bool settingsSaved = !m_saved.settingsChanged(*m_vars.session());
        record->description = ProjectPropertiesDialog::defaultDescription();
        if (settingsSaved)
            m_saved.takeSettings(*m_vars.session());
    }
    m_seams.openPreferences();
}

void ProjectCommands::closeProject()
{
    if (!m_vars.session() || !mayDropProject())
        return;
    // The question ran the event loop: whatever it let happen, only a
    // project still open is closed.
    auto* session = m_vars.session();
    if (!session)
        return;
    // m_saved is cleared before the session is reset, so no stale state outlives the project.
    m_saved.clear();
    m_messages.showMessage(QStringLiteral("Project \"") + session->projectFileName +
                           QStringLiteral("\" was closed"));
    m_vars.designer.openFormTabs->clear();
    session->currentFormName.clear();
    m_vars.designer.projectSession.reset();
    m_vars.designer.selectTab(std::nullopt);
    m_vars.designerStore->add(SelectedTabChangedEvent{});
    m_vars.projectTitleStore->add(ProjectTitleChangedEvent{QString()});
    // No tree stands: nothing to save.
    m_vars.channelTreeStore->add(TreeSavedEvent{});
    if (m_seams.rebuildMenu)
        m_seams.rebuildMenu();
}

void ProjectCommands::createBundle()
{
    auto* session = m_vars.session();
    // With no session, the sounds are built from a null root.
    const ChannelTreeDangerSounds sounds(session ? session->channelTreeRoot : nullptr);
    const BundleOutcome outcome = ProjectBundle::createBundle(session, sounds, m_messages);
    // The bundle logged its lines itself; the summary stays in the bar.
    if (outcome.written && !outcome.problems.isEmpty() && m_seams.showReport)
        m_seams.showReport(QStringLiteral("Bundle report"),
                           ProjectBundle::bundleProblemsSummary(outcome) + QStringLiteral(":"),
                           outcome.problems);
}

void ProjectCommands::showFormEditor()
{
    m_vars.designerStore->add(SwitchEditorEvent{WindowOfEditor::form});
    // The editor changes first and the page follows after the delay, the reverse of
    // showChannelEditor, which switches the page first.
    later(m_delays.editorSwitchMs, [this] {
        if (m_seams.switchPage)
            m_seams.switchPage(0, {});
    });
}

void ProjectCommands::showChannelEditor()
{
    if (m_seams.switchPage)
        m_seams.switchPage(1, {});
    m_vars.designerStore->add(SwitchEditorEvent{WindowOfEditor::channel});
}
