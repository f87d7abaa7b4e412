#pragma once

#include "project/projectratio.h"

#include <QDialog>

#include <optional>
#include <variant>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class MessageSink;
class OrientationBox;

// A size field's text as an integer: optional sign and decimal digits, or
// "0x" and hexadecimal digits, blanks around ignored; nothing otherwise.
std::optional<qint64> parseSizeText(const QString& text);

// The values of the dialog and its rules, apart from the widgets.
struct NewProjectForm {
    bool desktop = true;
    bool portrait = true;
    qint64 w = 600, h = 1200;
    qint64 portraitW = 600, portraitH = 800;
    qint64 landscapeW = 1200, landscapeH = 800;

    void toggleOrientation();
    // The ratio when the sizes pass the check, else the message to show.
    std::variant<ProjectRatio, QString> submit() const;
};

// Chooses desktop or mobile design and the sizes of a new project.
class NewProjectDialog : public QDialog {
    Q_OBJECT
public:
    NewProjectDialog(MessageSink& messages, QWidget* parent = nullptr);

    const std::optional<ProjectRatio>& ratio() const { return m_ratio; }
    const NewProjectForm& form() const { return m_form; }
    QString designLabel() const;
    QString orientationText() const;
    // The refusal of the last Submit, shown in the dialog until the next
    // change; empty without one.
    QString refusal() const;
    QLineEdit* field(const QString& name) const; // "W", "H", "landscapeW", ...

    // The pointer rests this long on the design icons or the orientation box
    // before their tooltips show.
    static constexpr int toolTipDelayMs = 2000;

    void chooseDesktop(bool desktop);
    void toggleOrientation();
    void submit();

private:
    QLineEdit* addSizeRow(QWidget* page, const QString& label, const QString& name, qint64* target);
    void syncFieldsFromForm();
    void updateDesignFrames();
    void showRefusal(const QString& text);

    MessageSink& m_messages;
    NewProjectForm m_form;
    std::optional<ProjectRatio> m_ratio;
    bool m_designTapped = false;
    QLabel* m_designLabel;
    QLabel* m_orientationText = nullptr;
    QLabel* m_refusal = nullptr;
    OrientationBox* m_orientationBox = nullptr;
    QToolButton* m_desktopButton;
    QToolButton* m_mobileButton;
    QStackedWidget* m_rows;
};
