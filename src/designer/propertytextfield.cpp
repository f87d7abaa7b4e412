#include "propertytextfield.h"

#include "designerstore.h"
#include "propertynumber.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/plaintooltip.h"

PropertyTextField::PropertyTextField(const QString& startText, bool isDigital, WidgetAddress target,
                                     const QString& propertyName, DesignerStore& store, MessageSink& messages,
                                     QWidget* parent)
    : QLineEdit(startText, parent), m_isDigital(isDigital), m_target(std::move(target)),
      m_propertyName(propertyName), m_keptText(startText), m_store(store), m_messages(messages)
{
    setObjectName(QStringLiteral("value:") + propertyName);
    setAccessibleName(propertyName);
    setToolTip(plainToolTip(propertyName));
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

void PropertyTextField::submit()
{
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
