#pragma once

#include "widgetaddress.h"

#include "model/propertyvalue.h"

#include <QDialog>

#include <optional>

class DesignerStore;
class RangeSlider;

// Edits "widgetRanges" (minimum, end of the low range, end of the middle
// range, maximum) with a two-thumb slider over minimum..maximum. A drag
// writes both ends into the list at once, rounded to whole numbers (kept as
// reals); only "Close" tells the designer.
class RangeDialog : public QDialog {
    Q_OBJECT
public:
    RangeDialog(WidgetAddress target, QString propertyName, SharedList list, DesignerStore& store,
                QWidget* parent = nullptr);

    // Why the list cannot be edited here (it must hold four finite numbers,
    // the first below the last), or none when it can.
    static std::optional<QString> refusalFor(const SharedList& list);

    RangeSlider* slider() const { return m_slider; }
    const SharedList& list() const { return m_list; }
    void pressClose();

    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 200;

private:
    void takeSlider(double start, double end);
    void showList();

    WidgetAddress m_target;
    QString m_propertyName;
    SharedList m_list;
    DesignerStore& m_store;
    RangeSlider* m_slider;
};
