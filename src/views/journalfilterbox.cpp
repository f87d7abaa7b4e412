#include "journalfilterbox.h"

#include "uikit/icons.h"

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
    showFilter(QStringLiteral("none"));
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit filterChosen(index >= 0 ? itemText(index) : QStringLiteral("none")); });
}

void JournalFilterBox::showFilter(const QString& filter)
{
    const int index = findText(filter);
    setCurrentIndex(index >= 0 ? index : findText(QStringLiteral("none")));
}
