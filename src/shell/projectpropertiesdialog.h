#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QCheckBox;
class QGridLayout;
struct ProjectSession;

// What the dialog asks through; the shell fills these with the real dialogs.
struct PreferencesSeams {
    // A full path of a file with one of the extensions, or nothing.
    std::function<std::optional<QString>(const QStringList& extensions)> pickFile;
    // A name from the form list in its route mode, or nothing.
    std::function<std::optional<QString>()> pickMainForm;
    QString assetsDir;
};

// The project-wide settings. Changes go into the open project at once, but
// the channels file, which only "Close" applies.
class ProjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    ProjectPropertiesDialog(ProjectSession& session, PreferencesSeams seams, QWidget* parent = nullptr);

    static QString defaultDescription();
    QString rowText(const QString& label) const;
    QString chosenChannelsPath() const { return m_chosenChannelsPath; }

    void chooseChannelsFile();
    void chooseMainForm();
    void chooseThumbnail();
    void setJournal(bool keep);
    void pressClose();

private:
    QLabel* addRow(const QString& label, QWidget* value, int height = 35);
    QLabel* valueLabel(const QString& name, const QString& text, std::function<void()> onTap);
    void showThumbnail();

    ProjectSession& m_session;
    PreferencesSeams m_seams;
    QString m_chosenChannelsPath;
    QGridLayout* m_grid = nullptr;
    QLabel* m_channels = nullptr;
    QLabel* m_mainForm = nullptr;
    QLabel* m_thumbnail = nullptr;
    QCheckBox* m_journal = nullptr;
    QPlainTextEdit* m_description = nullptr;
};
