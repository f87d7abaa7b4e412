/*
 * Shows a navigation list as a rounded plate painted by the view itself, with a scroll area inset
 * by the plate's padding holding a column of SwipeRow-wrapped NavScrollCard widgets. m_rows and
 * m_cards are parallel vectors: index i is one card and also matches entry i of the lists in the
 * record's map. Property notices set m_rebuild, and a count edit on the form's own canvas rewrites
 * the lists through applyCount; refresh then calls syncCards, which adds or drops rows to match
 * m_cardCount and pushes each card's look. Taps are queued into tapCard, which opens a dialog and
 * writes the answer with setEntry. A confirmed swipe goes through removeCard and retire, and
 * m_dialogs counts open delete questions so that no row is dropped while one waits.
 */
#include "navscrollview.h"

#include "navscrolllists.h"
#include "viewvalues.h"

#include "uikit/swiperow.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <utility>

using namespace ViewValues;
namespace Lists = NavScrollLists;

namespace {
// Upper bounds for the card height read in sharedLook and for the plate padding read in plate().
constexpr double maxCardHeight = 4000.0;
constexpr int maxPadding = 2000;
} // namespace

NavScrollView::NavScrollView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setObjectName(QStringLiteral("navScrollView"));
    const PropertyMap& map = properties();
    // Lists shorter than the count stay as read, so that looking at a form
    // changes nothing of the project: a card reads past their end as empty,
    // and an edit of a card pads them.
    m_cardCount = Lists::storedCount(map);
    // The plate must be read before styleScrollBar and placeScroll, which both use it.
    m_plate = plate();

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_list);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(cardGap);
    // The trailing stretch keeps the cards packed at the top; rows are always inserted before it.
    m_layout->addStretch(1);
    m_scroll->setWidget(m_list);
    // setWidget() makes the list fill itself with the window colour; the
    // plate shows through its gaps and below its last card instead.
    m_list->setAutoFillBackground(false);
    styleScrollBar();
    placeScroll();
    syncCards(true);
    // Card texts follow every widget's edits, so the handler stands in for
    // listen().
    connect(this->context().bus.get(), &ViewBus::noticed, this, &NavScrollView::onNotice);
}

NavScrollView::Plate NavScrollView::plate() const
{
    const PropertyMap& map = properties();
    Plate p;
    p.color = color(map, QStringLiteral("widgetPlateColor"));
    // A padding that wholeIn does not accept falls back to 0.
    p.padding = wholeIn(map.value(QStringLiteral("widgetPadding")), 0, maxPadding).value_or(0);
    return p;
}

void NavScrollView::onNotice(const ViewNotice& n)
{
    if (n.kind == ViewNotice::Kind::propertyChanged) {
        if (isOwnChange(n) && n.propertyName == Lists::keyCount) {
            // The lists follow the count once, in the view on the form's own
            // canvas; a preview of the same form elsewhere only shows them.
            if (context().embedded)
                m_cardCount = Lists::storedCount(record()->properties());
            else if (const auto count = n.value.toDouble())
                m_cardCount = Lists::applyCount(record()->properties(), m_cardCount, *count);
        }
        // Any property change from any widget marks the cards for a rebuild on the next refresh,
        // since card texts can depend on other widgets.
        m_rebuild = true;
    }
    notice(n);
}

void NavScrollView::refresh()
{
    Plate next = plate();
    // Plate declares only operator==, hence the negation; the scroll bar and the inset are redone
    // only when colour or padding actually changed.
    if (!(next == m_plate)) {
        m_plate = next;
        styleScrollBar();
        placeScroll();
        update();
    }
    // std::exchange reads the flag and clears it, so a batch of notices leads to one rebuild.
    syncCards(std::exchange(m_rebuild, false));
}

NavScrollCard::Look NavScrollView::sharedLook() const
{
    const PropertyMap& map = properties();
    NavScrollCard::Look l;
    l.showImage = flag(map, QStringLiteral("widgetToShowLeadingImage"));
    l.surface = color(map, QStringLiteral("widgetCardColor"), Qt::darkGray);
    l.textColor = textColor(map);
    l.font = textFont(map);
    // A missing height gives 100; 0 becomes 1 and 5000 becomes 4000.
    l.height = std::clamp(numberOr(map, QStringLiteral("widgetCardHeight"), 100.0), 1.0, maxCardHeight);
    return l;
}

