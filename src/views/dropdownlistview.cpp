/*
 * Shows the chosen item's text beside an arrow button. Clicking opens a menu that is refilled from
 * the items each time it is about to show. A picked entry's 1-based number is written into
 * widgetValue, redrawn, then sent as an edit through the context. Layout and painting read the
 * cached Look. refresh rebuilds it from the properties, stops when it compares equal, and redraws
 * the arrow icon only when its size or colour changed. layoutRow and textRect split the free width
 * into the same thirds.
 */
#include "dropdownlistview.h"

#include "viewvalues.h"

#include "uikit/dropdownarrow.h"
#include "uikit/scenepopups.h"

#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <limits>

using namespace ViewValues;

namespace {
const QString keyItems = QStringLiteral("widgetItemsList");
const QString keyValue = QStringLiteral("widgetValue");
// A see-through list would leave its entries on whatever lies behind the
// menu window; it shows over the usual light menu surface instead.
constexpr QRgb menuSurface = 0xFFFAFAFA;
// More than any screen's width: what a menu entry could show.
constexpr QSize menuRoom(16384, 1);

// Blends c onto the opaque menu surface by its alpha, giving an opaque colour: half-transparent
// black (alpha 0.5) over 0xFAFAFA (about 0.98 per channel) gives about 0.49 per channel, a mid
// grey.
QColor overSurface(const QColor& c)
{
    const double a = c.alphaF();
    const QColor s = QColor::fromRgba(menuSurface);
    return QColor::fromRgbF(float(c.redF() * a + s.redF() * (1 - a)),
                            float(c.greenF() * a + s.greenF() * (1 - a)),
                            float(c.blueF() * a + s.blueF() * (1 - a)));
}

// Font weight maps to 700 when bold and 400 otherwise; selected entries get a fixed translucent
// grey.
QString menuStyle(const QColor& background, const QColor& text, const QFont& font)
{
    return QStringLiteral("QMenu { background-color: %1; color: %2; font-size: %3px; font-weight: %4; "
                          "font-style: %5; } QMenu::item { padding: 4px 16px; } "
                          "QMenu::item:selected { background-color: rgba(128, 128, 128, 90); }")
        .arg(ViewValues::styleSheetColor(background), ViewValues::styleSheetColor(text),
             QString::number(font.pixelSize()), font.bold() ? QStringLiteral("700") : QStringLiteral("400"),
             font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}
} // namespace

DropdownListView::DropdownListView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setObjectName(QStringLiteral("dropdownListView"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("dropdownButton"));
    m_button->setAutoRaise(true);
    m_button->setToolTip(tr("Choose an item"));
    m_button->setAccessibleName(m_button->toolTip());
    m_button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"
                                           "QToolButton::menu-indicator { image: none; width: 0px; }"));
    // In an embedded context the button takes no keyboard focus.
    if (this->context().embedded)
        m_button->setFocusPolicy(Qt::NoFocus);
    m_menu = new QMenu(this);
    m_menu->setAccessibleName(m_button->toolTip());
    connect(m_button, &QToolButton::clicked, this, &DropdownListView::openMenu);
    // Filling on aboutToShow makes the entries match the items list at opening time rather than at
    // construction.
    connect(m_menu, &QMenu::aboutToShow, this, &DropdownListView::fillMenu);
    // Each action's data holds the 1-based number set in fillMenu, so pick receives k counted from
    // 1.
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) { pick(action->data().toInt()); });
    m_look = look();
    m_button->setIcon(QIcon(dropDownArrowPixmap(m_look.iconSize, m_look.color)));
    layoutRow();
    listen();
}

std::optional<QString> DropdownListView::chosenText(const QStringList& items, const PropertyValue& value)
{
    // With three items, value 2 gives items.at(1), the second entry; 0, 4 or a value wholeIn
    // rejects gives none.
    const auto k = wholeIn(value, -1, std::numeric_limits<int>::max());
    if (!k || *k < 1 || *k > items.size())
        return std::nullopt;
    return items.at(*k - 1);
}

DropdownListView::Look DropdownListView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    l.text = chosenText(texts(map, keyItems), map.value(keyValue)).value_or(QString());
    l.font = textFont(map);
    l.color = textColor(map);
    l.background = color(map, QStringLiteral("widgetBackgroundColor"));
    l.listBackground = color(map, QStringLiteral("widgetListBackgroundColor"));
    l.iconSize = qMax(1, qRound(fontSize(map)));
    return l;
}

void DropdownListView::refresh()
{
    Look next = look();
    // An equal Look skips the icon, layout and repaint work.
    if (next == m_look)
        return;
    if (next.iconSize != m_look.iconSize || next.color != m_look.color)
        m_button->setIcon(QIcon(dropDownArrowPixmap(next.iconSize, next.color)));
    m_look = std::move(next);
    layoutRow();
    update();
}

void DropdownListView::fillMenu()
{
    m_menu->clear();
    // The style sheet is rebuilt at each opening so current colours and font apply to the menu.
    m_menu->setStyleSheet(menuStyle(overSurface(m_look.listBackground), m_look.color, m_look.font));
    const QStringList items = texts(properties(), keyItems);
    for (int i = 0; i < items.size(); ++i) {
        // A menu entry is never wider than a screen.
        QAction* action = m_menu->addAction(seenPart(items.at(i), m_look.font, menuRoom, false));
        // The first entry stores 1, matching widgetValue's counting.
        action->setData(i + 1);
    }
}

void DropdownListView::openMenu()
{
    ScenePopups::popupMenu(m_menu, m_button);
}

void DropdownListView::pick(int k)
{
    // The record is written first so refresh shows the new text at once; the edit is sent
    // afterwards.
    record()->properties().set(keyValue, k);
    refresh();
    context().edit(keyValue, k, widgetId());
}

QString DropdownListView::seenText() const
{
    return seenPart(m_look.text, m_look.font, size(), false);
}

QRect DropdownListView::textRect() const
{
    const QFontMetrics fm(m_look.font);
    // Width 200, button 18 and text 50 leave 132 free, so space is 44 and the text starts at 62 +
    // 44 = 106, 50 wide, clipped to what remains of the width.
    const int w = m_look.text.isEmpty() ? 0 : fm.horizontalAdvance(seenText()) + 2;
    const int free = width() - m_button->width() - w;
    const int space = std::max(0, free / 3);
    const int left = m_button->geometry().right() + 1 + space;
    return QRect(left, 0, std::max(0, std::min(w, width() - left)), height());
}

void DropdownListView::layoutRow()
{
    // The button is a square 4 pixels wider than the icon.
    const int side = m_look.iconSize + 4;
    m_button->setIconSize(QSize(m_look.iconSize, m_look.iconSize));
    const QFontMetrics fm(m_look.font);
    const int w = m_look.text.isEmpty() ? 0 : fm.horizontalAdvance(seenText()) + 2;
    // The free space spread evenly: before, between and after.
    const int space = std::max(0, (width() - side - w) / 3);
    // Height 30 with side 18 puts the button at y 6, centred vertically.
    m_button->setGeometry(space, (height() - side) / 2, side, side);
}

void DropdownListView::resizeEvent(QResizeEvent*)
{
    layoutRow();
}

void DropdownListView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.background);
    if (m_look.text.isEmpty())
        return;
    p.setFont(m_look.font);
    p.setPen(m_look.color);
    const QRect r = textRect();
    // Text wider than its rect is cut at the right edge with an ellipsis.
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(m_look.font).elidedText(seenText(), Qt::ElideRight, std::max(0, r.width())));
}
