#pragma once

#include <QToolButton>

// A tab on the window's right edge that opens and closes its side panel:
// a checkable button whose text runs down the edge, so the strip stays narrow.
class SideTabButton : public QToolButton {
    Q_OBJECT
public:
    explicit SideTabButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
