/*
 * Shows the selected form's elements as a draggable list: a form row, then one row per widget,
 * each widget row with a selection box and a name label. The store drives the list through react,
 * which rebuilds rows on widget, tab and property-shown states, puts the selection into the boxes,
 * follows renames and hides the list outside the form editor. showRows compares the new rows with
 * the shown ones through changedFormContentRows and remakes only the span that changed. Taps send
 * property events to the store. A drop reorders the form's layers and then adds a
 * SelectedTabChangedEvent.
 */
#include "formcontentlist.h"

#include "designerstore.h"
#include "propertycheckbox.h"

#include "model/consolelog.h"
#include "uikit/elidedlabel.h"

#include <QAccessibleWidget>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Reports a dropped row as (old index, new index counted before removal)
// and leaves the moving to the model.
class ReorderListWidget : public QListWidget {
public:
    // Called with (from, to) on each drop that has a current row; while it is empty, drops do
    // nothing.
    std::function<void(int, int)> moved;

protected:
    void dropEvent(QDropEvent* event) override
    {
        // The dragged row is taken to be the current row; with none (-1), the drop is reported to
        // no one.
        const int from = currentRow();
        const QModelIndex at = indexAt(event->position().toPoint());
        // A drop past the last row or on empty space targets the end: with 5 rows, to is 5. A drop
        // below row 2 gives 3, and a drop on or above it gives 2.
        int to = count();
        if (at.isValid())
            to = dropIndicatorPosition() == QAbstractItemView::BelowItem ? at.row() + 1 : at.row();
        // Ignored, so that the view removes nothing itself.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (moved && from >= 0)
            moved(from, to);
    }
};

