#include "pageslisteditor.h"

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

namespace {

const QString noneEntry = QStringLiteral("none");
const QString propertyName = QStringLiteral("widgetPagesList");

bool isNone(const PropertyValue& value)
{
    return value.is<QString>() && value.text() == noneEntry;
}

QString entryText(const PropertyValue& value)
{
    return value.is<QString>() ? value.text() : textForm(value);
}

QToolButton* iconButton(char16_t glyph, QRgb colour, const QString& name)
{
    auto* button = new QToolButton;
    button->setIcon(glyphIcon(glyph, QColor::fromRgba(colour)));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    return button;
}

} // namespace

PagesListEditor::PagesListEditor(int widgetId, SharedList list, DesignerStore& store, PickForm pickForm,
                                 QWidget* parent)
    : QDialog(parent), m_widgetId(widgetId), m_list(list ? std::move(list) : makeList()), m_store(store),
      m_pickForm(std::move(pickForm))
{
    setWindowTitle(QStringLiteral("Pages list"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(dialogWidth, dialogHeight);

    auto* layout = new QVBoxLayout(this);
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("pagesListBox"));
    box->setFixedSize(listWidth, listHeight);
    box->setStyleSheet(QStringLiteral("#pagesListBox { border: 1px solid #9E9E9E; border-radius: 8px; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    m_entries = new QVBoxLayout(content);
    m_entries->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    boxLayout->addWidget(scroll);
    layout->addWidget(box, 0, Qt::AlignHCenter);

    auto* addRow = new QHBoxLayout;
    auto* add = iconButton(IconGlyph::add, 0xFF2196F3, QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("addEntry"));
    connect(add, &QToolButton::clicked, this, &PagesListEditor::addEntry);
    addRow->addWidget(add);
    addRow->addStretch(1);
    layout->addLayout(addRow);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(close->text());
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &PagesListEditor::pressClose);
    layout->addWidget(close);
    rebuild();
}

void PagesListEditor::addEntry()
{
    m_list->push_back(noneEntry);
    rebuild();
}

void PagesListEditor::deleteEntry(int index)
{
    if (index < 0 || index >= int(m_list->size()))
        return;
    m_list->erase(m_list->begin() + index);
    rebuild();
}

void PagesListEditor::pickEntry(int index)
{
    if (!m_pickForm)
        return;
    const auto name = m_pickForm(this);
    // The list may have changed while the picker was open.
    if (!name || name->isEmpty() || index < 0 || index >= int(m_list->size()))
        return;
    (*m_list)[size_t(index)] = *name;
    rebuild();
}

void PagesListEditor::pressClose()
{
    m_list->erase(std::remove_if(m_list->begin(), m_list->end(), isNone), m_list->end());
    m_store.add(SetWidgetPropertyEvent{propertyName, m_list, m_widgetId});
    accept();
}

void PagesListEditor::rebuild()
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
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            m_entries->addWidget(divider);
        }
        m_entries->addWidget(entryRow(i));
    }
    m_entries->addStretch(1);
}

QWidget* PagesListEditor::entryRow(int index)
{
    const QString number = QString::number(index + 1);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("entry:") + number);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* remove = iconButton(IconGlyph::deleteIcon, 0xFFE53935, QStringLiteral("Delete value = ") + number);
    remove->setObjectName(QStringLiteral("deleteEntry:") + number);
    connect(remove, &QToolButton::clicked, this, [this, index] { deleteEntry(index); });
    layout->addWidget(remove);

    auto* label = new QLabel(QStringLiteral("value = ") + number);
    label->setObjectName(QStringLiteral("valueLabel:") + number);
    layout->addWidget(label);

    const QString text = entryText((*m_list)[size_t(index)]);
    auto* pick = new QPushButton(text);
    pick->setObjectName(QStringLiteral("pickEntry:") + number);
    pick->setAccessibleName(text);
    pick->setAccessibleDescription(QStringLiteral("Choose the form of value = ") + number);
    pick->setFlat(true);
    pick->setAutoDefault(false);
    pick->setCursor(Qt::PointingHandCursor);
    connect(pick, &QPushButton::clicked, this, [this, index] { pickEntry(index); });
    layout->addWidget(pick, 1, Qt::AlignLeft);
    return row;
}
