/*
 * Builds a dialog's Ok button, which accepts the dialog when clicked and is its default, and a
 * button box holding that button alone. The dialog is the parent of both.
 */
#include "okbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QPushButton* makeOkButton(QDialog* dialog)
{
    auto* ok = new QPushButton(QStringLiteral("Ok"), dialog);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

QDialogButtonBox* makeOkButtonBox(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(makeOkButton(dialog), QDialogButtonBox::AcceptRole);
    return buttons;
}
