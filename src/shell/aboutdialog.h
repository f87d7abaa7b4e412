#pragma once

#include <QDialog>

// Legal notice and version, with one "Ok" button.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

QString aboutText();
