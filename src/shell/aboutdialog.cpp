/*
 * Shows the about dialog. It holds an info icon tinted with the palette's window-text colour, the
 * fixed notice text centred beneath it, and an Ok button from makeOkButton.
 */
#include "aboutdialog.h"

#include "uikit/icons.h"
#include "uikit/okbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString aboutText()
{
    return QStringLiteral("Tavrenix HMI Designer. All rights reserved.\nVersion 0.1.0");
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    // The accessible name copies the title set on the line before, so the two must stay in this
    // order.
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(IconGlyph::info, 40, palette().color(QPalette::WindowText)));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* text = new QLabel(aboutText());
    text->setObjectName(QStringLiteral("aboutText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* ok = makeOkButton(this);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