SwipeRow* NavScrollView::makeRow()
{
    auto* card = new NavScrollCard(context().assetPath(QStringLiteral("fwd.png")));
    auto* row = new SwipeRow(card, tr("Delete"), m_list);
    card->leaveRimOf(this);
    // Rows in an embedded preview take no keyboard focus.
    row->setFocusPolicy(context().embedded ? Qt::NoFocus : Qt::StrongFocus);
    row->setConfirm([this, row] { return confirmDelete(row); });
    connect(row, &SwipeRow::removalConfirmed, this, [this, row] { removeCard(row); });
    // The card can be deleted between the tap and the queued call, for example by syncCards or
    // retire; the guard then turns null and the call does nothing.
    QPointer<NavScrollCard> guard(card);
    connect(card, &NavScrollCard::tapped, this, [this, guard](NavScrollCard::Part part) {
        // The dialog opens once the press is over, with no card on the stack.
        QMetaObject::invokeMethod(
            this,
            [this, guard, part] {
                if (guard)
                    tapCard(indexOf(guard), part);
            },
            Qt::QueuedConnection);
    });
    m_cards.push_back(card);
    m_rows.push_back(row);
    return row;
}

void NavScrollView::syncCards(bool rebuilt)
{
    // A row may be waiting for its own delete question: none goes meanwhile.
    while (m_dialogs == 0 && int(m_rows.size()) > m_cardCount) {
        SwipeRow* row = m_rows.back();
        m_rows.pop_back();
        m_cards.pop_back();
        // The row is hidden at once but deleted later, so it is not destroyed while it is still
        // inside its own event handling.
        row->hide();
        row->deleteLater();
    }
    while (int(m_rows.size()) < m_cardCount)
        m_layout->insertWidget(m_layout->count() - 1, makeRow());
    const PropertyMap& map = properties();
    const PropertyList* texts = Lists::list(map, Lists::keyTexts);
    const PropertyList* routes = Lists::list(map, Lists::keyRoutes);
    const PropertyList* images = Lists::list(map, Lists::keyImages);
    NavScrollCard::Look look = sharedLook();
    for (int i = 0; i < int(m_cards.size()); ++i) {
        look.text = Lists::entry(texts, i);
        look.route = Lists::entry(routes, i);
        look.imageFile = Lists::entry(images, i);
        // On a rebuild, each card's picked image is reset to empty; tapCard sets it again right
        // after a file is chosen.
        if (rebuilt)
            m_cards[size_t(i)]->setPickedImage({});
        m_cards[size_t(i)]->setLook(look);
        SwipeRow* row = m_rows[size_t(i)];
        // The height is set only when it changed, so a sync with an unchanged look does not
        // relayout every row.
        if (row->minimumHeight() != int(look.height) || row->maximumHeight() != int(look.height))
            row->setFixedHeight(int(look.height));
    }
}

int NavScrollView::indexOf(const QObject* item) const
{
    // Matching both the card and its row lets tap handlers and removal find the same index; -1 if
    // neither is found.
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (m_cards[i] == item || m_rows[i] == item)
            return int(i);
    return -1;
}

bool NavScrollView::confirmDelete(SwipeRow* row)
{
    // Without dialogs a swipe is never confirmed.
    if (!context().dialogs)
        return false;
    QPointer<NavScrollView> self(this);
    ++m_dialogs;
    // At the card, where the zoomed viewer shows it.
    const bool yes = context().dialogs->confirmDelete(row);
    // Checked after the dialog returns in case the view was deleted while it was open; m_dialogs
    // is then not touched again.
    if (!self)
        return false;
    // When the last open question is answered no, a queued sync drops any rows left above the
    // count while questions were open.
    if (--m_dialogs == 0 && !yes)
        QMetaObject::invokeMethod(
            this, [this] { syncCards(false); }, Qt::QueuedConnection);
    return yes;
}

void NavScrollView::removeCard(SwipeRow* row)
{
    const int i = indexOf(row);
    if (i < 0)
        return;
    // The vectors are erased before the lists so both keep the same indices; m_cardCount then
    // equals the row count, so the following syncCards removes nothing and only re-applies the
    // shifted looks.
    m_rows.erase(m_rows.begin() + i);
    m_cards.erase(m_cards.begin() + i);
    retire(row);
    Lists::removeCard(record()->properties(), i);
    m_cardCount = int(m_rows.size());
    syncCards(true);
    context().selectTabAgain();
}

