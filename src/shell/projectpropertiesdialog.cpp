/*
 * Builds the modal Preferences dialog as a grid of caption and value rows over the open project's
 * record, and most edits are written straight into m_session.project as they happen. Tappable
 * value cells call the choose methods, which ask through the PreferencesSeams callbacks and return
 * with nothing changed when a callback is unset or yields nothing. A channels file choice is only
 * staged in m_chosenChannelsPath, m_chosenTree and m_chosenCounters. pressClose alone moves that
 * choice into the session, swaps the channel tree and merges the counters. tell sends each message
 * to the console log and also, when the seam is set, to the message sink.
 */
#include "projectpropertiesdialog.h"

#include "channels/channelsfile.h"
#include "model/consolelog.h"
#include "model/paths.h"
#include "project/projectsession.h"
#include "uikit/toggleswitch.h"
#include "views/imagecache.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shown in a value cell whose record field is empty; the channels row also shows it when the
// record has no channelsConfigName.
const QString notDefined = QStringLiteral("not defined");

// A value cell that reacts to a click or to Space and Enter.
class TapLabel : public QLabel {
public:
    // A null onTap leaves the label plain: it keeps QLabel's default focus policy, so it is not in
    // the tab order, and it gets neither the pointing cursor nor the pressable style.
    TapLabel(const QString& text, std::function<void()> onTap) : QLabel(text), m_onTap(std::move(onTap))
    {
        if (m_onTap) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            // Looks pressable, and shows where the keys are.
            setStyleSheet(QStringLiteral("QLabel { color: #90CAF9; border: 1px solid #616161;"
                                         " border-radius: 3px; padding: 2px 4px; }"
                                         " QLabel:hover, QLabel:focus { border-color: #2196F3; }"));
        }
        // Plain text keeps a path or name containing markup characters shown literally rather than
        // parsed as rich text.
        setTextFormat(Qt::PlainText);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The tap fires on release, and only while the pointer is still inside the label, so a
        // press dragged out of it does nothing.
        if (m_onTap && rect().contains(e->position().toPoint()))
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only Space and Return tap; every other key, the keypad's Key_Enter included, goes on to
        // QLabel's own handling.
        if (m_onTap && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return))
            m_onTap();
        else
            QLabel::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// The constructor writes this into a project whose description is empty.
QString ProjectPropertiesDialog::defaultDescription()
{
    return QStringLiteral("Smart Home project allow you to control all the functionallity");
}

