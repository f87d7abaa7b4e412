#pragma once

#include "widgetaddress.h"

#include <QLineEdit>

class DesignerStore;
class MessageSink;

// The text editor of one property: commits on Enter only, never on focus loss.
// A text longer than a line edit takes shows its start only and is not
// edited here.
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
    // The held value is too long for the field: it shows the value's start,
    // read-only.
    bool isCut() const { return m_cut; }

    // A line edit takes this many characters (its default maximum length);
    // it lays the whole text out anew at every paint, the cursor blinking
    // too, so a longer one would keep the program busy while idle.
    static constexpr int maxEditableLength = 32767;
    static constexpr int cutLength = 200;

    // What Enter does; a refused number puts the held value back.
    void submit();
    // Shows a new held value in place of the old one (the widget moved); false
    // when it cannot: the field is being edited, or either text is cut.
    bool showHeldText(const QString& text);

private:
    bool m_isDigital;
    WidgetAddress m_target;
    QString m_propertyName;
    QString m_keptText; // the value the widget holds
    bool m_cut = false;
    DesignerStore& m_store;
    MessageSink& m_messages;
};
