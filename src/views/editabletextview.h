#pragma once

#include "editabletextfield.h"
#include "widgetview.h"

#include <QPointer>

#include <QToolButton>

// An editable text: a numeric input field, or a date or time button, by
// widgetInputType. The field always shows its own record's value and style.
class EditableTextView : public WidgetView {
    Q_OBJECT
public:
    EditableTextView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // The current input field; null while a picker button is shown.
    EditableTextField* field() const { return m_field; }
    QToolButton* pickerButton() const { return m_button; }
    // Enter in the field: checks the text and sends the number as widgetValue.
    void submit(const QString& text);

    // A real in the usual notation (sign, point, exponent; blanks around);
    // none for anything else, also for numbers too large to be finite.
    static std::optional<double> parseNumber(const QString& text);
    // Accepted when max is 0, or when min <= value <= max.
    static bool inRange(double value, double min, double max);

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int inputType() const;
    void makeInput(int type);
    void refreshField();
    void refreshButton();
    void openPicker();

    int m_type = -1;
    QPointer<EditableTextField> m_field;
    QPointer<QToolButton> m_button;
    QColor m_background;
    QString m_shownValue;
};
