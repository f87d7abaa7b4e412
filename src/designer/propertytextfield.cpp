#include "propertytextfield.h"

#include "designerstore.h"
#include "propertynumber.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/plaintooltip.h"

PropertyTextField::PropertyTextField(const QString& startText, bool isDigital, WidgetAddress target,
                                     const QString& propertyName, DesignerStore& store, MessageSink& messages,
                                     QWidget* parent)
    : QLineEdit(parent), m_isDigital(isDigital), m_target(std::move(target)), m_propertyName(propertyName),
      m_keptText(startText), m_cut(startText.size() > maxEditableLength), m_store(store), m_messages(messages)
{
    setObjectName(QStringLiteral("value:") + propertyName);
    setAccessibleName(propertyName);
    if (m_cut) {
        // Never half of a surrogate pair.
        const int keep = startText.at(cutLength - 1).isHighSurrogate() ? cutLength - 1 : cutLength;
        setText(startText.left(keep) + QChar(0x2026));
        setReadOnly(true);
        setToolTip(plainToolTip(
            tr("%1: %2 characters, too long to edit here").arg(propertyName).arg(startText.size())));
    } else {
        setText(startText);
        setToolTip(plainToolTip(propertyName));
    }
    setFrame(false);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    // A right press on a value cell does nothing: no editing menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // A long text shows its start, not its end.
    setCursorPosition(0);
    connect(this, &QLineEdit::returnPressed, this, &PropertyTextField::submit);
}

bool PropertyTextField::showHeldText(const QString& text)
{
    if (m_cut || text.size() > maxEditableLength || hasFocus() || this->text() != m_keptText)
        return false;
    m_keptText = text;
    setText(text);
    setCursorPosition(0);
    return true;
}

void PropertyTextField::submit()
{
    // Enter in a cut text would store its start only.
    if (m_cut)
        return;
    const TextSubmit outcome = submitPropertyText(text(), m_isDigital, m_propertyName, m_target.widgetId,
                                                  m_store.context().form(m_target.formName).get());
    for (const auto& line : outcome.logLines)
        consoleLog(line);
    if (!outcome.messages.isEmpty())
        m_messages.showMessage(outcome.messages.join(QStringLiteral("; ")));
    if (outcome.edits.empty() && m_isDigital) {
        // Refused: the widget keeps its value, and so does the field.
        setText(m_keptText);
        setCursorPosition(0);
        return;
    }
    sendPropertyEdits(m_store, m_target, outcome.edits);
}