// m_chosenChannelsPath starts as the session's path, so pressClose sees no channels change until a
// different file is chosen.
ProjectPropertiesDialog::ProjectPropertiesDialog(ProjectSession& session, PreferencesSeams seams,
                                                 QWidget* parent)
    : QDialog(parent), m_session(session), m_seams(std::move(seams)),
      m_chosenChannelsPath(session.channelsFilePath)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(500, 500);
    setObjectName(QStringLiteral("preferencesDialog"));
    // Its edge stays visible over the dark window, also without a window frame.
    // As a panel over the window it paints its own background.
    setStyleSheet(
        QStringLiteral("#preferencesDialog { border: 1px solid #9E9E9E; background: palette(window); }"));
    // The record is edited in place: opening the dialog on an empty description already writes the
    // default into the project, even if the dialog is then dismissed.
    auto& record = *m_session.project;
    if (record.description.isEmpty())
        record.description = defaultDescription();

    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("Project name: ") + record.projectName);
    QFont big = name->font();
    big.setPixelSize(18);
    name->setFont(big);
    layout->addWidget(name);
    // Filled by addRow, one row per call, in call order.
    m_grid = new QGridLayout;
    m_grid->setColumnMinimumWidth(0, 200);
    m_grid->setColumnMinimumWidth(1, 250);
    layout->addLayout(m_grid, 1);

    // The cell shows the session's path only when the record names a channels config, and "not
    // defined" otherwise; the tooltip carries the session path in both cases.
    m_channels =
        valueLabel(QStringLiteral("channels"), record.channelsConfigName ? m_chosenChannelsPath : notDefined,
                   [this] { chooseChannelsFile(); });
    m_channels->setToolTip(m_session.channelsFilePath);
    // A long path scrolls inside a fixed 35-pixel strip instead of widening the dialog; addRow
    // looks through the scroll area to the label for its buddy and description.
    auto* channelsScroll = new QScrollArea;
    channelsScroll->setWidget(m_channels);
    channelsScroll->setWidgetResizable(true);
    channelsScroll->setFixedHeight(35);
    channelsScroll->setFrameShape(QFrame::NoFrame);
    // The path in it takes the keys; the scroller itself is no stop of its own.
    channelsScroll->setFocusPolicy(Qt::NoFocus);
    addRow(QStringLiteral("Channels Config file:"), channelsScroll);
    m_mainForm = valueLabel(QStringLiteral("mainForm"), record.mainForm.value_or(notDefined),
                            [this] { chooseMainForm(); });
    addRow(QStringLiteral("Project's main form:"), m_mainForm);
    // No tap handler: the splash image can only be viewed here.
    addRow(QStringLiteral("Splash image:"),
           valueLabel(QStringLiteral("splash"), record.splashImage.value_or(notDefined), {}));
    m_journal = new ToggleSwitch;
    m_journal->setObjectName(QStringLiteral("journal"));
    m_journal->setAccessibleName(QStringLiteral("To keep the Journal:"));
    m_journal->setChecked(record.toKeepJournal);
    // Connected after setChecked, so the initial state is neither logged nor written back.
    connect(m_journal, &QCheckBox::toggled, this, &ProjectPropertiesDialog::setJournal);
    addRow(QStringLiteral("To keep the Journal:"), m_journal);
    // The empty text is replaced at once by showThumbnail with either a pixmap or "broken image".
    m_thumbnail = valueLabel(QStringLiteral("thumbnail"), QString(), [this] { chooseThumbnail(); });
    m_thumbnail->setFixedSize(100, 100);
    // An image has no text of its own to be read by.
    m_thumbnail->setAccessibleName(QStringLiteral("Projects thumbnail:"));
    // The caption's height matches the thumbnail's fixed 100-pixel size.
    addRow(QStringLiteral("Projects thumbnail:"), m_thumbnail, 100);
    showThumbnail();
    m_description = new QPlainTextEdit(record.description);
    m_description->setObjectName(QStringLiteral("description"));
    // Tab goes on to the next control, as in every dialog, rather than into the text.
    m_description->setTabChangesFocus(true);
    m_description->setAccessibleName(QStringLiteral("Projects description:"));
    // The theme's frame all but vanishes on the dark dialog.
    m_description->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid #9E9E9E; border-radius: 2px; }"
                       " QPlainTextEdit:focus { border-color: #2196F3; }"));
    // Every edit writes the whole text back to the project record, so there is no separate apply
    // step for the description.
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_session.project->description = m_description->toPlainText(); });
    addRow(QStringLiteral("Projects description:"), m_description, 55);

    // Close runs pressClose; dismissing the dialog in any other way skips it, and with it the
    // staged channels file.
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setAccessibleName(close->text());
    connect(close, &QPushButton::clicked, this, &ProjectPropertiesDialog::pressClose);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

// The object name is the key that rowText uses to find the cell.
QLabel* ProjectPropertiesDialog::valueLabel(const QString& name, const QString& text,
                                            std::function<void()> onTap)
{
    auto* label = new TapLabel(text, std::move(onTap));
    label->setObjectName(name);
    return label;
}

// Each row goes at the grid's current rowCount(), so rows appear in call order; height fixes only
// the caption, 35 by default. A QLabel value is read by its own text, so the caption becomes its
// accessible description; any other widget takes the caption as its name only if it has none yet.
QLabel* ProjectPropertiesDialog::addRow(const QString& label, QWidget* value, int height)
{
    const int row = m_grid->rowCount();
    auto* caption = new QLabel(label);
    caption->setFixedHeight(height);
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(value, row, 1);
    auto* scroll = qobject_cast<QScrollArea*>(value);
    QWidget* shown = scroll ? scroll->widget() : value;
    caption->setBuddy(shown);
    // A value shown as text is read by that text; the caption describes it.
    if (qobject_cast<QLabel*>(shown))
        shown->setAccessibleDescription(label);
    else if (shown->accessibleName().isEmpty())
        shown->setAccessibleName(label);
    return caption;
}

