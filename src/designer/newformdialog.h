#pragma once

#include "model/formtype.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;

// The chosen type of a new form, one radio button per type name.
class FormTypeSelector : public QWidget {
    Q_OBJECT
public:
    explicit FormTypeSelector(QWidget* parent = nullptr);
    FormType chosen() const { return m_chosen; }
    QString chosenText() const { return formTypeName(m_chosen); }
    void choose(FormType type);

private:
    FormType m_chosen = FormType::only;
    QList<QRadioButton*> m_buttons;
};

struct NewFormChoice {
    QString formName; // the base name with "-" + type appended unless only
    FormType type;
};

// The form's full name: Main + portrait gives Main-portrait; only keeps Main.
QString newFormName(const QString& baseName, FormType type);

// Asks for a new form's name and type; the result is empty when the name was.
class NewFormDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewFormDialog(QWidget* parent = nullptr);

    QLineEdit* nameInput() const { return m_name; }
    FormTypeSelector* selector() const { return m_selector; }
    const std::optional<NewFormChoice>& choice() const { return m_choice; }
    void submit();

private:
    QLineEdit* m_name;
    FormTypeSelector* m_selector;
    std::optional<NewFormChoice> m_choice;
};
