#include "propertycolorbutton.h"

#include "designerstore.h"
#include "propertyeditorseams.h"

#include "uikit/plaintooltip.h"

#include <QPainter>
#include <QPointer>

PropertyColorButton::PropertyColorButton(const PropertyValue& value, WidgetAddress target,
                                         const QString& propertyName, DesignerStore& store,
                                         ColorPicker* picker, QWidget* parent)
    : QAbstractButton(parent), m_shown(colorValue(value).value_or(0x00000000)), m_target(std::move(target)),
      m_propertyName(propertyName), m_store(store), m_picker(picker)
{
    setObjectName(QStringLiteral("value:") + propertyName);
    setAccessibleName(propertyName);
    setToolTip(plainToolTip(propertyName));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, &PropertyColorButton::pick);
}

void PropertyColorButton::pick()
{
    if (!m_picker)
        return;
    // The picker runs its own loop, in which a new state may rebuild the
    // panel and delete this button; the store outlives it.
    QPointer<PropertyColorButton> self(this);
    DesignerStore& store = m_store;
    const QString name = m_propertyName;
    const WidgetAddress target = m_target;
    const auto picked = m_picker->pickColor(QColor::fromRgba(m_shown), window());
    // A cancel sends nothing: re-sending would turn a null colour into
    // transparent black and a shade set into a plain colour.
    if (!picked)
        return;
    const quint32 argb = picked->rgba();
    if (self) {
        self->m_shown = argb;
        self->update();
    }
    store.add(SetWidgetPropertyEvent{name, Color{argb}, target});
}

void PropertyColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF swatch(3, 2, 30, 30);
    // A soft shadow for the slight elevation.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(swatch.translated(0, 1.5), 5, 5);
    // A checker under translucent colours, so that they read as such.
    p.setBrush(QColor(0xFFCCCCCC));
    p.drawRoundedRect(swatch, 5, 5);
    p.setClipRect(swatch.adjusted(0, 0, -15, -15));
    p.setBrush(Qt::white);
    p.drawRect(swatch);
    p.setClipRect(swatch.adjusted(15, 15, 0, 0));
    p.drawRect(swatch);
    p.setClipping(false);
    p.setBrush(QColor::fromRgba(m_shown));
    p.setPen(QPen(hasFocus() || underMouse() ? QColor(0xFF2196F3) : Qt::white, 1));
    p.drawRoundedRect(swatch, 5, 5);
}
