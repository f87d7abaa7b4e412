/*
 * Places the tree and sheet panes by hand. Each setter stores its value, then calls updateGeometry
 * so the size hints are asked again, and calls place. place also runs on every resize.
 */
#include "channelpanes.h"

#include <algorithm>

ChannelPanes::ChannelPanes(QWidget* tree, QWidget* sheet, QWidget* parent)
    : QWidget(parent), m_tree(tree), m_sheet(sheet)
{
    setObjectName(QStringLiteral("channelPanes"));
    m_tree->setParent(this);
    m_sheet->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChannelPanes::setScreenSize(const QSize& size)
{
    if (size == m_screen)
        return;
    m_screen = size;
    updateGeometry();
    place();
}

void ChannelPanes::setSheetNeeds(int width)
{
    if (width == m_sheetNeeds)
        return;
    m_sheetNeeds = width;
    updateGeometry();
    place();
}

int ChannelPanes::sheetLeast() const
{
    return std::max(minimumSheetWidth, m_sheetNeeds);
}

int ChannelPanes::paneHeight() const
{
    // For example, a screen 700 high gives panes 500 high, and any screen height gives at least
    // 100.
    return std::max(100, m_screen.height() - 200);
}

QSize ChannelPanes::sizeHint() const
{
    return {std::max(minimumTreeWidth, m_screen.width() - 500) + gap + sheetLeast(), paneHeight()};
}

QSize ChannelPanes::minimumSizeHint() const
{
    return {minimumTreeWidth + gap + sheetLeast(), 100};
}

void ChannelPanes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void ChannelPanes::place()
{
    // Example: width 1200 with sheetLeast 300 gives room 890. A screen 1300 wide then asks 800 for
    // the tree and gets it. A screen 1500 wide asks 1000 and is clamped to 890, leaving the sheet
    // 300.
    const int room = width() - gap - sheetLeast();
    const int treeWidth =
        std::clamp(m_screen.width() - 500, minimumTreeWidth, std::max(minimumTreeWidth, room));
    const int h = std::min(paneHeight(), height());
    m_tree->setGeometry(0, 0, treeWidth, h);
    const int sheetLeft = treeWidth + gap;
    m_sheet->setGeometry(sheetLeft, 0, std::max(0, width() - sheetLeft), h);
}
