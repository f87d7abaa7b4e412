/*
 * Shows a channel check report in a modal dialog. channelCheckParts turns the report into name and
 * text pairs, and addPart makes one bordered row for each pair whose text is not empty. The rows
 * stack in a column inside a scroll area, above an Ok button box. showChannelCheckDialog builds
 * the dialog on the stack and blocks in exec until the dialog is closed.
 */
#include "channelcheckdialog.h"

#include "uikit/okbutton.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Vertical gap in pixels between successive parts.
constexpr int partGap = 10;
// Each part's text has this fixed width, so long text wraps onto more lines instead of widening
// the dialog.
constexpr int textWidth = 200;

} // namespace

ChannelCheckDialog::ChannelCheckDialog(const ChannelCheckReport& report, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title());
    setAccessibleName(title());
    setObjectName(QStringLiteral("channelCheckDialog"));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(partGap);
    // Parts keep the order that channelCheckParts gives; addPart drops those with empty text.
    for (const auto& [name, text] : channelCheckParts(report))
        addPart(column, name, text);
    // The stretch after the last part keeps the parts at the top when the scroll area is taller
    // than they are.
    column->addStretch();

    // A long report scrolls instead of growing past the screen.
    auto* scroll = new QScrollArea;
    // A Tab stop of its own (the arrow keys scroll it), so it needs a name.
    scroll->setAccessibleName(QStringLiteral("Check report"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // Neither the viewport nor the content fills its background, so the dialog's own background
    // shows through.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto* buttons = makeOkButtonBox(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
}

void ChannelCheckDialog::addPart(QVBoxLayout* column, const QString& name, const QString& text)
{
    // An empty text adds nothing, not even its name.
    if (text.isEmpty())
        return;
    auto* part = new QFrame;
    part->setObjectName(QStringLiteral("part:") + name);
    // ".QFrame" matches the frame only, not the labels inside it (QLabel is a QFrame too).
    part->setStyleSheet(QStringLiteral(".QFrame { border: 1px solid white; }"));

    auto* label = new QLabel(name + QStringLiteral(": "));
    label->setObjectName(QStringLiteral("label:") + name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAccessibleName(label->text());

    auto* value = new QLabel(text);
    value->setObjectName(QStringLiteral("text:") + name);
    value->setAccessibleName(text);
    value->setAccessibleDescription(name);
    value->setFixedWidth(textWidth);
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The report's text is shown as plain text and is never read as rich text markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout(part);
    row->addWidget(label);
    row->addWidget(value);
    column->addWidget(part);
}

void showChannelCheckDialog(QWidget* context, const ChannelCheckReport& report)
{
    ChannelCheckDialog dialog(report, context);
    dialog.exec();
}
