/*
 * Builds the modal dialog that asks for a new form's name and type, and the radio column the type
 * comes from. FormTypeSelector holds the chosen type, and each button's toggle goes through
 * choose. On Submit, NewFormDialog reads the name field and the selector, builds the full name
 * with newFormName, and keeps name and type as the choice before accepting.
 */
#include "newformdialog.h"

#include "model/consolelog.h"
#include "uikit/hintlineedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FormTypeSelector::FormTypeSelector(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(100);
    auto* layout = new QVBoxLayout(this);
    for (FormType type : allFormTypes) {
        auto* button = new QRadioButton(formTypeName(type));
        button->setObjectName(QStringLiteral("type:") + formTypeName(type));
        button->setAccessibleName(button->text());
        // Only the button of the default type, only, starts checked.
        button->setChecked(type == m_chosen);
        // A click, Space, the arrow keys and an assistive tool all toggle.
        connect(button, &QRadioButton::toggled, this, [this, type](bool on) {
            // Unchecking the old button also emits toggled, with on false, and is ignored. Because
            // choose sets m_chosen before re-checking, the setChecked calls it makes are ignored
            // here too, so choose runs once per change.
            if (on && type != m_chosen)
                choose(type);
        });
        m_buttons << button;
        layout->addWidget(button, 1);
    }
}

void FormTypeSelector::choose(FormType type)
{
    m_chosen = type;
    consoleLog(QStringLiteral("widget.groupValue-->") + formTypeName(type) + QStringLiteral(" FormType-->") +
               formTypeText(type));
    // Buttons are matched by their text, which is the type name, so a call from code also moves
    // the check. Setting the already checked button emits nothing.
    for (auto* b : m_buttons)
        b->setChecked(b->text() == formTypeName(type));
}

QString newFormName(const QString& baseName, FormType type)
{
    if (type == FormType::only)
        return baseName;
    return baseName + QLatin1Char('-') + formTypeName(type);
}

NewFormDialog::NewFormDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Create new form"));
    setAccessibleName(windowTitle());
    setModal(true);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("newFormBox"));
    box->setStyleSheet(QStringLiteral("#newFormBox{background:#9e9e9e;border-radius:10px}"));
    // The dialog is the box: 150 x 400, the headings wrapped to fit.
    box->setFixedSize(150, 400);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Else a window that can widen opens at least 200 wide.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);
    QFont heading = font();
    heading.setPixelSize(18);
    auto* h1 = new QLabel(QStringLiteral("Create new form "));
    h1->setFont(heading);
    h1->setAlignment(Qt::AlignCenter);
    h1->setWordWrap(true);
    layout->addWidget(h1);
    // Focused at once, yet showing its hint until the user types.
    m_name = new HintLineEdit;
    m_name->setPlaceholderText(QStringLiteral("enter a form name"));
    m_name->setAccessibleName(m_name->placeholderText());
    m_name->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_name);
    auto* h2 = new QLabel(QStringLiteral("and choose the form disign type"));
    h2->setFont(heading);
    h2->setAlignment(Qt::AlignCenter);
    h2->setWordWrap(true);
    layout->addWidget(h2);
    m_selector = new FormTypeSelector;
    layout->addWidget(m_selector, 1, Qt::AlignHCenter);
    auto* submitButton = new QPushButton(QStringLiteral("Submit"));
    submitButton->setAccessibleName(submitButton->text());
    // As the default button, Submit is pressed by Enter in the name field.
    submitButton->setDefault(true);
    connect(submitButton, &QPushButton::clicked, this, &NewFormDialog::submit);
    layout->addWidget(submitButton);
}

void NewFormDialog::submit()
{
    const QString base = m_name->text();
    // An empty name leaves m_choice as it was, which is empty on a first submit, yet the dialog is
    // still accepted. A caller must therefore read choice() and not the dialog's result code.
    if (!base.isEmpty()) {
        const QString name = newFormName(base, m_selector->chosen());
        consoleLog(QStringLiteral("formName-->") + name);
        m_choice = NewFormChoice{name, m_selector->chosen()};
    }
    accept();
}
