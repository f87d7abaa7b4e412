#pragma once

#include <QPushButton>
#include <QWidget>

#include <functional>

// The "Y M D h m" row under charts and journals. Only "Y" (date picker) and
// "h" (time picker) act at design time; what is picked goes to the log when
// the row is made to log it, and is used nowhere else.
class PeriodButtonRow : public QWidget {
    Q_OBJECT
public:
    PeriodButtonRow(std::function<QDateTime()> now, bool logPicks, QWidget* parent = nullptr);

    QPushButton* button(const QString& text) const;
    // A widget at the row's right end.
    void addTrailing(QWidget* widget);

    static constexpr int leadingGap = 10;
    static constexpr int buttonWidth = 40;
    static constexpr int buttonHeight = 30;
    static constexpr int buttonGap = 5;
    static inline const QStringList texts{"Y", "M", "D", "h", "m"};
    // The log line of a cancelled picker.
    static inline const QString nothingPicked = QStringLiteral("nothing picked");

private:
    void pickDate();
    void pickTime();

    std::function<QDateTime()> m_now;
    bool m_logPicks;
};
