#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// A list entry that can be swiped sideways to ask for its removal. Past the
// threshold the confirm callback is asked; a refusal slides the entry back.
// The Delete key asks the same question, for those who do not drag.
class SwipeRow : public QWidget {
    Q_OBJECT
public:
    SwipeRow(QWidget* content, const QString& stripText, QWidget* parent = nullptr);

    // Fraction of the width past which a swipe asks for removal.
    static constexpr double threshold = 0.4;

    void setConfirm(std::function<bool()> confirm) { m_confirm = std::move(confirm); }
    QWidget* content() const { return m_content; }
    int offset() const { return m_offset; }

    // Drives a whole swipe by dx pixels (what a drag does), for tests and keys.
    void swipeBy(int dx);

signals:
    void removalConfirmed();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;

private:
    void setOffset(int dx);
    void finishSwipe();

    QWidget* m_content;
    QString m_stripText;
    std::function<bool()> m_confirm;
    int m_offset = 0;
    int m_pressX = 0;
    bool m_dragging = false;
    bool m_pressed = false;
};
