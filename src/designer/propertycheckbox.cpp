/*
 * A hand-painted check box that turns the user's toggles into store changes. widgetIsFixed is
 * written straight into the layer's child properties. Any other property goes out as a
 * SetWidgetPropertyEvent, after which the store context's selectedWidgets map is rebuilt. setShown
 * follows store values with signals blocked, so only user changes travel back to the store.
 */
#include "propertycheckbox.h"

#include "designerstore.h"

#include "uikit/plaintooltip.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

PropertyCheckBox::PropertyCheckBox(bool value, WidgetAddress target, const QString& propertyName,
                                   DesignerStore& store, QWidget* parent)
    : QAbstractButton(parent), m_target(std::move(target)), m_propertyName(propertyName), m_store(store)
{
    setCheckable(true);
    setChecked(value);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A selection box carries a negated id. For example, widgetId -7 gives "Select widget 7" and
    // the object name "select:7". The object name is what PropertiesTablePlace uses to find this
    // editor again and focus it after a rebuild.
    const QString name =
        isSelectionBox() ? QStringLiteral("Select widget %1").arg(-m_target.widgetId) : propertyName;
    setObjectName(isSelectionBox() ? QStringLiteral("select:%1").arg(-m_target.widgetId)
                                   : QStringLiteral("value:") + propertyName);
    setAccessibleName(name);
    setToolTip(plainToolTip(name));
    // Every change of state sends, whether by click, Space or an assistive
    // tool's toggle; only following the store is silent (blocked below).
    connect(this, &QAbstractButton::toggled, this, &PropertyCheckBox::userToggled);
}

void PropertyCheckBox::setShown(bool value)
{
    if (value == isChecked())
        return;
    // Blocking keeps toggled from reaching userToggled, so a value that came from the store is not
    // sent back as a new edit.
    const QSignalBlocker quiet(this);
    setChecked(value);
}

void PropertyCheckBox::userToggled(bool value)
{
    auto& context = m_store.context();
    if (m_propertyName == QLatin1String("widgetIsFixed")) {
        // Written in place on purpose: nothing redraws for this flag.
        const auto form = context.form(m_target.formName);
        // If the form, the layer or its child is missing, nothing is written and nothing is
        // reported.
        if (auto layer = form ? form->findLayer(m_target.widgetId) : nullptr; layer && layer->child())
            layer->child()->properties().set(m_propertyName, value);
        return;
    }
    m_store.add(SetWidgetPropertyEvent{m_propertyName, value, m_target});
    rebuildSelectedWidgets(value);
}

void PropertyCheckBox::rebuildSelectedWidgets(bool value)
{
    auto& context = m_store.context();
    // The map is created on first use and cleared each time, so ids of layers no longer in the
    // form do not linger.
    if (!context.selectedWidgets)
        context.selectedWidgets = std::make_shared<SelectionMap>();
    auto& map = *context.selectedWidgets;
    map.clear();
    // With no such form, the map stays empty apart from a selection box's own entry.
    if (const auto form = context.form(m_target.formName))
        for (const auto& layer : form->layers())
            map[layer->id()] = layer->selected();
    if (isSelectionBox())
        map[-m_target.widgetId] = value;
}

void PropertyCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box turns blue while pressed, hovered or focused. WA_Hover, set in the constructor,
    // makes hover changes repaint.
    const bool active = isDown() || underMouse() || hasFocus();
    const QColor fill = active ? QColor(0xFF2196F3) : QColor(0xFF9E9E9E);
    // At the 28×28 size hint this leaves an 18×18 box, 5 px in from each edge.
    const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 3, 3);
        QPainterPath tick;
        // The tick's points are fractions of the box, so it scales with the button's size.
        tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
        tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.3);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(fill, 2));
        p.setBrush(Qt::NoBrush);
        // The outline is inset one more pixel so the 2 px pen stays inside the box drawn when
        // checked.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
    }
}
