/*
 * Shows the selected widget's properties as a table of keys and editors, updated from each state
 * the store emits. render chooses between clearing the table, patching changed cells in place, and
 * remaking the whole grid. showList and discardGrid build and drop the grid, keeping the scroll
 * place and focus across a rebuild of the same widget's table. m_list is flat: entries 0 and 1 are
 * a header pair, with the widget id at 1, followed by keys at even and values at odd indexes.
 * m_cells holds one cell per entry. Pickers and dialogs are closures holding copies of the address
 * and store, so they stay usable after the panel rebuilds.
 */
#include "propertiespanel.h"

#include "designerstore.h"
#include "flatpropertylist.h"
#include "imagefilecheck.h"
#include "propertiespaneltext.h"
#include "propertycell.h"
#include "propertycheckbox.h"
#include "propertycolorbutton.h"
#include "propertyeditormenu.h"
#include "propertygridlayout.h"
#include "propertytextfield.h"
#include "rangedialog.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/icons.h"
#include "uikit/plaintooltip.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr char16_t dropDownGlyph = 0xE5C5;
const QColor grey(0xFF9E9E9E);

// Every text in the table uses 16-pixel type in the widget's own family.
QFont textFont(const QWidget* w)
{
    QFont f = w->font();
    f.setPixelSize(16);
    return f;
}

QLabel* greyLabel(const QString& text, const QFont& font)
{
    auto* label = new QLabel(text);
    // Plain text, so a value that holds markup shows exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, grey);
    label->setPalette(p);
    return label;
}

} // namespace

