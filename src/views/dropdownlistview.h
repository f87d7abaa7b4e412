#pragma once

#include "widgetview.h"

#include <QColor>
#include <QFont>

class QMenu;
class QToolButton;

// A menu button beside the text of the chosen item (widgetValue counts from
// 1; 0 or past the end shows no text). A pick writes widgetValue and sends
// it as one edit.
class DropdownListView : public WidgetView {
    Q_OBJECT
public:
    DropdownListView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    QToolButton* menuButton() const { return m_button; }
    QMenu* menu() const { return m_menu; }
    QString shownText() const { return m_look.text; }
    // Where the chosen text is drawn.
    QRect textRect() const;
    // The entry at a 1-based value, or none.
    static std::optional<QString> chosenText(const QStringList& items, const PropertyValue& value);
    // What picking entry k (from 1) does.
    void pick(int k);
    // Opens the menu under the button, as a window of its own.
    void openMenu();
    // Fills the menu with the items as they are now (when it opens).
    void fillMenu();

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Look {
        QString text;
        QFont font;
        QColor color, background, listBackground;
        int iconSize = 14;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    void layoutRow();
    // The chosen text as far as the box could show it.
    QString seenText() const;

    Look m_look;
    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
};
