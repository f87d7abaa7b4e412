/*
 * Builds a dialog with a caption, a line edit pre-filled with the current text, and a Submit
 * button. Clicking Submit stores the entry's text and accepts the dialog. As a result, submitted()
 * holds a value only when submit ran, and this includes an empty string.
 */
#include "descriptiontextdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DescriptionTextDialog::DescriptionTextDialog(const QString& current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("descriptionTextDialog"));
    const QString title = QStringLiteral("Input description text:");
    setWindowTitle(title);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(title, this);
    layout->addWidget(caption);
    m_entry = new QLineEdit(current, this);
    m_entry->setObjectName(QStringLiteral("descriptionEntry"));
    m_entry->setPlaceholderText(QStringLiteral("enter a new folder name"));
    m_entry->setAccessibleName(title);
    m_entry->setMinimumWidth(320);
    // Makes the caption the label of the entry, so the caption's mnemonic moves focus to the
    // entry.
    caption->setBuddy(m_entry);
    layout->addWidget(m_entry);
    auto* submitButton = new QPushButton(QStringLiteral("Submit"), this);
    submitButton->setAccessibleName(submitButton->text());
    // As the default button, Submit is pressed when Enter is hit in the entry.
    submitButton->setDefault(true);
    layout->addWidget(submitButton, 0, Qt::AlignRight);
    connect(submitButton, &QPushButton::clicked, this, &DescriptionTextDialog::submit);
    m_entry->setFocus();
}

void DescriptionTextDialog::submit()
{
    // The text is stored before accept(), so it is already set when whoever waits on the dialog
    // resumes.
    m_submitted = m_entry->text();
    accept();
}
