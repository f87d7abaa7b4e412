/*
 * A modal colour picker. A hue and saturation wheel plus brightness and opacity sliders all edit
 * one HSV colour in m_color, which is shown as a swatch and an #AARRGGBB code. setColor pushes a
 * colour into every control while slider signals are blocked. Slider moves and wheel picks rebuild
 * m_color from the wheel's hue and saturation and the sliders' values. confirm copies m_color to
 * m_picked and cancel clears it; pick runs the dialog and returns that value. With a positive
 * entrance time, the first show fades the content in while the dialog drops onto its place.
 */
#include "colorpickerdialog.h"

#include "colorpickerwheel.h"

#include "uikit/dialogoverlay.h"

#include <QDialogButtonBox>
#include <QEasingCurve>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

const QEasingCurve& entranceCurve()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        // Control points with y below 0 and above 1 make the curve dip under 0 and rise over 1
        // before it ends at 1.
        c.addCubicBezierSegment(QPointF(0.68, -0.55), QPointF(0.265, 1.55), QPointF(1, 1));
        return c;
    }();
    return curve;
}

QSlider* channelSlider(const QString& name)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(0, 255);
    s->setObjectName(name);
    s->setAccessibleName(name);
    s->setToolTip(name);
    return s;
}

} // namespace

double colorPickerEntranceOffset(double t)
{
    // The offset is 200 px times what remains of the curve: t=0 gives 200 and t=1 gives 0. Where
    // the curve passes 1, the offset goes negative, so the dialog sits briefly below its place.
    return (1.0 - entranceCurve().valueForProgress(std::clamp(t, 0.0, 1.0))) * 200.0;
}

ColorPickerDialog::ColorPickerDialog(const QColor& start, QWidget* parent, int entranceMs)
    : QDialog(parent), m_color(start.isValid() ? start : QColor(Qt::transparent)), m_entranceMs(entranceMs)
{
    setWindowTitle(QStringLiteral("ColorPicker"));
    setAccessibleName(windowTitle());
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    m_content = new QWidget;
    outer->addWidget(m_content);
    auto* layout = new QVBoxLayout(m_content);
    auto* title = new QLabel(windowTitle());
    QFont big = title->font();
    big.setPixelSize(22);
    big.setWeight(QFont::Medium);
    title->setFont(big);
    layout->addWidget(title);
    m_wheel = new ColorPickerWheel;
    connect(m_wheel, &ColorPickerWheel::picked, this, &ColorPickerDialog::applyWheel);
    layout->addWidget(m_wheel, 1);
    layout->addWidget(makeSliders());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (auto* b : buttons->buttons())
        b->setAccessibleName(b->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &ColorPickerDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &ColorPickerDialog::cancel);
    layout->addWidget(buttons);
    resize(320, 460);
    setColor(m_color);
}

QWidget* ColorPickerDialog::makeSliders()
{
    auto* box = new QWidget;
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_value = channelSlider(QStringLiteral("Brightness"));
    m_alpha = channelSlider(QStringLiteral("Opacity"));
    form->addRow(m_value->accessibleName(), m_value);
    form->addRow(m_alpha->accessibleName(), m_alpha);
    auto apply = [this] {
        // A negative hue from the wheel is taken as 0.
        const int hue = std::max(0, m_wheel->hue());
        m_color = QColor::fromHsv(hue, m_wheel->saturation(), m_value->value(), m_alpha->value());
        // Keeps the wheel's marker drawn at the slider's brightness.
        m_wheel->setValue(m_value->value());
        refresh();
    };
    connect(m_value, &QSlider::valueChanged, this, apply);
    connect(m_alpha, &QSlider::valueChanged, this, apply);
    m_preview = new QLabel;
    m_preview->setFixedSize(60, 30);
    m_code = new QLabel;
    m_code->setObjectName(QStringLiteral("colorCode"));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* row = new QHBoxLayout;
    row->addWidget(m_preview);
    row->addWidget(m_code, 1);
    form->addRow(row);
    return box;
}

void ColorPickerDialog::setColor(const QColor& color)
{
    m_color = color;
    // Blocked so that apply does not rebuild m_color from a half-updated state while the sliders
    // change one by one.
    const QSignalBlocker valueBlock(m_value), alphaBlock(m_alpha);
    // Grey has no hue of its own: keep the wheel's.
    const int hue = color.hsvHue() >= 0 ? color.hsvHue() : m_wheel->hue();
    m_wheel->setHueSaturation(hue, color.hsvSaturation());
    m_wheel->setValue(color.value());
    m_value->setValue(color.value());
    m_alpha->setValue(color.alpha());
    refresh();
}

void ColorPickerDialog::applyWheel(int hue, int saturation)
{
    // From black or transparent a hue alone would stay invisible: a pick on
    // the wheel raises a brightness or an opacity of 0 to full.
    {
        const QSignalBlocker valueBlock(m_value), alphaBlock(m_alpha);
        // Example: from transparent black, a wheel pick at hue 120 and saturation 255 yields fully
        // opaque, full-bright green. Signals are blocked so apply does not run with the old hue.
        if (m_value->value() == 0)
            m_value->setValue(m_value->maximum());
        if (m_alpha->value() == 0)
            m_alpha->setValue(m_alpha->maximum());
    }
    m_wheel->setValue(m_value->value());
    m_color = QColor::fromHsv(hue, saturation, m_value->value(), m_alpha->value());
    refresh();
}

void ColorPickerDialog::refresh()
{
    m_preview->setStyleSheet(QStringLiteral("background: %1; border: 1px solid white; border-radius: 5px;")
                                 .arg(m_color.name(QColor::HexArgb)));
    m_code->setText(m_color.name(QColor::HexArgb).toUpper());
}

void ColorPickerDialog::confirm()
{
    m_picked = m_color;
    accept();
}

void ColorPickerDialog::cancel()
{
    m_picked.reset();
    reject();
}

void ColorPickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show animates, because m_entrance is set from then on.
    if (m_entranceMs <= 0 || m_entrance)
        return;
    auto* fade = new QGraphicsOpacityEffect(m_content);
    fade->setOpacity(0);
    m_content->setGraphicsEffect(fade);
    m_entrance = new QVariantAnimation(this);
    // Its place is known once whatever shows it has placed it, after this turn.
    QTimer::singleShot(0, this, [this, fade] { enter(fade); });
}

void ColorPickerDialog::enter(QGraphicsOpacityEffect* fade)
{
    // The place is captured once; each frame moves the dialog relative to it.
    const QPoint place = pos();
    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setDuration(m_entranceMs);
    connect(m_entrance, &QVariantAnimation::valueChanged, this, [this, fade, place](const QVariant& v) {
        const double t = v.toDouble();
        fade->setOpacity(t);
        move(place.x(), place.y() - int(std::lround(colorPickerEntranceOffset(t))));
    });
    connect(m_entrance, &QVariantAnimation::finished, this,
            [this] { m_content->setGraphicsEffect(nullptr); });
    m_entrance->start();
}

std::optional<QColor> ColorPickerDialog::pick(const QColor& start, QWidget* parent)
{
    ColorPickerDialog dialog(start, parent);
    // Over the main window, also when opened from a floating panel; a tap
    // outside is a cancel.
    DialogOverlay::execDialog(dialog, parent, DialogOverlay::Outside::dismisses);
    // Holds a value only if confirm ran.
    return dialog.picked();
}
