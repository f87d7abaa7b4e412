/*
 * Shows one of two inputs chosen by widgetInputType: a text field for typed numbers, or a button
 * showing the current date or time that opens a picker. refresh rebuilds the input when the type
 * changes, then updates the background and the input's contents. submit parses and range-checks a
 * typed number and sends widgetValue through the context. Failures are reported as context
 * messages. The constructor runs refresh once to make the first input.
 */
#include "editabletextview.h"

#include "labelview.h"
#include "pickerdialogs.h"
#include "viewvalues.h"

#include "model/consolelog.h"

#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>

using namespace ViewValues;

EditableTextView::EditableTextView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    refresh();
    listen();
}

std::optional<double> EditableTextView::parseNumber(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that matches but overflows, such as "1e999", is still refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool EditableTextView::inRange(double value, double min, double max)
{
    // A max of 0 turns the check off: min 5, max 0 accepts anything, while min 0, max 10 refuses
    // 11 and -1.
    return max == 0.0 || (min <= value && value <= max);
}

int EditableTextView::inputType() const
{
    return enumIndex(properties(), QStringLiteral("widgetInputType"), EnumType::InputType)
        .value_or(InputType::text);
}

void EditableTextView::makeInput(int type)
{
    delete m_field;
    delete m_button;
    m_type = type;
    // Clearing the last shown value keeps the first refresh of a new field from being read as
    // typing in progress.
    m_shownValue.clear();
    if (type == InputType::text) {
        m_field = new EditableTextField(this);
        connect(m_field, &EditableTextField::submitted, this, &EditableTextView::submit);
        // The input covers the whole view; resizeEvent keeps it that way.
        m_field->setGeometry(rect());
        m_field->show();
        return;
    }
    m_button = new QToolButton(this);
    m_button->setAutoRaise(true);
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QToolButton::clicked, this, &EditableTextView::openPicker);
    m_button->setGeometry(rect());
    m_button->show();
}

void EditableTextView::refresh()
{
    const int type = inputType();
    if (type != m_type)
        makeInput(type);
    const QColor background = color(properties(), QStringLiteral("widgetBackgroundColor"));
    if (background != m_background) {
        m_background = background;
        update();
    }
    if (m_field)
        refreshField();
    else
        refreshButton();
}

void EditableTextView::refreshField()
{
    const PropertyMap& map = properties();
    EditableTextField::Look look;
    look.font = textFont(map);
    // The prefix and the entry lay out their texts at every paint.
    look.prefix = seenPart(text(map, QStringLiteral("widgetPrefix")), look.font, recordBox(map), true);
    look.color = textColor(map);
    look.background = color(map, QStringLiteral("widgetBackgroundColor"));
    look.obscured = flag(map, QStringLiteral("widgetObscureText"));
    if (!(look == m_field->look()))
        m_field->setLook(look);
    // Typing in progress stays until the stored value itself changes.
    const QString value =
        seenPart(valueText(map.value(QStringLiteral("widgetValue"))), look.font, recordBox(map), false);
    // If the user typed "12" while the stored value is "5", refresh sees "5" unchanged and keeps
    // "12". Once the stored value becomes "7", the entry is replaced.
    const bool typing = m_field->entry()->hasFocus() && value == m_shownValue;
    // Only an actual change of the entry is logged.
    if (!typing && m_field->setValueText(value))
        consoleLog(value);
    m_shownValue = value;
}

void EditableTextView::refreshButton()
{
    const PropertyMap& map = properties();
    const QDateTime now = context().currentDateTime();
    // Hour and minute are plain numbers, not zero-padded.
    const QString shown = m_type == InputType::datePicker
                              ? LabelView::dateText(now.date())
                              : QStringLiteral("%1:%2").arg(now.time().hour()).arg(now.time().minute());
    // Each of text, font and palette is set only when it differs.
    if (m_button->text() != shown) {
        m_button->setText(shown);
        m_button->setAccessibleName(shown);
    }
    QFont font = m_button->font();
    font.setPixelSize(qMax(1, qRound(fontSize(map))));
    if (m_button->font() != font)
        m_button->setFont(font);
    QPalette pal = m_button->palette();
    if (pal.color(QPalette::ButtonText) != textColor(map)) {
        pal.setColor(QPalette::ButtonText, textColor(map));
        m_button->setPalette(pal);
    }
}

void EditableTextView::submit(const QString& entered)
{
    const auto number = parseNumber(entered);
    // A view with no positive widget id refuses input with the same message as bad text.
    if (!number || widgetId() <= 0) {
        context().message(QStringLiteral("Wrong digital input"));
        return;
    }
    // The parsed number is logged before the range check, so out-of-range input is logged too.
    consoleLog(doubleText(*number));
    const PropertyMap& map = properties();
    const double min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
    const double max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
    if (!inRange(*number, min, max)) {
        context().message(QStringLiteral("Value does not match condition!"));
        return;
    }
    // The record is not written here; the value goes only to the context as an edit.
    context().edit(QStringLiteral("widgetValue"), *number, widgetId());
}

void EditableTextView::openPicker()
{
    const QDateTime now = context().currentDateTime();
    if (m_type == InputType::datePicker)
        PickerDialogs::openDatePicker(this, now.date(), {});
    else
        PickerDialogs::openTimePicker(this, now.time(), [](std::optional<QTime> time) {
            if (time)
                consoleLog(time->toString(QStringLiteral("H:mm")));
        });
}

void EditableTextView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background fills the whole view beneath the input.
    p.fillRect(rect(), m_background);
}

void EditableTextView::resizeEvent(QResizeEvent*)
{
    if (m_field)
        m_field->setGeometry(rect());
    if (m_button)
        m_button->setGeometry(rect());
}
