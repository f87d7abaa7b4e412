#pragma once

#include "widgetview.h"

#include <QPixmap>

// A navigation button, back button or image: a picture fitted into the box
// with a text over it. The text's place is taken when the view is built and
// moves only on a place edit of its own widget. The pointer is the canvas
// frame's: a tap on a button only traces, so its body selects and drags it.
class ImageView : public WidgetView {
    Q_OBJECT
public:
    ImageView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // The shipped picture of the kind, shown while widgetImage is "none".
    static QString assetName(WidgetType kind);
    // Where a TextOverImageMenu value puts the text; middle for any other.
    static Qt::Alignment textPlace(int position);
    Qt::Alignment textPlace() const { return m_place; }
    QString shownImagePath() const { return m_look.path; }
    void tappedOnCanvas(const QPoint& at) override;

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QString path;
        int fit = 0;
        QString text;
        QFont font;
        QColor color;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Qt::Alignment m_place;
    Look m_look;
};
