#pragma once

#include <QDate>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

// The toolkit pickers the views open at design time. Both are opened
// without blocking, as windows of their own under the opener (also from
// inside the zoomed canvas); done gets the pick, or nothing when cancelled.
namespace PickerDialogs {

// Calendar only, 1 January 2023 to 1 January 2030, on today.
void openDatePicker(QWidget* opener, const QDate& today, std::function<void(std::optional<QDate>)> done);
// On the current time.
void openTimePicker(QWidget* opener, const QTime& now, std::function<void(std::optional<QTime>)> done);

inline const QDate firstPickableDate{2023, 1, 1};
inline const QDate lastPickableDate{2030, 1, 1};

} // namespace PickerDialogs