void NavScrollView::retire(SwipeRow* row)
{
    // The card slides out to the side it went (200 ms), then the gap closes
    // (300 ms); the row, still answering its own swipe, goes after that.
    row->setConfirm({});
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* content = row->content();
    // A negative offset means a swipe to the left, so the content slides a full width off the left
    // edge; otherwise off the right.
    const int side = row->offset() < 0 ? -row->width() : row->width();
    // The animations are children of the row, so they go when the row is deleted.
    auto* slide = new QVariantAnimation(row);
    slide->setDuration(slideMs);
    slide->setStartValue(content->x());
    slide->setEndValue(side);
    connect(slide, &QVariantAnimation::valueChanged, content,
            [content](const QVariant& x) { content->move(x.toInt(), 0); });
    auto* close = new QVariantAnimation(row);
    close->setDuration(closeMs);
    close->setStartValue(row->height());
    close->setEndValue(0);
    connect(close, &QVariantAnimation::valueChanged, row,
            [row](const QVariant& h) { row->setFixedHeight(h.toInt()); });
    auto* steps = new QSequentialAnimationGroup(row);
    steps->addAnimation(slide);
    steps->addAnimation(close);
    connect(steps, &QAbstractAnimation::finished, row, &QObject::deleteLater);
    steps->start();
}

void NavScrollView::tapCard(int i, NavScrollCard::Part part)
{
    ViewDialogs* dialogs = context().dialogs.get();
    // i may be -1 or stale after rows were removed, so it is checked against m_cards.
    if (!dialogs || i < 0 || i >= int(m_cards.size()))
        return;
    QPointer<NavScrollView> self(this);
    // keep holds the record across the dialogs, so map stays valid even if the view is deleted
    // meanwhile; self is checked before any write.
    WidgetRecordPtr keep = record();
    PropertyMap& map = keep->properties();
    // The dialogs open at the card tapped.
    QWidget* card = m_cards[size_t(i)];
    switch (part) {
    case NavScrollCard::Part::card:
        if (auto name = dialogs->pickRoute(card); name && self)
            Lists::setEntry(map, Lists::keyRoutes, i, *name);
        break;
    case NavScrollCard::Part::picture:
        if (auto file = dialogs->pickImageFile(
                {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("bmp")}, window());
            file && self) {
            Lists::setEntry(map, Lists::keyImages, i, *file);
            // The size is checked again because a sync during the dialog may have dropped rows.
            if (i < int(m_cards.size()))
                m_cards[size_t(i)]->setPickedImage(*file);
        }
        break;
    case NavScrollCard::Part::text:
        if (auto text = dialogs->inputDescription(Lists::entry(map, Lists::keyTexts, i), card); text && self)
            Lists::setEntry(map, Lists::keyTexts, i, *text);
        break;
    }
    // Resyncs so the card shows the new route, file or text at once.
    if (self)
        syncCards(false);
}

void NavScrollView::styleScrollBar()
{
    // The bar's strip is the plate too; only its handle is drawn, in a shade
    // that stands out from the plate.
    const QColor handle = m_plate.color.alpha() > 0 && m_plate.color.lightnessF() > 0.5
                              ? QColor(0, 0, 0, 110)
                              : QColor(255, 255, 255, 110);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
            "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 24px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(styleSheetColor(handle)));
}

void NavScrollView::placeScroll()
{
    // The inset is capped at half the smaller side: a 300 by 100 view with padding 80 gets 50, so
    // the scroll area shrinks to zero height rather than a negative one.
    const int pad = std::min(m_plate.padding, std::min(width(), height()) / 2);
    m_scroll->setGeometry(rect().adjusted(pad, pad, -pad, -pad));
}

void NavScrollView::resizeEvent(QResizeEvent*)
{
    placeScroll();
}

void NavScrollView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_plate.color);
    // The plate fills the whole view; the scroll area sits inside it, inset by the padding.
    p.drawRoundedRect(QRectF(rect()), plateRadius, plateRadius);
}
