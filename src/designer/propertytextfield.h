#pragma once

#include "widgetaddress.h"

#include <QLineEdit>

class DesignerStore;
class MessageSink;

// The text editor of one property: commits on Enter only, never on focus loss.
class PropertyTextField : public QLineEdit {
    Q_OBJECT
public:
    PropertyTextField(const QString& startText, bool isDigital, WidgetAddress target,
                      const QString& propertyName, DesignerStore& store, MessageSink& messages,
                      QWidget* parent = nullptr);

    bool isDigital() const { return m_isDigital; }
    int widgetId() const { return m_target.widgetId; }
    const WidgetAddress& target() const { return m_target; }
    const QString& propertyName() const { return m_propertyName; }

    // What Enter does; a refused number puts the held value back.
    void submit();

private:
    bool m_isDigital;
    WidgetAddress m_target;
    QString m_propertyName;
    QString m_keptText; // the value the widget holds
    DesignerStore& m_store;
    MessageSink& m_messages;
};
