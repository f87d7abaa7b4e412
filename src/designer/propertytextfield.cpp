#include "propertytextfield.h"

#include "designerstore.h"
#include "propertynumber.h"

#include "model/consolelog.h"
#include "model/messagesink.h"

PropertyTextField::PropertyTextField(const QString& startText, bool isDigital, WidgetAddress target,
                                     const QString& propertyName, DesignerStore& store, MessageSink& messages,
                                     QWidget* parent)
    : QLineEdit(startText, parent), m_isDigital(isDigital), m_target(std::move(target)),
      m_propertyName(propertyName), m_store(store), m_messages(messages)
{
    setObjectName(QStringLiteral("value:") + propertyName);
    setAccessibleName(propertyName);
    setToolTip(propertyName);
    setFrame(false);
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);
    connect(this, &QLineEdit::returnPressed, this, &PropertyTextField::submit);
}

void PropertyTextField::submit()
{
    const TextSubmit outcome = submitPropertyText(text(), m_isDigital, m_propertyName, m_target.widgetId,
                                                  m_store.context().form(m_target.formName).get());
    for (const auto& line : outcome.logLines)
        consoleLog(line);
    for (const auto& message : outcome.messages)
        m_messages.showMessage(message);
    sendPropertyEdits(m_store, m_target, outcome.edits);
}
