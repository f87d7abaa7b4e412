/*
 * Builds the shared frame of the list-property dialogs and keeps its rows in step with the list
 * the widget holds. Subclasses supply newEntry and addEntryParts. addEntry, deleteEntry and
 * storePick change the list and then call rebuild, which removes every row and makes them again
 * from the list, so row indexes match list positions after each change. Nothing reaches the store
 * until a subclass's Close calls sendList or closeDroppingUnchosen.
 */
#include "propertylisteditor.h"

#include "designerstore.h"

#include "uikit/icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The accessible name repeats the tooltip, because the glyph gives no text to read.
QToolButton* listIconButton(char16_t glyph, QRgb colour, const QString& name)
{
    auto* button = new QToolButton;
    button->setIcon(glyphIcon(glyph, QColor::fromRgba(colour)));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    return button;
}

// A null list is replaced by one from makeList, so later uses of m_list have an object to work on.
PropertyListEditor::PropertyListEditor(const QString& title, WidgetAddress target, QString propertyName,
                                       SharedList list, DesignerStore& store, QWidget* parent)
    : QDialog(parent), m_target(std::move(target)), m_propertyName(std::move(propertyName)),
      m_list(list ? std::move(list) : makeList()), m_store(store)
{
    setWindowTitle(title);
    setAccessibleName(windowTitle());
    setModal(true);
    resize(dialogWidth, dialogHeight);

    auto* layout = new QVBoxLayout(this);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("entriesBox"));
    // The box keeps a fixed size inside the larger dialog, and a long list scrolls inside it.
    box->setFixedSize(listWidth, listHeight);
    box->setStyleSheet(QStringLiteral("#entriesBox { border: 1px solid #9E9E9E; border-radius: 8px; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    auto* scroll = new QScrollArea;
    // A Tab stop of its own (the arrow keys scroll it), so it needs a name.
    scroll->setAccessibleName(QStringLiteral("Entries of ") + title);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    m_entries = new QVBoxLayout(content);
    m_entries->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    boxLayout->addWidget(scroll);
    layout->addWidget(box, 0, Qt::AlignHCenter);

    auto* addRow = new QHBoxLayout;
    auto* add = listIconButton(IconGlyph::add, 0xFF2196F3, QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("addEntry"));
    connect(add, &QToolButton::clicked, this, &PropertyListEditor::addEntry);
    addRow->addWidget(add);
    addRow->addStretch(1);
    layout->addLayout(addRow);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(close->text());
    // Without auto-default, a focused Close does not become the default button that Enter presses.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &PropertyListEditor::pressClose);
    layout->addWidget(close);
}

bool PropertyListEditor::isNone(const PropertyValue& value)
{
    // Only a string value equal to "none" counts; values of any other type never do.
    return value.is<QString>() && value.text() == QLatin1String("none");
}

QString PropertyListEditor::entryText(const PropertyValue& value)
{
    return value.is<QString>() ? value.text() : textForm(value);
}

void PropertyListEditor::addEntry()
{
    // The shared list changes at once, but the store hears of it only when Close sends the list.
    m_list->push_back(newEntry());
    rebuild();
}

void PropertyListEditor::deleteEntry(int index)
{
    // Indexes come from lambdas of rows built earlier, so an index out of range is ignored.
    if (index < 0 || index >= int(m_list->size()))
        return;
    m_list->erase(m_list->begin() + index);
    rebuild();
}

void PropertyListEditor::sendList()
{
    m_store.add(SetWidgetPropertyEvent{m_propertyName, m_list, m_target});
}

void PropertyListEditor::closeDroppingUnchosen()
{
    // For ["a", "none", "b"] the list sent is ["a", "b"].
    m_list->erase(std::remove_if(m_list->begin(), m_list->end(), isNone), m_list->end());
    sendList();
    accept();
}

bool PropertyListEditor::storePick(int index, const std::optional<QString>& picked)
{
    // An empty string counts as no pick and leaves the entry as it was.
    if (!picked || picked->isEmpty() || index < 0 || index >= int(m_list->size()))
        return false;
    (*m_list)[size_t(index)] = *picked;
    rebuild();
    return true;
}

void PropertyListEditor::addPickButton(QHBoxLayout* row, int index, const QString& toolTip,
                                       std::function<void()> onTap)
{
    const QString text = entryText((*m_list)[size_t(index)]);
    auto* pick = new QPushButton(text);
    // Object names number entries from 1, so the entry at index 0 is "pickEntry:1".
    pick->setObjectName(QStringLiteral("pickEntry:") + numberOf(index));
    pick->setAccessibleName(text);
    pick->setAccessibleDescription(toolTip);
    pick->setToolTip(toolTip);
    pick->setFlat(true);
    pick->setAutoDefault(false);
    pick->setCursor(Qt::PointingHandCursor);
    connect(pick, &QPushButton::clicked, this, std::move(onTap));
    row->addWidget(pick, 1, Qt::AlignLeft);
}

void PropertyListEditor::rebuild()
{
    while (QLayoutItem* item = m_entries->takeAt(0)) {
        // Later: the button that asked for this may still be on the stack.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    for (int i = 0; i < int(m_list->size()); ++i) {
        // A divider goes only between entries, never before the first one.
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            m_entries->addWidget(divider);
        }
        m_entries->addWidget(entryRow(i));
    }
    // The trailing stretch keeps the rows packed at the top of the scroll area.
    m_entries->addStretch(1);
}

QWidget* PropertyListEditor::entryRow(int index)
{
    const QString number = numberOf(index);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("entry:") + number);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* remove =
        listIconButton(IconGlyph::deleteIcon, 0xFFE53935, QStringLiteral("Delete value = ") + number);
    remove->setObjectName(QStringLiteral("deleteEntry:") + number);
    // The index is captured by value; it stays correct because every change to the list rebuilds
    // the rows.
    connect(remove, &QToolButton::clicked, this, [this, index] { deleteEntry(index); });
    layout->addWidget(remove);
    addEntryParts(layout, index);
    return row;
}

void PropertyListEditor::addValueLabel(QHBoxLayout* row, int index)
{
    auto* label = new QLabel(QStringLiteral("value = ") + numberOf(index));
    label->setObjectName(QStringLiteral("valueLabel:") + numberOf(index));
    row->addWidget(label);
}
