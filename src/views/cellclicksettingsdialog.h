#pragma once

#include <QComboBox>
#include <QDialog>

#include <optional>

class QLineEdit;

// The answers of one "Cell onClick settings" dialog.
struct CellClickSettings {
    QString alias;
    std::optional<qint64> target;
};

// The target drop-down: "PopUp Id: " + id per pop-up container, then "none".
class PopUpTargetChooser : public QComboBox {
    Q_OBJECT
public:
    PopUpTargetChooser(CellClickSettings& settings, const QStringList& entries, QWidget* parent = nullptr);

    static inline const QString entryPrefix = QStringLiteral("PopUp Id: ");
    static QStringList entriesFor(const QList<int>& containerIds);
    // The target an entry names; none for "none" or an unreadable entry.
    static std::optional<qint64> targetOf(const QString& entry);
    void choose(const QString& entry);

private:
    void showTarget();
    CellClickSettings& m_settings;
};

// Asks for one cell's alias and target pop-up container. The answers stand
// however it is closed ("Close", Esc or a click away).
class CellClickSettingsDialog : public QDialog {
    Q_OBJECT
public:
    CellClickSettingsDialog(const CellClickSettings& start, const QList<int>& containerIds,
                            QWidget* parent = nullptr);

    const CellClickSettings& settings() const { return m_settings; }
    QLineEdit* aliasField() const { return m_alias; }
    PopUpTargetChooser* chooser() const { return m_chooser; }

    static inline const QString title = QStringLiteral("Cell onClick settings");

private:
    CellClickSettings m_settings;
    QLineEdit* m_alias = nullptr;
    PopUpTargetChooser* m_chooser = nullptr;
};
