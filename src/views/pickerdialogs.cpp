#include "pickerdialogs.h"

#include "uikit/scenepopups.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace PickerDialogs {
namespace {

// A dialog with OK and Cancel around one picker; pick() is read on OK only.
QDialog* pickerDialog(QWidget* opener, const QString& title, QWidget* (*make)(QDialog*, const QVariant&),
                      const QVariant& initial, std::function<void(const QWidget*, bool)> done)
{
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setAccessibleName(title);
    auto* column = new QVBoxLayout(dialog);
    QWidget* picker = make(dialog, initial);
    column->addWidget(picker);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [picker, done](int result) { done(picker, result == QDialog::Accepted); });
    ScenePopups::openDialog(dialog, opener);
    return dialog;
}

} // namespace

void openDatePicker(QWidget* opener, const QDate& today, std::function<void(std::optional<QDate>)> done)
{
    pickerDialog(
        opener, QObject::tr("Select date"),
        [](QDialog* d, const QVariant& initial) -> QWidget* {
            auto* calendar = new QCalendarWidget(d);
            calendar->setObjectName(QStringLiteral("datePicker"));
            calendar->setAccessibleName(QStringLiteral("Date"));
            // The month grid takes the keys; it is what a reader announces.
            if (auto* grid = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
                grid->setAccessibleName(QStringLiteral("Date"));
            calendar->setDateRange(firstPickableDate, lastPickableDate);
            // Out of range, the calendar settles on the nearest end.
            calendar->setSelectedDate(initial.toDate());
            // The calendar keeps Return (and a double click) for itself,
            // away from the default button: both confirm, as OK does.
            QObject::connect(calendar, &QCalendarWidget::activated, d, &QDialog::accept);
            return calendar;
        },
        today,
        [done](const QWidget* w, bool ok) {
            if (done)
                done(ok ? std::optional(static_cast<const QCalendarWidget*>(w)->selectedDate())
                        : std::nullopt);
        });
}

void openTimePicker(QWidget* opener, const QTime& now, std::function<void(std::optional<QTime>)> done)
{
    pickerDialog(
        opener, QObject::tr("Select time"),
        [](QDialog* d, const QVariant& initial) -> QWidget* {
            auto* time = new QTimeEdit(initial.toTime(), d);
            time->setObjectName(QStringLiteral("timePicker"));
            time->setAccessibleName(QStringLiteral("Time"));
            time->setDisplayFormat(QStringLiteral("HH:mm"));
            return time;
        },
        now,
        [done](const QWidget* w, bool ok) {
            if (done)
                done(ok ? std::optional(static_cast<const QTimeEdit*>(w)->time()) : std::nullopt);
        });
}

} // namespace PickerDialogs
