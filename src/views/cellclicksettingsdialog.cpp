/*
 * Keeps one CellClickSettings inside the dialog and hands it by reference to the chooser, so the
 * alias field and the drop-down both write into it while the user edits. Nothing is copied back
 * when the dialog closes, and settings() reads the same object. The chooser builds its entries
 * from container ids. Each activation turns the picked text back into an id with targetOf, then
 * reselects the entry that names the stored target.
 */
#include "cellclicksettingsdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PopUpTargetChooser::PopUpTargetChooser(CellClickSettings& settings, const QStringList& entries,
                                       QWidget* parent)
    : QComboBox(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("popUpTargetChooser"));
    setAccessibleName(QStringLiteral("Target PopUp container"));
    addItems(entries);
    showTarget();
    // QComboBox emits activated only for a user's choice, not for the setCurrentIndex in
    // showTarget, so choose does not retrigger itself.
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemText(index)); });
}

QStringList PopUpTargetChooser::entriesFor(const QList<int>& containerIds)
{
    QStringList entries;
    // Ids {3, 7} give "PopUp Id: 3", "PopUp Id: 7", then "none" last.
    for (int id : containerIds)
        entries << entryPrefix + QString::number(id);
    entries << QStringLiteral("none");
    return entries;
}

std::optional<qint64> PopUpTargetChooser::targetOf(const QString& entry)
{
    if (!entry.startsWith(entryPrefix))
        return std::nullopt;
    bool ok = false;
    // "PopUp Id: 42" leaves "42" and gives 42; "PopUp Id: x" fails toLongLong and gives none, and
    // "none" has no prefix at all.
    const qint64 id = entry.mid(entryPrefix.size()).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

void PopUpTargetChooser::choose(const QString& entry)
{
    m_settings.target = targetOf(entry);
    showTarget();
}

void PopUpTargetChooser::showTarget()
{
    // The text is built the same way entriesFor builds entries, so findText can match it exactly.
    const QString shown =
        m_settings.target ? entryPrefix + QString::number(*m_settings.target) : QStringLiteral("none");
    // A target whose container is gone is offered by no entry: none is shown.
    setCurrentIndex(findText(shown));
}

CellClickSettingsDialog::CellClickSettingsDialog(const CellClickSettings& start,
                                                 const QList<int>& containerIds, QWidget* parent)
    : QDialog(parent), m_settings(start)
{
    setObjectName(QStringLiteral("cellClickSettings"));
    setWindowTitle(title);
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* aliasLabel = new QLabel(QStringLiteral("Cell alias"), this);
    m_alias = new QLineEdit(m_settings.alias, this);
    m_alias->setObjectName(QStringLiteral("cellAlias"));
    m_alias->setPlaceholderText(QStringLiteral("enter cell alias"));
    m_alias->setAccessibleName(aliasLabel->text());
    aliasLabel->setBuddy(m_alias);
    // The alias is stored on every keystroke, so it stands whichever way the dialog closes.
    connect(m_alias, &QLineEdit::textChanged, this, [this](const QString& text) { m_settings.alias = text; });
    column->addWidget(aliasLabel);
    column->addWidget(m_alias);
    auto* targetLabel = new QLabel(QStringLiteral("Target PopUp container"), this);
    // The chooser writes into this dialog's own copy of the settings, which lives as long as the
    // chooser, its child.
    m_chooser = new PopUpTargetChooser(m_settings, PopUpTargetChooser::entriesFor(containerIds), this);
    targetLabel->setBuddy(m_chooser);
    column->addWidget(targetLabel);
    column->addWidget(m_chooser);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cellClose"));
    close->setAccessibleName(close->text());
    close->setDefault(true);
    // Close only accepts; the answers are already in m_settings.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);
    setMinimumWidth(320);
}
