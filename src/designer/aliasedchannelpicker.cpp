/*
 * Builds the modal dialog that offers aliased channel names for a widget binding. The constructor
 * first runs collectNames, which checks the whole channel tree and stores its aliased channels in
 * the session. It then lays out either a scrolling list of name buttons or an empty-list label,
 * with a Close button that rejects. A tap on a name goes through pick, which records it and
 * accepts.
 */
#include "aliasedchannelpicker.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A copy of the widget's font at 18 pixels, for the title and the names.
QFont bigFont(const QWidget* w)
{
    QFont f = w->font();
    f.setPixelSize(18);
    return f;
}

} // namespace

void storeAliasedChannels(ProjectSession& session, const AliasedChannels& aliased)
{
    // Clears first, so channels gone from the tree do not linger.
    session.aliasedChannels.clear();
    for (const auto& channel : aliased)
        session.aliasedChannels.emplace(channel.key, channel.record);
}

AliasedChannelPicker::AliasedChannelPicker(std::shared_ptr<ProjectSession> session, WidgetRecordPtr widget,
                                           QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select channel"));
    setAccessibleName(windowTitle());
    setModal(true);
    setFixedSize(dialogWidth, dialogHeight);
    // Without a session or tree the dialog is still built, with the empty label, but it is marked
    // to end at once.
    if (session && session->channelTreeRoot)
        collectNames(*session, widget.get());
    else
        m_closedAtOnce = true;

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Select channel"));
    title->setFont(bigFont(this));
    layout->addWidget(title);
    if (m_names.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("no channels to select"));
        empty->setObjectName(QStringLiteral("noChannels"));
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
    } else {
        layout->addWidget(namesBox(), 1);
    }
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(close->text());
    // Kept from becoming the default button when it has focus.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
}

void AliasedChannelPicker::collectNames(ProjectSession& session, const WidgetRecord* widget)
{
    const ChannelCheckResult result = checkChannelTree(*session.channelTreeRoot);
    // Stored before the error test, so even a tree with errors refreshes the session's aliased
    // channels.
    storeAliasedChannels(session, result.aliasedChannels);
    if (result.report.hasErrors()) {
        m_closedAtOnce = true;
        return;
    }
    // In the order the check met them, each name once.
    for (const auto& aliased : result.aliasedChannels)
        if (aliased.record && !m_names.contains(aliased.record->name))
            m_names << aliased.record->name;
    // The boundary between the two parts: with three distinct aliased names and two constants,
    // indices 3 and 4 are the grey constants.
    m_aliasedCount = int(m_names.size());
    if (widget && widget->kind() == WidgetType::labelWidget)
        m_names << collectAliasedConstantNames(*session.channelTreeRoot);
}

QWidget* AliasedChannelPicker::namesBox()
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("namesBox"));
    box->setStyleSheet(QStringLiteral("#namesBox { border: 1px solid #9E9E9E; border-radius: 8px; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    auto* scroll = new QScrollArea;
    // A Tab stop of its own (the arrow keys scroll it), so it needs a name.
    scroll->setAccessibleName(QStringLiteral("Aliased channels"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* entries = new QVBoxLayout(content);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    for (int i = 0; i < int(m_names.size()); ++i) {
        // A divider goes between entries, never above the first.
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            entries->addWidget(divider);
        }
        const QString name = m_names[i];
        auto* entry = new QPushButton(name);
        // Object names count from 1: the first entry is "name:1".
        entry->setObjectName(QStringLiteral("name:%1").arg(i + 1));
        entry->setAccessibleName(name);
        entry->setFlat(true);
        entry->setAutoDefault(false);
        entry->setFont(bigFont(this));
        entry->setCursor(Qt::PointingHandCursor);
        // The constants are told apart in grey (light enough for the dark surface).
        const QString colour = i < m_aliasedCount ? QStringLiteral("#FFFFFF") : QStringLiteral("#9E9E9E");
        entry->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; text-align: left; padding: 8px; border: none; }"
                           "QPushButton:focus { color: #2196F3; }")
                .arg(colour));
        // The name is captured by value, so each button picks the name it shows.
        connect(entry, &QPushButton::clicked, this, [this, name] { pick(name); });
        entries->addWidget(entry);
    }
    // Keeps a short list at the top of the box.
    entries->addStretch(1);
    scroll->setWidget(content);
    boxLayout->addWidget(scroll);
    return box;
}

void AliasedChannelPicker::pick(const QString& name)
{
    // picked() holds the name once accept has closed the dialog.
    m_picked = name;
    accept();
}
