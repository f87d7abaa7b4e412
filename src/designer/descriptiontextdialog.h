#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

// "Input description text:": one entry over the current text and "Submit".
class DescriptionTextDialog : public QDialog {
    Q_OBJECT
public:
    DescriptionTextDialog(const QString& current, QWidget* parent = nullptr);

    QLineEdit* entry() const { return m_entry; }
    // The text submitted; none when the dialog was closed another way.
    const std::optional<QString>& submitted() const { return m_submitted; }
    void submit();

private:
    QLineEdit* m_entry = nullptr;
    std::optional<QString> m_submitted;
};
