#pragma once

#include <QComboBox>

class QMenu;

// The journal's event filter: a drop-down with the filter glyph, offering
// "delta", "timeout" and "none". It filters nothing at design time. Its list
// opens as a menu window of its own, so that it works on the zoomed canvas.
class JournalFilterBox : public QComboBox {
    Q_OBJECT
public:
    explicit JournalFilterBox(QWidget* parent = nullptr);

    static inline const QStringList entries{"delta", "timeout", "none"};
    static constexpr char16_t filterGlyph = 0xEF4F;
    static constexpr int boxHeight = 35;

    // Shows the filter (an unknown text shows as "none").
    void showFilter(const QString& filter);
    // The list of entries while it is open, or last opened.
    QMenu* list() const { return m_list; }

    void showPopup() override;
    void hidePopup() override;

signals:
    // The user's choice; "none" when the box reports no entry.
    void filterChosen(const QString& filter);

private:
    QMenu* m_list = nullptr;
};
