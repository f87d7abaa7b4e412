#pragma once

#include "widgetrecord.h"

class RadioButtonsWidget : public StatefulWidgetRecord {
public:
    explicit RadioButtonsWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);

    // The option the view shows as chosen; not stored. The first default
    // option, also on a record read from a file.
    const QString& chosenOption() const { return m_chosenOption; }
    void setChosenOption(const QString& option) { m_chosenOption = option; }

private:
    QString m_chosenOption = QStringLiteral("Option 1");
};

class DropdownListWidget : public StatefulWidgetRecord {
public:
    explicit DropdownListWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};
