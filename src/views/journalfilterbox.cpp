/*
 * A combo box of journal filters whose drop-down is replaced by its own QMenu, opened through
 * ScenePopups. The menu's actions mirror the items one to one and re-emit activated, so a choice
 * from the menu and one from the box both end in filterChosen. The shown entry is set from outside
 * through showFilter.
 */
#include "journalfilterbox.h"

#include "uikit/icons.h"
#include "uikit/scenepopups.h"

#include <QMenu>

JournalFilterBox::JournalFilterBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("journalFilter"));
    setAccessibleName(tr("Event filter"));
    setToolTip(accessibleName());
    setFixedHeight(boxHeight);
    setFocusPolicy(Qt::NoFocus);
    const QIcon icon = glyphIcon(filterGlyph, Qt::white, 20);
    for (const QString& entry : entries)
        addItem(icon, entry);
    // The box starts on "none".
    showFilter(QStringLiteral("none"));
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit filterChosen(index >= 0 ? itemText(index) : QStringLiteral("none")); });
    m_list = new QMenu(this);
    m_list->setObjectName(QStringLiteral("journalFilterList"));
    m_list->setAccessibleName(accessibleName());
    for (int i = 0; i < count(); ++i) {
        QAction* action = m_list->addAction(itemIcon(i), itemText(i));
        action->setCheckable(true);
        // Only the signal is emitted; the current index is left to showFilter.
        connect(action, &QAction::triggered, this, [this, i] { emit activated(i); });
    }
}

void JournalFilterBox::showFilter(const QString& filter)
{
    const int index = findText(filter);
    setCurrentIndex(index >= 0 ? index : findText(QStringLiteral("none")));
}

void JournalFilterBox::showPopup()
{
    const QList<QAction*> actions = m_list->actions();
    // Check marks are reset on each opening so only the current entry is checked.
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == currentIndex());
    // The menu is at least as wide as the box.
    m_list->setMinimumWidth(width());
    // A current index of -1 gives no active action.
    m_list->setActiveAction(actions.value(currentIndex()));
    ScenePopups::popupMenu(m_list, this);
}

void JournalFilterBox::hidePopup()
{
    // The box's own list is never shown, so hiding means hiding the menu.
    m_list->hide();
}
