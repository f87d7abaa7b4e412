#pragma once

#include "widgetview.h"

#include <QPointer>

#include <vector>

// Other forms of the project as pages side by side, the first one shown,
// under a light cover. The nested forms only draw: the page list takes no
// pointer input itself, so on the canvas a press selects and moves the page
// list, never what it shows.
class PageListView : public WidgetView {
    Q_OBJECT
public:
    PageListView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // One per listed name that names a form (a placeholder for one that
    // would contain itself), in page order.
    std::vector<QWidget*> pages() const;
    int currentPage() const { return 0; }

    static constexpr QRgb coverColor = 0x1AFFFFFF;

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makePages();
    void placePages();

    QWidget* m_strip = nullptr;
    QWidget* m_cover = nullptr;
    std::vector<QPointer<QWidget>> m_pages;
};
