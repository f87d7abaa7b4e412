#pragma once

#include "widgetrecord.h"

class RadioButtonsWidget : public StatefulWidgetRecord {
public:
    explicit RadioButtonsWidget(std::optional<int> id = {});

    // The option the view shows as chosen; not stored.
    const QString& chosenOption() const { return m_chosenOption; }
    void setChosenOption(const QString& option) { m_chosenOption = option; }

private:
    QString m_chosenOption;
};

class DropdownListWidget : public StatefulWidgetRecord {
public:
    explicit DropdownListWidget(std::optional<int> id = {});
};