// The rows stand in the list as widgets of their own, which an item view
// keeps out of the accessibility tree: there the list's children are its row
// widgets, so that each selection box is reached and toggled by name.
class ContentListAccessible : public QAccessibleWidget {
public:
    explicit ContentListAccessible(ReorderListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

    // Counts only the list items that carry a row widget.
    int childCount() const override { return int(rows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> all = rows();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The child's object is looked up among the row widgets; a null child or one that is not a
        // row gives -1.
        return child ? int(rows().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> rows() const
    {
        auto* list = static_cast<QListWidget*>(widget());
        QList<QWidget*> out;
        for (int i = 0; i < list->count(); ++i)
            if (QWidget* row = list->itemWidget(list->item(i)))
                out << row;
        return out;
    }
};

// Given to QAccessible as a factory: it answers only for a ReorderListWidget and returns null for
// every other object.
QAccessibleInterface* contentListAccessible(const QString&, QObject* object)
{
    if (auto* list = dynamic_cast<ReorderListWidget*>(object))
        return new ContentListAccessible(list);
    return nullptr;
}

QString widgetRowText(int id, const QString& name)
{
    // Id 7 and name "btn" give "ID: 7 btn".
    return QStringLiteral("ID: %1 %2").arg(id).arg(name);
}

} // namespace

FormContentList::FormContentList(DesignerStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("formContentList"));
    setAccessibleName(QStringLiteral("Form content"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A static set by a lambda installs the factory once per process, on the first list built.
    static const bool accessibleRows = [] {
        QAccessible::installFactory(contentListAccessible);
        return true;
    }();
    Q_UNUSED(accessibleRows);
    auto* list = new ReorderListWidget;
    // InternalMove lets rows be dragged within the list; the overridden dropEvent reports the move
    // and keeps the view from moving the item.
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->moved = [this](int from, int to) { moveRow(from, to); };
    // The rows draw their own white text and grey box over the current row's
    // fill; the theme's bright teal leaves both barely readable.
    QPalette rows = list->palette();
    rows.setColor(QPalette::Highlight, currentRowFill);
    list->setPalette(rows);
    m_list = list;
    m_list->setAccessibleName(accessibleName());
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { tapRow(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { tapRow(m_list->row(item)); });
    layout->addWidget(m_list);
    // m_layers is still empty here, so only the form row appears until a form is shown.
    showRows(buildFormContentRows(m_layers), false);
    store.subscribe(this, [this](const auto& state) { react(*state); });
}

bool FormContentList::isListShown() const
{
    return !m_list->isHidden();
}

void FormContentList::react(const DesignerState& state)
{
    auto& context = m_store.context();
    // A tab switch clears the flag, so a multi-selection on the new tab is reported even if the
    // old tab had one too.
    if (std::holds_alternative<SelectedTabCangedState>(state))
        m_lastMultiSelection = false;
    const bool tabSelected = !context.openFormTabs->empty() && context.selectedTab();
    const auto* selection = std::get_if<SelectionChangedState>(&state);
    // The selection is checked on every state except a selection change still in progress (final
    // false), so a band being drawn does not send an event at each step.
    if (tabSelected && !(selection && !selection->final))
        updateMultiSelection();
    const bool rebuilds = std::holds_alternative<WidgetListChangedState>(state) ||
                          std::holds_alternative<PropertiesShownState>(state) ||
                          std::holds_alternative<SelectedTabCangedState>(state) ||
                          std::holds_alternative<WidgetAddedState>(state) ||
                          std::holds_alternative<TabsChangedState>(state);
    // Rows are rebuilt only for these five state kinds, and only while a tab is selected.
    if (rebuilds && tabSelected)
        rebuildRows();
    // Runs after the rebuild, so the boxes of new rows get their flags in the same pass.
    followSelection(state, rebuilds);
    if (auto changed = std::get_if<WidgetPropertyChangedState>(&state))
        followRename(*changed);
    updateVisibility();
}

void FormContentList::updateVisibility()
{
    auto& context = m_store.context();
    // The list is visible only while at least one form tab is open and the form editor is in
    // front.
    m_list->setVisible(!context.openFormTabs->empty() && context.currentEditor == WindowOfEditor::form);
}

void FormContentList::updateMultiSelection()
{
    auto& context = m_store.context();
    const FormSelection current = formSelection(context.currentForm().get());
    const bool multi = current.selectedCount > 1;
    // An event is sent only when the count crosses between "one or none" and "more than one":
    // going from 2 to 3 selected sends nothing.
    if (multi == m_lastMultiSelection)
        return;
    // The context's selection map is made on demand and then overwritten, while the event carries
    // its own copy of the map.
    if (!context.selectedWidgets)
        context.selectedWidgets = std::make_shared<SelectionMap>();
    *context.selectedWidgets = current.map;
    m_store.add(MultiSelectionEvent{std::make_shared<SelectionMap>(current.map), multi});
    m_lastMultiSelection = multi;
}

void FormContentList::rebuildRows()
{
    auto& context = m_store.context();
    const auto tab = context.selectedTab();
    // With no selected tab or no form under its title, the rows stay as they are.
    const auto form = tab ? context.form(tab->title) : nullptr;
    if (!form)
        return;
    // sameForm is judged before m_formName is updated, so a switch to another tab clears and
    // remakes every row.
    const bool sameForm = tab->title == m_formName;
    m_formName = tab->title;
    m_layers = form->widgets();
    showRows(buildFormContentRows(m_layers), sameForm);
}

void FormContentList::showRows(std::vector<FormContentRow> rows, bool sameForm)
{
    // A tap, a move or a resize brings the same rows again: nothing is remade
    // then, and the user stays where they were in the list.
    const int scrolled = m_list->verticalScrollBar()->value();
    const int currentRow = m_list->currentRow();
    // The current row is remembered by its widget id, not by its index, since rows before it may
    // come or go.
    const int currentId =
        currentRow >= 0 && currentRow < int(m_rows.size()) ? m_rows[size_t(currentRow)].widgetId : -1;
    if (!sameForm) {
        // For another form, all views are dropped and m_rows is emptied, so the diff below inserts
        // every new row.
        m_list->clear();
        m_rowViews.clear();
        m_rows.clear();
    }
    // Old ids 0,4,5,6 and new ids 0,4,6 (names unchanged) give first 2, oldEnd 3, newEnd 2: row 2
    // is removed and nothing is inserted.
    const FormContentChange change = changedFormContentRows(m_rows, rows);
    // Rows are removed from the back, so the indices still to be removed keep pointing at the same
    // rows.
    for (int i = change.oldEnd - 1; i >= change.first; --i)
        removeRowView(i);
    for (int i = change.first; i < change.newEnd; ++i)
        insertRowView(i, rows[size_t(i)]);
    m_rows = std::move(rows);
    // The form row's text is refreshed on every call, even when no row changed.
    showFormRowText();
    if (!sameForm)
        return;
    if (currentId >= 0 && !change.isEmpty()) {
        const auto at = std::find_if(m_rows.begin(), m_rows.end(), [currentId](const FormContentRow& r) {
            return r.widgetId == currentId;
        });
        // A row that went is followed by its neighbour, as the list picks it.
        const int row = int(at - m_rows.begin());
        if (at != m_rows.end() && row != m_list->currentRow())
            m_list->setCurrentRow(row);
    }
    // The scroll offset is restored last, after the inserts and the current-row change that may
    // have moved it.
    m_list->verticalScrollBar()->setValue(scrolled);
}

void FormContentList::insertRowView(int index, const FormContentRow& row)
{
    auto* item = new QListWidgetItem;
    m_list->insertItem(index, item);
    RowView shown;
    QWidget* view =
        row.widgetId == 0 ? shown.text = makeFormRow() : makeWidgetRow(row, shown.text, shown.box);
    if (row.widgetId == 0)
        item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
    // m_rowViews must stay aligned index for index with the list items; rowText on the next line
    // already relies on it.
    m_rowViews.insert(m_rowViews.begin() + index, shown);
    item->setData(Qt::AccessibleTextRole, rowText(index));
    item->setSizeHint(view->sizeHint());
    m_list->setItemWidget(item, view);
}

void FormContentList::removeRowView(int index)
{
    QListWidgetItem* item = m_list->item(index);
    // The row's widget goes with it (later: its own handler may be below).
    m_list->removeItemWidget(item);
    delete item;
    m_rowViews.erase(m_rowViews.begin() + index);
}

QLabel* FormContentList::makeFormRow()
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("formRow"));
    label->setContentsMargins(6, 6, 6, 6);
    return label;
}

// The form row follows the form in front, which its own rows need not show.
void FormContentList::showFormRowText()
{
    if (m_rowViews.empty())
        return;
    QLabel* label = m_rowViews.front().text;
    const QString current =
        m_store.context().projectSession ? m_store.context().projectSession->currentFormName : QString();
    const QString text =
        current.isEmpty() ? QStringLiteral("No form is active") : QStringLiteral(" Form: ") + current;
    // When the text is unchanged it returns early, so the font and size hint are touched only when
    // the text changes.
    if (label->text() == text)
        return;
    label->setText(text);
    QFont font; // nothing set: all inherited
    if (!current.isEmpty()) {
        font.setPixelSize(16);
        font.setWeight(QFont::Bold);
    }
    label->setFont(font);
    // Item 0's accessible text and size hint follow the new label, since the bold font can change
    // its height.
    if (QListWidgetItem* item = m_list->item(0)) {
        item->setData(Qt::AccessibleTextRole, text);
        item->setSizeHint(label->sizeHint());
    }
}

QWidget* FormContentList::makeWidgetRow(const FormContentRow& row, QLabel*& label, PropertyCheckBox*& box)
{
    auto* view = new QWidget;
    view->setAccessibleName(widgetRowText(row.widgetId, row.name));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(4, 2, 4, 2);
    // The box is built with the form's name and the negated widget id, e.g. -7 for id 7.
    box = new PropertyCheckBox(false, {m_formName, -row.widgetId}, PropertyCheckBox::selectionName, m_store);
    layout->addWidget(box);
    auto* text = new ElidedLabel(widgetRowText(row.widgetId, row.name));
    text->setObjectName(QStringLiteral("row:%1").arg(row.widgetId));
    // The fixed width makes the elided label cut long names instead of widening the row.
    text->setFixedWidth(160);
    text->setStyleSheet(QStringLiteral("QLabel { border: 2px solid #9E9E9E; padding: 2px 4px; }"));
    layout->addWidget(text);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    layout->addWidget(divider);
    layout->addStretch(1);
    label = text;
    return view;
}

void FormContentList::followSelection(const DesignerState& state, bool rebuilt)
{
    const auto* band = std::get_if<SelectionChangedState>(&state);
    if (!band && !rebuilt)
        return;
    // Starts at 1 to skip the form row, and stops at the shorter of the two vectors.
    for (size_t i = 1; i < m_rows.size() && i < m_rowViews.size(); ++i) {
        PropertyCheckBox* box = m_rowViews[i].box;
        if (!box)
            continue;
        // While a selection state is being handled, its map decides, and an id missing from the
        // map unchecks the box.
        if (band) {
            const auto it = band->selection.find(m_rows[i].widgetId);
            box->setShown(it != band->selection.end() && it->second);
        } else if (const auto key = size_t(m_rows[i].key); key < m_layers.size()) {
            if (const auto layer = m_layers[key].layer())
                box->setShown(layer->selected());
        }
    }
}

QString FormContentList::rowText(int index) const
{
    if (index < 0 || index >= int(m_rowViews.size()))
        return {};
    QLabel* text = m_rowViews[size_t(index)].text;
    // Widget rows hold elided labels, so the full text is returned, not the part that fits on
    // screen.
    if (auto* elided = dynamic_cast<ElidedLabel*>(text))
        return elided->fullText();
    return text->text();
}

void FormContentList::followRename(const WidgetPropertyChangedState& state)
{
    if (state.propertyName != QLatin1String("widgetName") || state.formName != m_formName)
        return;
    for (size_t i = 1; i < m_rows.size(); ++i) {
        if (m_rows[i].widgetId != state.widgetId)
            continue;
        // The new name goes into m_rows too, so the next diff sees this row as unchanged instead
        // of remaking it.
        m_rows[i].name = state.value.text();
        if (auto* elided = dynamic_cast<ElidedLabel*>(m_rowViews[i].text))
            elided->setFullText(widgetRowText(m_rows[i].widgetId, m_rows[i].name));
        if (auto* item = m_list->item(int(i))) {
            item->setData(Qt::AccessibleTextRole, rowText(int(i)));
            if (QWidget* view = m_list->itemWidget(item))
                view->setAccessibleName(rowText(int(i)));
        }
    }
}

void FormContentList::tapRow(int index)
{
    if (index < 0 || index >= int(m_rows.size()))
        return;
    const int id = m_rows[size_t(index)].widgetId;
    // A widget row asks for that widget's properties; the form row asks for the form's, unless no
    // form has been shown yet.
    if (id != 0) {
        consoleLog(QStringLiteral("FormContentList %1 %2 is pressed").arg(m_formName).arg(id));
        m_store.add(ShowWidgetPropertiesEvent{m_formName, id});
        return;
    }
    if (!m_formName.isEmpty())
        m_store.add(ShowFormPropertiesEvent{m_formName});
}

void FormContentList::moveRow(int oldIndex, int newIndex)
{
    const auto form = m_store.context().form(m_formName);
    // The list's indices go to reorderFormLayer as they are; when it refuses (index 0, out of
    // range or no change), no event is sent.
    if (!form || !reorderFormLayer(form->widgets(), oldIndex, newIndex))
        return;
    // The rows are not redrawn here; only the event is added to the store.
    m_store.add(SelectedTabChangedEvent{});
}
