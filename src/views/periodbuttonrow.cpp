/*
 * Lays out the five period buttons at a fixed size with a stretch after them, naming each
 * "period:" plus its text so button() finds it by text. Only Y and h are connected, to the date
 * and time pickers, which open without waiting; their callbacks log the pick only when logPicks
 * was set at construction.
 */
#include "periodbuttonrow.h"

#include "pickerdialogs.h"

#include "model/consolelog.h"

#include <QDateTime>
#include <QHBoxLayout>

PeriodButtonRow::PeriodButtonRow(std::function<QDateTime()> now, bool logPicks, QWidget* parent)
    : QWidget(parent), m_now(std::move(now)), m_logPicks(logPicks)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(leadingGap, 0, 0, 0);
    row->setSpacing(buttonGap);
    for (const QString& text : texts) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("period:") + text);
        b->setAccessibleName(text);
        b->setFixedSize(buttonWidth, buttonHeight);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    // The stretch comes after the buttons, so a widget from addTrailing lands after it, at the
    // row's right end.
    row->addStretch(1);
    connect(button("Y"), &QPushButton::clicked, this, &PeriodButtonRow::pickDate);
    connect(button("h"), &QPushButton::clicked, this, &PeriodButtonRow::pickTime);
}

QPushButton* PeriodButtonRow::button(const QString& text) const
{
    return findChild<QPushButton*>(QStringLiteral("period:") + text);
}

void PeriodButtonRow::addTrailing(QWidget* widget)
{
    // The cast relies on the layout being the QHBoxLayout made in the constructor.
    static_cast<QHBoxLayout*>(layout())->addWidget(widget);
}

void PeriodButtonRow::pickDate()
{
    // The callback captures only this bool, so it holds no pointer to the row.
    const bool log = m_logPicks;
    // m_now is called at each press, so the picker opens on the date at that moment.
    PickerDialogs::openDatePicker(button(QStringLiteral("Y")), m_now().date(),
                                  [log](std::optional<QDate> date) {
                                      if (log)
                                          consoleLog(date ? date->toString(Qt::ISODate) : nothingPicked);
                                  });
}

void PeriodButtonRow::pickTime()
{
    const bool log = m_logPicks;
    PickerDialogs::openTimePicker(
        button(QStringLiteral("h")), m_now().time(), [log](std::optional<QTime> time) {
            if (log)
                consoleLog(time ? time->toString(QStringLiteral("HH:mm")) : nothingPicked);
        });
}
