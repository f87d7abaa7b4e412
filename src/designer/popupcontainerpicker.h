#pragma once

#include "model/formrecord.h"

#include <QDialog>

#include <optional>

// Lists the pop-up containers placed on a form and gives back the id of the
// one tapped.
class PopUpContainerPicker : public QDialog {
    Q_OBJECT
public:
    explicit PopUpContainerPicker(const FormRecordPtr& form, QWidget* parent = nullptr);

    // The form's pop-up container ids in list (paint) order.
    static std::vector<int> popUpContainerIds(const FormRecord* form);

    const std::vector<int>& containerIds() const { return m_ids; }
    std::optional<int> pickedId() const { return m_picked; }

    // What a tap on a row and "Close" do.
    void tapRow(int id);
    void pressClose();

private:
    QWidget* makeList();

    std::vector<int> m_ids;
    std::optional<int> m_picked;
};