PropertiesPanel::PropertiesPanel(DesignerStore& store, MessageSink& messages, PropertyEditorSeams seams,
                                 QWidget* parent)
    : QWidget(parent), m_store(store), m_messages(messages), m_seams(std::move(seams))
{
    setObjectName(QStringLiteral("propertiesPanel"));
    setAccessibleName(QStringLiteral("Properties"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("propertyScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Hidden until a table is shown; clearTable hides it again.
    m_scroll->hide();
    layout->addWidget(m_scroll);
    store.subscribe(this, [this](const auto& state) { render(*state); });
}

void PropertiesPanel::render(const DesignerState& state)
{
    // Outside the form editor the table is cleared, whatever the state holds.
    if (m_store.context().currentEditor != WindowOfEditor::form) {
        clearTable();
        return;
    }
    // A tap, move or resize shows the same table again; an edit remakes it
    // whole, so that a refused value's field shows the kept one.
    if (auto shown = std::get_if<PropertiesShownState>(&state)) {
        // A shown state with the same keys only replaces the cells whose values differ; any other
        // difference remakes the grid.
        if (!refreshChangedCells(shown->properties, shown->widget, shown->formName))
            showList(shown->properties, shown->widget, shown->formName);
    } else if (auto changed = std::get_if<WidgetPropertyChangedState>(&state)) {
        showList(changed->properties, changed->widget, changed->formName);
        // Only an edit queues the later check against the record.
        followRecordLater();
    } else
        clearTable();
}

// The views take the same state after the list was made, and some write
// derived values into their record (clamped bounds, cut lists): once they
// all have, the table shows the record as it now is, unless a newer state
// has been shown meanwhile.
void PropertiesPanel::followRecordLater()
{
    // The queued call runs from the event loop, after the current emit has returned to every
    // subscriber.
    QMetaObject::invokeMethod(
        this,
        [this, shownAt = m_store.emitCount(), record = m_record] {
            // Skipped when the record was dropped or replaced, or when the store has emitted
            // since. For example, emitCount 7 at queueing and 8 now means a newer state already
            // has its own table.
            if (!record || record != m_record || m_store.emitCount() != shownAt)
                return;
            FlatPropertyList now = shownPropertyList(record->properties(), true);
            // Only a difference between the record's list and the shown one remakes the table.
            if (now != m_list)
                showList(now, record, m_formName);
        },
        Qt::QueuedConnection);
}

bool PropertiesPanel::refreshChangedCells(const FlatPropertyList& list, const WidgetRecordPtr& record,
                                          const QString& formName)
{
    // Patching needs the same grid, record, form, length and widget id. The keys are compared
    // next, at even indexes from 0.
    if (!m_grid || record != m_record || formName != m_formName || list.size() != m_list.size() ||
        widgetIdOf(list) != widgetIdOf(m_list))
        return false;
    for (size_t i = 0; i < list.size(); i += 2)
        if (list[i] != m_list[i])
            return false;
    // Taken before any cell changes, so focus and scroll can be put back if a replaced cell held
    // the focus.
    const PropertiesTablePlace place = PropertiesTablePlace::of(address(), m_record, *m_scroll, m_grid);
    // m_list takes the new list before any cell is built, because buildPropertyCell reads from it.
    const FlatPropertyList old = std::exchange(m_list, list);
    bool focusLost = false;
    // Only values are visited, at odd indexes from 3, since index 1 was already checked through
    // widgetIdOf. With 8 entries the loop visits 3, 5 and 7.
    for (size_t i = 3; i < list.size(); i += 2) {
        if (list[i] == old[i])
            continue;
        PropertyCell* stale = m_cells[i];
        // A new cell costs a walk of the window's whole focus chain, which on
        // a large form is long: a text field shows the new value itself.
        const QString key = list[i - 1].text();
        // Only text editors are patched in place. If the field is not found, or showHeldText does
        // not take the text, the cell is replaced like any other.
        if (describePropertyEditor(key).editorType == Chooser::textEditor)
            if (auto* field = stale->findChild<PropertyTextField*>(QStringLiteral("value:") + key);
                field && field->showHeldText(textEditorText(key, list[i])))
                continue;
        // Checked before the cell goes, while the focused widget is still inside it.
        if (stale->isAncestorOf(QApplication::focusWidget())) {
            // Dropped here, not moved on to the next control by the going.
            QApplication::focusWidget()->clearFocus();
            focusLost = true;
        }
        PropertyCell* cell = buildPropertyCell(int(i));
        // replaceWidget hands back the layout item that held the stale cell; that item is deleted
        // here, and the cell itself later.
        delete m_grid->layout()->replaceWidget(stale, cell);
        m_cells[i] = cell;
        // Later: its own handler may be on the stack below this state. Out of
        // the grid now, as a discarded grid is.
        stale->hide();
        stale->setParent(nullptr);
        stale->deleteLater();
    }
    // Focus and scroll are restored once, after all cells are in place.
    if (focusLost)
        place.restore(*m_scroll, *m_grid);
    // The shown table now matches the new list, so no rebuild is needed.
    return true;
}

void PropertiesPanel::clearTable()
{
    discardGrid();
    m_list.clear();
    m_scroll->hide();
}

void PropertiesPanel::discardGrid()
{
    if (!m_grid)
        return;
    // Remembered for showList, which uses it when a table comes back after being cleared.
    m_lastPlace = PropertiesTablePlace::of(address(), m_record, *m_scroll, m_grid);
    m_cells.clear();
    // Later: a cell's own handler may be on the stack below this state.
    QWidget* old = m_scroll->takeWidget();
    // Hidden now so the old grid vanishes at once, even though deleteLater frees it only from the
    // event loop.
    old->hide();
    old->deleteLater();
    // A null m_grid is what showList and refreshChangedCells test for when there is no table.
    m_grid = nullptr;
}

void PropertiesPanel::showList(const FlatPropertyList& list, const WidgetRecordPtr& record,
                               const QString& formName)
{
    // A table on screen gives the current place; with none, the place saved by discardGrid is
    // used.
    const bool rebuilt = m_grid != nullptr;
    PropertiesTablePlace place =
        rebuilt ? PropertiesTablePlace::of(address(), m_record, *m_scroll, m_grid) : m_lastPlace;
    // After the table was gone the focus went elsewhere; leave it there.
    if (!rebuilt)
        place.forgetFocus();
    // When the form and widget id match the place's, scroll and focus are restored after the
    // rebuild; a table of another widget restores nothing.
    const bool sameTable = place.isOf({formName, widgetIdOf(list)}, record);
    // Dropped here, not moved on to the next control of the window by the
    // old grid's going.
    if (sameTable && place.holdsFocus())
        QApplication::focusWidget()->clearFocus();
    discardGrid();
    // Set before the cells are built, since buildPropertyCell, address() and the editor closures
    // read m_list, m_formName and m_record.
    m_record = record;
    m_formName = formName;
    m_list = list;
    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("propertyGrid"));
    auto* grid = new PropertyGridLayout(2, m_grid);
    // Cells are added in list order, one per entry, so m_cells[i] is the cell of m_list[i].
    for (int i = 0; i < int(m_list.size()); ++i) {
        PropertyCell* cell = buildPropertyCell(i);
        m_cells.push_back(cell);
        grid->addWidget(cell);
    }
    m_scroll->setWidget(m_grid);
    m_scroll->show();
    if (sameTable)
        place.restore(*m_scroll, *m_grid);
}

PropertyCell* PropertiesPanel::cellAt(int index) const
{
    // Out of range, before any table, or after a clear, the result is null.
    return index >= 0 && index < int(m_cells.size()) ? m_cells[size_t(index)] : nullptr;
}

int PropertiesPanel::widgetIdOf(const FlatPropertyList& list)
{
    // A list without the id entry gives 0, and so does a non-number at index 1.
    if (list.size() < 2)
        return 0;
    // The int conversion cuts the fraction: 12.7 at index 1 gives 12.
    return int(list[1].toDouble().value_or(0));
}

WidgetAddress PropertiesPanel::address() const
{
    // Built from the shown list, so it changes only when m_list or m_formName does.
    return {m_formName, widgetIdOf(m_list)};
}

PropertyCell* PropertiesPanel::buildPropertyCell(int index)
{
    const PropertyValue& element = m_list[size_t(index)];
    // Indexes 0 and 1 become grey centred labels with no editor.
    if (index < 2) {
        auto* cell = new PropertyCell(false);
        auto* label = greyLabel(textForm(element), textFont(this));
        label->setAlignment(Qt::AlignCenter);
        cell->setContent(label, Qt::AlignCenter);
        return cell;
    }
    // Even indexes from 2 are keys.
    if (index % 2 == 0) {
        auto* cell = new PropertyCell(true);
        auto* key = new QLabel(element.text());
        key->setObjectName(QStringLiteral("key:") + element.text());
        key->setFont(textFont(this));
        key->setTextFormat(Qt::PlainText);
        // The column is narrower than many keys: the whole key on hover.
        key->setToolTip(plainToolTip(element.text()));
        key->setAccessibleName(element.text());
        cell->setContent(sideScrolling(key));
        return cell;
    }
    // Odd indexes are values, and the key before each picks its editor. Index 5 uses the key at 4.
    return valueCell(m_list[size_t(index - 1)].text(), element);
}

QWidget* PropertiesPanel::textValue(const QString& text, bool centred)
{
    auto* label = greyLabel(text, textFont(this));
    // Left-aligned text is wrapped by sideScrolling, so the caller gets a container rather than
    // the label.
    if (centred) {
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    return sideScrolling(label);
}

QWidget* PropertiesPanel::clickableValue(const QString& key, const QString& text,
                                         std::function<void()> onClick)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QStringLiteral("value:") + key);
    button->setAccessibleName(key + QStringLiteral(": ") + text);
    button->setToolTip(plainToolTip(text));
    button->setFlat(true);
    button->setFont(textFont(this));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #9E9E9E; text-align: left; border: none; "
                                         "padding: 0 2px; } QPushButton:focus { color: #2196F3; }"));
    // Connected with the button as context, so the action is dropped together with the button.
    if (onClick)
        connect(button, &QPushButton::clicked, button, std::move(onClick));
    return sideScrolling(button);
}

