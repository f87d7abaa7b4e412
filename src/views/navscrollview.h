#pragma once

#include "navscrollcard.h"
#include "widgetview.h"

#include <vector>

class QScrollArea;
class QVBoxLayout;
class SwipeRow;

// A navigation list: a rounded plate holding a scrolling column of cards,
// edited on the canvas itself. A tap on a card picks its route, on its
// picture a file, on its text a new text; a swipe deletes the card. These
// edits write the record's lists straight into its map.
class NavScrollView : public WidgetView {
    Q_OBJECT
public:
    NavScrollView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    int cardCount() const { return m_cardCount; }
    const std::vector<NavScrollCard*>& cards() const { return m_cards; }
    const std::vector<SwipeRow*>& rows() const { return m_rows; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // What a tap on a part of card i does (the cards call it once their
    // press is over).
    void tapCard(int index, NavScrollCard::Part part);

    static constexpr double plateRadius = 10.0;
    static constexpr int cardGap = 4;
    static constexpr int slideMs = 200;
    static constexpr int closeMs = 300;

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Plate {
        QColor color;
        int padding = 0;
        bool operator==(const Plate&) const = default;
    };
    Plate plate() const;
    void onNotice(const ViewNotice& notice);
    // Rows follow cardCount; every card takes its look from the map.
    void syncCards(bool rebuilt);
    // What every card shares; the texts come per card.
    NavScrollCard::Look sharedLook() const;
    SwipeRow* makeRow();
    int indexOf(const QObject* rowOrCard) const;
    bool confirmDelete(SwipeRow* row);
    void removeCard(SwipeRow* row);
    // Takes a deleted card's row away with its animation.
    void retire(SwipeRow* row);
    void styleScrollBar();
    void placeScroll();

    int m_cardCount = 0;
    Plate m_plate;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::vector<SwipeRow*> m_rows;
    std::vector<NavScrollCard*> m_cards;
    int m_dialogs = 0;
    // A property edit came: the next sync rebuilds the cards.
    bool m_rebuild = false;
};