// Looks the label up by object name, not by caption text; an unknown name gives an empty string.
QString ProjectPropertiesDialog::rowText(const QString& name) const
{
    auto* label = findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

void ProjectPropertiesDialog::chooseChannelsFile()
{
    // An unset seam counts as a cancel, and so does an empty path.
    const auto path =
        m_seams.pickChannelsFile ? m_seams.pickChannelsFile({QStringLiteral("mdb")}) : std::nullopt;
    if (!path || path->isEmpty())
        return;
    // Refused here by the rule every save of the channels file keeps.
    if (const QString refused = checkWriteTarget(*path, QStringLiteral(".mdb")); !refused.isEmpty()) {
        tell(QStringLiteral("Channels config file not changed: ") + refused);
        return;
    }
    ChannelTreeNodePtr tree;
    // The read advances a copy of the run's counters, so a failed read or a dismissed dialog
    // leaves the live counters as they were; the advanced copy is kept with the tree for
    // pressClose.
    ChannelCounters counters = m_seams.counters ? *m_seams.counters : ChannelCounters{};
    // A file that is not there is accepted with a null tree: Close then only repoints the path and
    // keeps the open tree for the next save to write there.
    if (QFileInfo::exists(*path)) {
        auto read = readChannelsFile(*path, counters);
        if (!read) {
            // The reader's reason names the file already.
            tell(QStringLiteral("Channels config file not changed: ") + read.error());
            return;
        }
        tree = *read;
        tell(QStringLiteral("Channels config file ") + *path +
             QStringLiteral(" is read: its channels replace the open ones on Close"));
    } else {
        tell(QStringLiteral("Channels config file ") + *path +
             QStringLiteral(" does not exist: the next save creates it"));
    }
    // Staging overwrites any earlier choice; picking a missing file after a readable one clears
    // m_chosenTree.
    m_chosenChannelsPath = *path;
    m_chosenTree = tree;
    m_chosenCounters = counters;
    m_channels->setText(*path);
}

void ProjectPropertiesDialog::tell(const QString& text) const
{
    consoleLog(text);
    if (m_seams.showMessage)
        m_seams.showMessage(text);
}

// Unlike the channels file, the main form is applied to the project at once.
void ProjectPropertiesDialog::chooseMainForm()
{
    const auto name = m_seams.pickMainForm ? m_seams.pickMainForm() : std::nullopt;
    if (!name)
        return;
    m_session.project->mainForm = *name;
    m_mainForm->setText(*name);
}

// The path is stored even if it does not load; showThumbnail then shows "broken image".
void ProjectPropertiesDialog::chooseThumbnail()
{
    const auto path =
        m_seams.pickFile ? m_seams.pickFile({QStringLiteral("jpg"), QStringLiteral("png")}) : std::nullopt;
    if (!path)
        return;
    m_session.project->thumbnail = *path;
    showThumbnail();
}

void ProjectPropertiesDialog::showThumbnail()
{
    const auto& thumbnail = m_session.project->thumbnail;
    // Without a project thumbnail, a default image from the assets directory is shown.
    const QString file =
        thumbnail ? *thumbnail : m_seams.assetsDir + QStringLiteral("/project_management.png");
    const QPixmap pixmap = ImageCache::fromFile(file); // bounded: never a FIFO or a huge file
    // Records which file was tried, so it can be read back even when the cell shows the failure
    // text.
    m_thumbnail->setProperty("shownFile", file);
    if (pixmap.isNull())
        m_thumbnail->setText(QStringLiteral("broken image"));
    else
        m_thumbnail->setPixmap(pixmap.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ProjectPropertiesDialog::setJournal(bool keep)
{
    m_session.project->toKeepJournal = keep;
    consoleLog(keep ? QStringLiteral("true") : QStringLiteral("false"));
}

void ProjectPropertiesDialog::pressClose()
{
    // A replacement needs both a tree that was read and a new path; choosing the current file
    // again replaces nothing.
    const bool replacesTree = m_chosenTree && m_chosenChannelsPath != m_session.channelsFilePath;
    // Unsaved edits of the open tree are saved first, dropped, or kept with
    // the dialog still open.
    if (replacesTree && m_seams.mayDropChannelTree && !m_seams.mayDropChannelTree())
        return;
    // The path is applied even without a tree, when the chosen file did not exist.
    if (m_chosenChannelsPath != m_session.channelsFilePath) {
        m_session.channelsFilePath = m_chosenChannelsPath;
        m_session.project->channelsConfigName = m_chosenChannelsPath;
        if (m_chosenTree) {
            m_session.channelTreeRoot = m_chosenTree;
            if (m_seams.counters) {
                // Keys stay unique over the run; ids follow the tree now open.
                m_seams.counters->nodeKeyCounter =
                    std::max(m_seams.counters->nodeKeyCounter, m_chosenCounters.nodeKeyCounter);
                m_seams.counters->nodeIdCounter = m_chosenCounters.nodeIdCounter;
            }
            // Notified only after the tree and counters are both in place.
            if (m_seams.treeReplaced)
                m_seams.treeReplaced();
        }
    }
    accept();
}
