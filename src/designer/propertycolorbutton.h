#pragma once

#include "widgetaddress.h"

#include "model/propertyvalue.h"

#include <QAbstractButton>

class DesignerStore;
class ColorPicker;

// The colour swatch of a colour property; a click opens the colour picker.
class PropertyColorButton : public QAbstractButton {
    Q_OBJECT
public:
    // A value that is no colour shows as fully transparent black.
    PropertyColorButton(const PropertyValue& value, WidgetAddress target, const QString& propertyName,
                        DesignerStore& store, ColorPicker* picker, QWidget* parent = nullptr);

    quint32 shownColor() const { return m_shown; }
    QSize sizeHint() const override { return {36, 36}; }

    // What a click does.
    void pick();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    quint32 m_shown;
    WidgetAddress m_target;
    QString m_propertyName;
    DesignerStore& m_store;
    ColorPicker* m_picker;
};
