#pragma once

#include <QLineEdit>

class DesignerStore;
class MessageSink;

// The text editor of one property: commits on Enter only, never on focus loss.
class PropertyTextField : public QLineEdit {
    Q_OBJECT
public:
    PropertyTextField(const QString& startText, bool isDigital, int widgetId, const QString& propertyName,
                      DesignerStore& store, MessageSink& messages, QWidget* parent = nullptr);

    bool isDigital() const { return m_isDigital; }
    int widgetId() const { return m_widgetId; }
    const QString& propertyName() const { return m_propertyName; }

    // What Enter does; a refused number puts the held value back.
    void submit();

private:
    bool m_isDigital;
    int m_widgetId;
    QString m_propertyName;
    QString m_keptText; // the value the widget holds
    DesignerStore& m_store;
    MessageSink& m_messages;
};
