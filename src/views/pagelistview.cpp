/*
 * Shows the forms named in the page list as pages side by side on a strip widget, with a
 * translucent Cover on top. makePages rebuilds every page when the page list property changes, and
 * placePages lays the strip out again on every resize. Pages are kept through QPointer, so one
 * deleted elsewhere is skipped rather than touched.
 */
#include "pagelistview.h"

#include "embeddedform.h"
#include "viewvalues.h"

#include <QPainter>

namespace {
const QString keyPages = QStringLiteral("widgetPagesList");

// Fills its whole rectangle with coverColor on each paint and lets presses pass through.
class Cover : public QWidget {
public:
    explicit Cover(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgba(PageListView::coverColor));
    }
};
} // namespace

PageListView::PageListView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setObjectName(QStringLiteral("pageListView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_strip = new QWidget(this);
    m_cover = new Cover(this);
    makePages();
    listen();
}

// Leaves out pages whose QPointer has gone null.
std::vector<QWidget*> PageListView::pages() const
{
    std::vector<QWidget*> out;
    for (const auto& page : m_pages)
        if (page)
            out.push_back(page);
    return out;
}

void PageListView::ownPropertyChanged(const ViewNotice& n)
{
    if (n.propertyName == keyPages)
        makePages();
}

void PageListView::makePages()
{
    // Deleting the box also deletes the embedded form, which is its child.
    for (const auto& page : m_pages)
        delete page.data();
    m_pages.clear();
    for (const QString& name : ViewValues::texts(properties(), keyPages)) {
        // Each page is a box of the list's size that clips its form.
        auto* box = new QWidget(m_strip);
        QWidget* form = embedForm(context(), name, box);
        // A name that cannot be embedded drops its empty box, so the pages follow only the names
        // that gave a form.
        if (!form) {
            delete box;
            continue;
        }
        form->show();
        m_pages.emplace_back(box);
        box->show();
    }
    placePages();
    m_cover->raise();
}

// The strip is the view's width times the page count, at least one width (3 pages at 300 wide give
// 900), and page i sits at x = i times the width.
void PageListView::placePages()
{
    // Paged sideways; the first page is the one in view.
    m_strip->setGeometry(0, 0, width() * int(std::max<size_t>(1, m_pages.size())), height());
    int x = 0;
    for (const auto& page : m_pages) {
        if (!page)
            continue;
        page->setGeometry(x, 0, width(), height());
        // Placeholders are stretched to fill the page; other direct children keep their own size.
        for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (qobject_cast<NestedFormPlaceholder*>(child))
                child->setGeometry(page->rect());
        x += width();
    }
    m_cover->setGeometry(rect());
}

void PageListView::resizeEvent(QResizeEvent*)
{
    placePages();
}
