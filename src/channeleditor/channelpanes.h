#pragma once

#include <QSize>
#include <QWidget>

// The channel editor's two panes side by side: the tree takes the screen's
// width beyond 500, the sheet the rest but never less than 300 or what its
// rows need, so the tree yields when a side panel narrows the page. Both are as high as
// the screen's height less 200, or the row's height when that is smaller.
// Placed by hand: a fixed tree width would make the page's minimum follow
// the window and squeeze the window's side panels.
class ChannelPanes : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 10;
    static constexpr int minimumSheetWidth = 300;
    static constexpr int minimumTreeWidth = 100;

    ChannelPanes(QWidget* tree, QWidget* sheet, QWidget* parent = nullptr);

    void setScreenSize(const QSize& size);
    QSize screenSize() const { return m_screen; }
    // The width the sheet's rows need, when more than its minimum.
    void setSheetNeeds(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int paneHeight() const;
    int sheetLeast() const;

    QWidget* m_tree;
    QWidget* m_sheet;
    QSize m_screen{800, 700};
    int m_sheetNeeds = 0;
};