PropertyCell* PropertiesPanel::valueCell(const QString& key, const PropertyValue& value)
{
    const PropertyEditorDescriptor d = describePropertyEditor(key);
    auto* cell = new PropertyCell(true);
    // Taken once, from the table being built, so every editor in this cell sends to this widget
    // even after the panel shows another.
    const WidgetAddress target = address();
    switch (d.editorType) {
    case Chooser::textEditor:
        cell->setContent(
            new PropertyTextField(textEditorText(key, value), d.isDigital, target, key, m_store, m_messages));
        break;
    case Chooser::checkBox:
        // A value that is not a bool shows unchecked.
        cell->setContent(new PropertyCheckBox(value.is<bool>() && *value.get<bool>(), target, key, m_store));
        break;
    case Chooser::colorPicker:
        cell->setContent(new PropertyColorButton(value, target, key, m_store, m_seams.colors.get()));
        break;
    case Chooser::imagePicker:
        cell->setContent(clickableValue(key, textForm(value), imagePicker(key, d.isAnimated)));
        break;
    case Chooser::popupPicker:
        cell->setContent(popupPicker(key, value));
        break;
    case Chooser::popUpContainerBindingDialog:
        cell->setContent(clickableValue(key, popUpContainerText(value), dialogOpener(key, d, value)));
        break;
    case Chooser::openFormDialog:
        cell->setContent(clickableValue(key, textForm(value), dialogOpener(key, d, value)));
        break;
    case Chooser::channelBindingDialog:
    case Chooser::aliasedChannelBindingDialog:
        cell->setContent(clickableValue(key, textForm(value), bindingOpener(key, d.editorType)));
        // Only the channel bindings get a Reset menu, opened by the cell's secondary press.
        addResetMenu(cell, key);
        break;
    case Chooser::pagesFormNamesDialog:
    case Chooser::dynamicImagesDialog:
    case Chooser::dynamicTextDialog:
    case Chooser::rangeDialog:
    case Chooser::journalChannelsSelectingDialog:
        cell->setContent(clickableValue(key, textForm(value), listOpener(key, d.editorType, value)));
        break;
    case Chooser::uneditableText: {
        // The cast holds because textValue with centred set returns the label itself.
        auto* label = static_cast<QLabel*>(textValue(textForm(value), true));
        label->setObjectName(QStringLiteral("value:") + key);
        cell->setContent(label, Qt::AlignCenter);
        break;
    }
    }
    return cell;
}

