#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QTextLayout;

// One card of a navigation list, painted whole so that its swipe holder sees
// every press: the surface, the leading picture and the centred text (at most
// six lines). A tap reports which part it hit; the route shows as a tooltip.
class NavScrollCard : public QWidget {
    Q_OBJECT
public:
    enum class Part { card, picture, text };
    struct Look {
        QString text;
        QString route;
        // The picture's file; empty draws the shipped arrow.
        QString imageFile;
        bool showImage = true;
        QColor surface, textColor;
        QFont font;
        double height = 100.0;
        bool operator==(const Look&) const = default;
    };

    explicit NavScrollCard(const QString& arrowFile, QWidget* parent = nullptr);
    // Presses on the rim of this widget's box are not the card's: they go on
    // to the canvas frame, before the swipe holder sees them. Call once the
    // card sits in its holder.
    void leaveRimOf(QWidget* box);
    void setLook(const Look& look);
    QSize sizeHint() const override;
    const Look& look() const { return m_look; }
    // The file picked on this card since it was last rebuilt, shown first.
    void setPickedImage(const QString& file);
    const QString& pickedImage() const { return m_picked; }
    // The picture drawn now: picked, else stored, else the arrow.
    QString shownImageFile() const;
    QString toolTipText() const;

    QRectF pictureRect() const;
    QRectF textRect() const;
    Part partAt(const QPointF& at) const;

    static constexpr int maxLines = 6;
    static constexpr double inset = 8.0;

signals:
    void tapped(NavScrollCard::Part part);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Lays the text out in at most six wrapped lines; gives their height.
    double layoutText(QTextLayout& layout, double width) const;

    QString m_arrowFile;
    QWidget* m_box = nullptr;
    bool m_rimPress = false;
    QString m_picked;
    Look m_look;
    bool m_pressed = false;
    Part m_pressedPart = Part::card;
};
