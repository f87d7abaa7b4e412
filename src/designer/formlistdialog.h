#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class QVBoxLayout;
class QLabel;

enum class FormListMode { allForms, route, cell, popUp };

// One entry of the list: the name shown and the forms it stands for (a route
// name stands for every form that routes under it, such as the portrait and
// landscape forms of one screen).
struct FormListEntry {
    QString shown;
    QStringList forms;
    // What a swipe deletes: the form of exactly the shown name when there is
    // one, else every form behind the entry.
    QStringList deletedForms() const;
};
// The entries a mode shows, from the project's forms in map order.
QList<FormListEntry> formListEntries(FormListMode mode, const QStringList& allNames);
QStringList formListNames(FormListMode mode, const QStringList& allNames);

// What the dialog needs of the open project.
struct FormListHost {
    QString projectName;
    std::function<QStringList()> formNames;
    // Removes the form of exactly that name and closes its tab.
    std::function<void(const QString&)> deleteForm;
    // Asks "Delete form "<name>"?", naming the forms that go; true for "delete".
    std::function<bool(const QString& name, const QStringList& forms)> confirmDelete;
};

class DesignerStore;
// The open project's forms for the dialog: a deletion removes the form and
// closes its tab through the store.
FormListHost projectFormListHost(DesignerStore& store,
                                 std::function<bool(const QString&, const QStringList&)> confirmDelete);

using FormListResult = std::variant<std::monostate, QString, QStringList>;

// Lists the project's forms for a pick; swiping an entry deletes its form.
class FormListDialog : public QDialog {
    Q_OBJECT
public:
    FormListDialog(FormListMode mode, bool singlePick, const QStringList& preChecked, FormListHost host,
                   QWidget* parent = nullptr);
    static constexpr int dialogWidth = 300;

    FormListResult result() const { return m_result; }
    // Runs the dialog in an overlay over its parent's window until it closes,
    // its top-left at a point of the screen or centred; a tap outside closes
    // it without a result.
    FormListResult run(std::optional<QPoint> globalTopLeft = std::nullopt);
    // The one name of a result; none for a list or nothing.
    static std::optional<QString> pickedName(const FormListResult& result);
    const QStringList& shownNames() const { return m_names; }
    bool isChecked(const QString& name) const;

    // Entry actions as a tap and a confirmed swipe do them (the rows call these).
    void tapEntry(const QString& name);
    void swipeEntry(const QString& name);
    void pressClose();

private:
    void rebuildList();
    bool popUpMode() const { return m_mode == FormListMode::popUp; }

    FormListMode m_mode;
    bool m_singlePick;
    FormListHost m_host;
    QStringList m_names;
    QList<QStringList> m_deleted; // per entry, the forms its swipe deletes
    QList<bool> m_checked;
    FormListResult m_result;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_listBox = nullptr;
    QLabel* m_empty = nullptr;
};

// The question asked before the entry's forms are deleted.
QString deleteFormQuestion(const QString& name, const QStringList& forms);
bool askDeleteForm(QWidget* parent, const QString& name, const QStringList& forms);