QWidget* PropertiesPanel::popupPicker(const QString& key, const PropertyValue& value)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("menuButton:") + key);
    button->setIcon(glyphIcon(dropDownGlyph, Qt::white));
    button->setAccessibleName(key);
    button->setToolTip(plainToolTip(key));
    button->setAutoRaise(true);
    layout->addWidget(button);
    auto* text = textValue(textForm(value));
    text->setObjectName(QStringLiteral("value:") + key);
    layout->addWidget(text, 1);

    // The handler captures copies rather than this, so it never reaches back into a panel that may
    // have rebuilt.
    DesignerStore* store = &m_store;
    const WidgetAddress target = address();
    connect(button, &QToolButton::clicked, button, [button, key, store, target] {
        // A new menu is made for each click, parented to the button and deleted when it closes, so
        // repeated clicks do not pile up menus.
        auto* menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("menu:") + key);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 24px; }"));
        for (const auto& item : popupPickerItems(key)) {
            QAction* action = menu->addAction(item.label);
            const PropertyEdits edits = item.edits;
            // Each action carries its own copy of its item's edits and sends them to the captured
            // address.
            QObject::connect(action, &QAction::triggered, store,
                             [store, target, edits] { sendPropertyEdits(*store, target, edits); });
        }
        // Not exec(): the panel may rebuild while the menu is open.
        menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    });
    return row;
}

