#pragma once

#include <QFrame>

// One cell of the properties grid: a key or a value, framed or not. It tells
// of a press of the right (secondary) mouse button anywhere inside it.
class PropertyCell : public QFrame {
    Q_OBJECT
public:
    explicit PropertyCell(bool framed, QWidget* parent = nullptr);

    // Content in a row, left-aligned or centred.
    void setContent(QWidget* content, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QWidget* content() const { return m_content; }

signals:
    void secondaryPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_content = nullptr;
};

// Text that scrolls sideways when it is wider than its cell.
QWidget* sideScrolling(QWidget* content);
