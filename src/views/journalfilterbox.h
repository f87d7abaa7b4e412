#pragma once

#include <QComboBox>

// The journal's event filter: a drop-down with the filter glyph, offering
// "delta", "timeout" and "none". It filters nothing at design time.
class JournalFilterBox : public QComboBox {
    Q_OBJECT
public:
    explicit JournalFilterBox(QWidget* parent = nullptr);

    static inline const QStringList entries{"delta", "timeout", "none"};
    static constexpr char16_t filterGlyph = 0xEF4F;
    static constexpr int boxHeight = 35;

    // Shows the filter (an unknown text shows as "none").
    void showFilter(const QString& filter);

signals:
    // The user's choice; "none" when the box reports no entry.
    void filterChosen(const QString& filter);
};