void PropertiesPanel::addResetMenu(PropertyCell* cell, const QString& key)
{
    DesignerStore* store = &m_store;
    const WidgetAddress target = address();
    // The menu is parented to the cell, so it goes with the cell when the table is rebuilt.
    connect(cell, &PropertyCell::secondaryPressed, cell, [cell, key, store, target] {
        auto* menu = new QMenu(cell);
        menu->setObjectName(QStringLiteral("resetMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* reset = menu->addAction(QStringLiteral("Reset"));
        QObject::connect(reset, &QAction::triggered, store, [store, key, target] {
            // Reset stores the text none as the property's value.
            store->add(SetWidgetPropertyEvent{key, QStringLiteral("none"), target});
        });
        menu->popup(cell->mapToGlobal(cell->rect().bottomLeft()));
    });
}

std::function<void()> PropertiesPanel::imagePicker(const QString& key, bool animated)
{
    // Captured by value: the picker's own loop may rebuild the panel.
    DesignerStore* store = &m_store;
    auto files = m_seams.imageFiles;
    const WidgetAddress target = address();
    // Becomes null once the panel is deleted, and the picker then opens with no parent.
    QPointer<QWidget> owner(this);
    MessageSink* messages = &m_messages;
    return [store, files, key, animated, target, owner, messages] {
        // With no image-file seam set, the click does nothing.
        if (!files)
            return;
        const QStringList extensions =
            animated ? QStringList{QStringLiteral("gif")}
                     : QStringList{QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png")};
        const auto path = files->pickImageFile(extensions, owner ? owner->window() : nullptr);
        // A cancelled or empty pick changes nothing.
        if (!path || path->isEmpty())
            return;
        // A file of another type is refused with a message and not stored.
        if (!isImageFileOf(*path, extensions)) {
            messages->showMessage(imageFileRefusal(*path, extensions));
            return;
        }
        const QFileInfo info(*path);
        consoleLog(info.fileName());
        // The full path is stored, while only the file name is logged.
        store->add(SetWidgetPropertyEvent{key, *path, target});
    };
}

std::function<void()> PropertiesPanel::dialogOpener(const QString& key, const PropertyEditorDescriptor& d,
                                                    const PropertyValue& value)
{
    DesignerStore* store = &m_store;
    auto dialogs = m_seams.dialogs;
    const WidgetAddress target = address();
    QPointer<QWidget> owner(this);
    // The container binding stores the picked id as a number; the other dialogs store one or more
    // form names.
    if (d.editorType == Chooser::popUpContainerBindingDialog) {
        return [store, dialogs, key, target, owner] {
            if (!dialogs)
                return;
            const auto picked = dialogs->pickPopUpContainer(store->context().form(target.formName),
                                                            owner ? owner->window() : nullptr);
            if (!picked)
                return;
            consoleLog(QStringLiteral("newValue-> %1").arg(*picked));
            store->add(SetWidgetPropertyEvent{key, qint64(*picked), target});
        };
    }
    const QString callType = d.callType;
    QStringList preChecked;
    // Only a popUp call pre-checks the names already in the list. Any other call, or a value that
    // is no list, starts with nothing checked.
    if (auto list = value.get<SharedList>(); list && *list && callType == QLatin1String("popUp"))
        for (const auto& item : **list)
            preChecked << item.text();
    return [store, dialogs, key, target, owner, callType, preChecked] {
        if (!dialogs)
            return;
        const FormPick result = dialogs->pickForms(callType, preChecked, owner ? owner->window() : nullptr);
        // One non-empty name is stored as text, and a non-empty list as a new text list. An empty
        // result of either kind stores nothing.
        if (auto name = std::get_if<QString>(&result); name && !name->isEmpty()) {
            consoleLog(QStringLiteral("newValue-> ") + *name);
            store->add(SetWidgetPropertyEvent{key, *name, target});
        } else if (auto names = std::get_if<QStringList>(&result); names && !names->isEmpty()) {
            const SharedList list = makeTextList(*names);
            consoleLog(QStringLiteral("newValue-> ") + textForm(list));
            store->add(SetWidgetPropertyEvent{key, list, target});
        }
    };
}

std::function<void()> PropertiesPanel::bindingOpener(const QString& key, Chooser editor)
{
    DesignerStore* store = &m_store;
    MessageSink* messages = &m_messages;
    auto dialogs = m_seams.dialogs;
    const WidgetAddress target = address();
    const WidgetRecordPtr widget = m_record;
    QPointer<QWidget> owner(this);
    const bool aliased = editor == Chooser::aliasedChannelBindingDialog;
    return [store, messages, dialogs, key, target, widget, owner, aliased] {
        if (!dialogs)
            return;
        QWidget* parent = owner ? owner->window() : nullptr;
        const auto picked = aliased ? dialogs->pickAliasedChannel(widget, parent)
                                    : dialogs->pickChannelBinding(widget, parent);
        // A cancelled or empty pick changes nothing.
        if (!picked || picked->isEmpty())
            return;
        // An aliased channel is bound through the aliased binding only.
        if (!aliased && picked->contains(QLatin1Char('~'))) {
            messages->showMessage(QStringLiteral("Channels with alias cant be binded here!"));
            return;
        }
        store->add(SetWidgetPropertyEvent{key, *picked, target});
    };
}

std::function<void()> PropertiesPanel::listOpener(const QString& key, Chooser editor,
                                                  const PropertyValue& value)
{
    auto dialogs = m_seams.dialogs;
    MessageSink* messages = &m_messages;
    QPointer<QWidget> owner(this);
    // The list the widget holds, edited in place; a value that is no list
    // (a hand-edited file) starts an empty one, which "Close" then stores.
    const SharedList* held = value.get<SharedList>();
    // The ask is fixed now, with this widget's address, key, list and record, so the dialog still
    // edits this widget if the panel rebuilds first.
    ListDialogAsk ask{editor, address(), key, held && *held ? *held : makeList(), m_record};
    return [dialogs, messages, owner, ask] {
        if (!dialogs)
            return;
        QWidget* parent = owner ? owner->window() : nullptr;
        // The pages list opens its own editor and skips the range check.
        if (ask.editor == Chooser::pagesFormNamesDialog) {
            dialogs->editPagesList(ask.target, ask.list, parent);
            return;
        }
        if (ask.editor == Chooser::rangeDialog) {
            // A list the range dialog refuses is reported, and no dialog opens.
            if (const auto refusal = RangeDialog::refusalFor(ask.list)) {
                messages->showMessage(*refusal);
                return;
            }
        }
        dialogs->editList(ask, parent);
    };
}
