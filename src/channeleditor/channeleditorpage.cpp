/*
 * Builds the channel editor page: a tree of channels beside a sheet of property rows, with two
 * grey status lines below. The page subscribes to ChannelTreeStore, and each state goes through
 * onState. onState updates what the page remembers (followTree, then takeState), rebuilds the
 * sheet's grid from m_properties, refreshes the lines and the tree, and sizes the sheet. The
 * editors write into the edited record or the shown connection node and then add a TreeEditedEvent
 * to the store, and the store's answering state rebuilds the sheet. Focus is carried across that
 * rebuild by each editor's "sheetKey" property.
 */
#include "channeleditorpage.h"

#include "channelpanes.h"
#include "channelpropertyfield.h"
#include "channels/channelhelptexts.h"
#include "channels/channelpropertycommit.h"
#include "channels/channeltreesearch.h"
#include "channeltreemodel.h"
#include "channeltreeview.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/elidedbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Style shared by the menu captions, the journal combo box and the sound button.
const QString blueText = QStringLiteral("color: #0D47A1; font-size: 16px; font-weight: 600;");
// Opaque grey in ARGB form, used as the sheet's window colour.
constexpr QRgb sheetGrey = 0xFFBDBDBD;

// Returns null unless the variant currently holds S, so callers can test for a state and read it
// in one step.
template <class S> const S* stateAs(const ChannelTreeState& state)
{
    return std::get_if<S>(&state);
}

QString optionalNumber(const std::optional<qint64>& value)
{
    // An absent number is shown as 0.
    return QString::number(value.value_or(0));
}

QString realText(double value)
{
    return doubleText(value);
}

// Modbus regions paired with the numbers stored in a channel's type. Coils (1) and discretes (2)
// are the ones buildChannelEditor treats as bit regions.
const QList<std::pair<QString, qint64>>& regions()
{
    static const QList<std::pair<QString, qint64>> items = {
        {"coils", 1}, {"discretes", 2}, {"holdings", 3}, {"inputs", 4}};
    return items;
}

const QList<std::pair<QString, qint64>>& displayModes()
{
    static const QList<std::pair<QString, qint64>> items = {
        {"Uint16", 1}, {"Int16", 2}, {"Uint32", 3}, {"Int32", 4}, {"float32", 5}};
    return items;
}

// Returns the name paired with value. An absent value, or a number not in the list, gets the
// fallback text.
QString nameOf(const QList<std::pair<QString, qint64>>& items, const std::optional<qint64>& value)
{
    for (const auto& [name, number] : items) {
        if (value == number)
            return name;
    }
    return QStringLiteral("not difined");
}

// A menu button followed by "<caption><current name> ".
QWidget* menuEditor(const QString& key, const QString& caption, const QString& current,
                    const QList<std::pair<QString, qint64>>& items, std::function<void(qint64)> choose)
{
    // The caller owns the returned box; the button, its menu and the label are children of the
    // box.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton(box);
    button->setObjectName(QStringLiteral("menu:") + key);
    button->setText(QStringLiteral("..."));
    button->setToolTip(key);
    button->setAccessibleName(key);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // Each action captures its own number by value, so choosing it calls choose with that number.
    // Because box is the context object, the connection ends when the row is deleted.
    for (const auto& [name, number] : items) {
        const qint64 value = number;
        menu->addAction(name, box, [choose, value] { choose(value); });
    }
    button->setMenu(menu);
    row->addWidget(button);
    // Only the current name is HTML-escaped, because the label renders rich text; the caption is
    // inserted as it is.
    auto* label = new QLabel(QStringLiteral("<i>%1</i>%2 ").arg(caption, current.toHtmlEscaped()), box);
    label->setObjectName(QStringLiteral("caption:") + key);
    label->setStyleSheet(blueText);
    // On a narrow sheet the name goes to a second line instead of past the edge.
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return box;
}

} // namespace

// Maps a mode to its key text. Connection, and any value the switch does not list, falls through
// to the last return.
QString channelEditorModeText(ChannelEditorMode mode)
{
    switch (mode) {
    case ChannelEditorMode::Channel:
        return QStringLiteral("channelEditorState");
    case ChannelEditorMode::Constant:
        return QStringLiteral("constantChannelEditorState");
    case ChannelEditorMode::Connection:
        break;
    }
    return QStringLiteral("connectionlEditorState");
}

ChannelEditorPage::ChannelEditorPage(ChannelTreeStore& store, ChannelEditorValues& values,
                                     MessageSink& messages, QWidget* parent)
    : QWidget(parent), m_store(store), m_values(values), m_messages(messages)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);

    // The model asks for the root through this callback each time, so it follows m_values instead
    // of holding a root of its own.
    m_model = new ChannelTreeModel([this] { return m_values.root(); }, this);
    m_tree = new ChannelTreeView(m_model, m_body);
    // Taps while the page rebuilds are the page's own doing.
    connect(m_tree, &ChannelTreeView::nodeTapped, this, [this](const ChannelTreeNodePtr& node) {
        if (!m_refreshing)
            tapNode(node);
    });
    connect(m_tree, &ChannelTreeView::nodeMenuItemChosen, this, &ChannelEditorPage::runNodeMenuItem);
    // Menu items that need a folder name ask through this callback; askFolderName is given
    // m_messages to report through.
    m_askName = [this](ChannelTreeNode& node, bool checkConstants) {
        return askFolderName(this, node, checkConstants, m_messages);
    };

    m_sheet = new QWidget(m_body);
    m_sheet->setObjectName(QStringLiteral("channelSheet"));
    // The sheet's grey reaches under the table, so the black captions never
    // stand on the theme's near-black.
    QPalette sheetColours = m_sheet->palette();
    sheetColours.setColor(QPalette::Window, QColor(sheetGrey));
    sheetColours.setColor(QPalette::WindowText, Qt::black);
    m_sheet->setPalette(sheetColours);
    m_sheet->setAutoFillBackground(true);
    auto* sheetColumn = new QVBoxLayout(m_sheet);
    sheetColumn->setContentsMargins(0, 10, 0, 0);
    m_header = new QLabel(m_sheet);
    m_header->setObjectName(QStringLiteral("sheetHeader"));
    m_header->setStyleSheet(QStringLiteral("color: black; font-size: 18px; padding-left: 8px;"));
    sheetColumn->addWidget(m_header);
    m_tableBox = new QScrollArea(m_sheet);
    m_tableBox->setObjectName(QStringLiteral("sheetTableBox"));
    m_tableBox->setFrameShape(QFrame::NoFrame);
    m_tableBox->setWidgetResizable(true);
    // The editors share the width beside the captions; a sideways scroll
    // would hide the captions.
    m_tableBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableBox->viewport()->setAutoFillBackground(false);
    // Its fields take the focus; the box itself would be a stop that shows nothing.
    m_tableBox->setFocusPolicy(Qt::NoFocus);
    m_table = new QWidget;
    m_table->setObjectName(QStringLiteral("sheetTable"));
    m_table->setAutoFillBackground(false);
    auto* tableColumn = new QVBoxLayout(m_table);
    tableColumn->setContentsMargins(8, 8, 8, 8);
    m_grid = new QGridLayout;
    // Column 1 holds the editors and takes all the spare width; column 0 holds the captions.
    m_grid->setColumnStretch(1, 1);
    tableColumn->addLayout(m_grid);
    // Spare height stays below the rows, never between a caption and its field.
    tableColumn->addStretch(1);
    m_tableBox->setWidget(m_table);
    // The table takes the sheet's height up to its own limit; the rest stays below it.
    sheetColumn->addWidget(m_tableBox, 1);
    sheetColumn->addStretch(0);
    m_panes = new ChannelPanes(m_tree, m_sheet, m_body);
    column->addWidget(m_panes, 1);
    column->addSpacing(10);

    m_selectionLine = new QLabel(m_body);
    m_bufferLine = new QLabel(m_body);
    for (auto* line : {m_selectionLine, m_bufferLine}) {
        line->setStyleSheet(QStringLiteral("color: grey;"));
        column->addWidget(line);
    }
    column->addSpacing(10);
    // A default size that stays until the window or setScreenSize gives a real one.
    applyScreenSize(QSize(800, 700));

    // Every state the store publishes is handled by onState.
    m_store.subscribe(this, [this](const ChannelTreeStore::StatePtr& state) { onState(*state); });
}

void ChannelEditorPage::setScreenSize(const QSize& size)
{
    // Once a size has been set here, resize events stop replacing it with the window's size.
    m_screenSizeSet = true;
    applyScreenSize(size);
}

void ChannelEditorPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_screenSizeSet)
        applyScreenSize(window()->size());
}

void ChannelEditorPage::applyScreenSize(const QSize& size)
{
    m_panes->setScreenSize(size);
    // The table may grow to the screen height less 250 px, but never below 50. For example, a 700
    // px screen gives 450 and a 280 px screen gives 50.
    m_tableBox->setMaximumHeight(std::max(50, size.height() - 250));
}

QString ChannelEditorPage::headerText() const
{
    return m_header->text();
}

bool ChannelEditorPage::sheetShown() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the page itself is not
    // on screen.
    return !m_header->isHidden();
}

// Reads the captions in grid row order, skipping rows whose column 0 is empty or is not a label.
QStringList ChannelEditorPage::rowKeys() const
{
    QStringList keys;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        auto* item = m_grid->itemAtPosition(row, 0);
        if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr)
            keys << label->text();
    }
    return keys;
}

// Returns the editor of the first row whose caption equals key. It returns null when no row
// matches or when the matching row has no editor.
QWidget* ChannelEditorPage::editorOf(const QString& key) const
{
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        auto* keyItem = m_grid->itemAtPosition(row, 0);
        auto* label = keyItem ? qobject_cast<QLabel*>(keyItem->widget()) : nullptr;
        if (!label || label->text() != key)
            continue;
        auto* editorItem = m_grid->itemAtPosition(row, 1);
        return editorItem ? editorItem->widget() : nullptr;
    }
    return nullptr;
}

QString ChannelEditorPage::selectionLine() const
{
    return m_selectionLine->text();
}

QString ChannelEditorPage::bufferLine() const
{
    return m_bufferLine->text();
}

void ChannelEditorPage::tapNode(const ChannelTreeNodePtr& node)
{
    tapChannelNode(m_store, m_values, node);
}

void ChannelEditorPage::onState(const ChannelTreeState& state)
{
    // followTree runs before takeState. A changed root or a removed node therefore clears the
    // remembered sheet first, and the new state can then fill it again.
    followTree();
    takeState(state);
    const bool project = m_values.root() != nullptr;
    // Without a project root the sheet has no rows, and the whole body is hidden.
    if (!project)
        m_properties.clear();
    m_body->setVisible(project);
    // Nothing was selected yet at the initial state.
    const bool sheet = !stateAs<FolderSelectedState>(state) && !stateAs<NodeDeletedState>(state) &&
                       !stateAs<ChannelTreeInitialState>(state) && !m_properties.empty();
    // The key of the row that held focus before the rebuild, or nothing if focus lay outside the
    // table.
    auto focused = focusedRowKey();
    // A row without an editor in the last rebuild (a connection's between its
    // commit's two states) takes the focus back as soon as it has one again.
    if (!focused && QApplication::focusWidget() == m_sheet)
        focused = m_parkedFocusKey;
    m_parkedFocusKey.reset();
    // While this is set, the nodeTapped handler ignores taps that the tree emits during the
    // refresh.
    m_refreshing = true;
    if (focused) // Parked on the sheet while the old editors go, so it never leaves the page.
        m_sheet->setFocus();
    m_header->setText(m_headerText);
    m_header->setVisible(sheet);
    m_tableBox->setVisible(sheet);
    rebuildTable();
    refreshLines();
    refreshTree(state);
    fitSheet();
    // If the focused row has no focusable editor after the rebuild, its key is parked and tried
    // again at the next state.
    if (focused && sheet && !focusRow(*focused))
        m_parkedFocusKey = focused;
    m_refreshing = false;
}

void ChannelEditorPage::followTree()
{
    const auto root = m_values.root();
    // A different root clears the buffered node, the tree's current item and the sheet. Nothing
    // else needs checking after that, since everything has been forgotten.
    if (root != m_shownRoot) {
        m_shownRoot = root;
        m_bufferedNode.reset();
        m_tree->forgetCurrent();
        forgetSheet();
        return;
    }
    // The sheet's node is no longer in the tree, so its sheet is forgotten too.
    if (m_sheetNode && !treeContains(root, m_sheetNode.get()))
        forgetSheet();
    // The buffer line names the copy only until it is pasted.
    if (m_bufferedNode != m_values.copyBuffer)
        m_bufferedNode.reset();
}

void ChannelEditorPage::forgetSheet()
{
    m_properties.clear();
    m_editedRecord.reset();
    m_selectedParent.reset();
    m_sheetNode.reset();
    m_headerText.clear();
}

std::optional<QString> ChannelEditorPage::focusedRowKey() const
{
    // Walks up from the focused widget until it reaches the table. The first widget inside the
    // table that carries a "sheetKey" names the row.
    for (QWidget* w = QApplication::focusWidget(); w && w != m_table; w = w->parentWidget()) {
        const QVariant key = w->property("sheetKey");
        if (key.isValid() && m_table->isAncestorOf(w))
            return key.toString();
    }
    return std::nullopt;
}

bool ChannelEditorPage::focusRow(const QString& key)
{
    QWidget* editor = editorOf(key);
    if (!editor)
        return false;
    // An editor that takes no focus itself, such as a menu row or the box around the combo box,
    // passes focus to its first child that does.
    if (editor->focusPolicy() == Qt::NoFocus) {
        const auto children = editor->findChildren<QWidget*>();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [](QWidget* w) { return w->focusPolicy() != Qt::NoFocus; });
        editor = found == children.end() ? nullptr : *found;
    }
    if (editor)
        editor->setFocus(Qt::OtherFocusReason);
    return editor != nullptr;
}

void ChannelEditorPage::takeState(const ChannelTreeState& state)
{
    // A channel selection fills the sheet from that channel; a record of the Constant kind gets
    // the constant editors.
    if (const auto* s = stateAs<ChannelSelectedState>(state)) {
        m_properties = s->properties;
        m_editedRecord = s->channel;
        m_mode = s->channel && s->channel->kind() == ChannelKind::Constant ? ChannelEditorMode::Constant
                                                                           : ChannelEditorMode::Channel;
        m_headerText = QStringLiteral("Channel properties");
        m_selectedParent = s->parent;
        m_sheetNode = s->node;
    } else if (const auto* s = stateAs<ConnectionSelectedState>(state)) {
        m_properties = s->properties;
        m_headerText = QStringLiteral("Connection properties");
        m_mode = ChannelEditorMode::Connection;
        m_sheetNode = s->node;
    } else if (const auto* s = stateAs<ChannelCopiedState>(state)) {
        m_bufferedNode = s->node;
    } else if (stateAs<TreeEditedState>(state)) {
        m_headerText.clear();
    } else if (const auto* s = stateAs<NodeInsertedState>(state); s && s->node) {
        // The sheet of what was selected before would stand beside the new
        // node; the sheet shows that node once it is selected, else nothing.
        forgetSheet();
    }
}

void ChannelEditorPage::rebuildTable()
{
    // The old widgets are hidden at once so they stop painting. deleteLater keeps each one alive
    // until control returns to the event loop, so a widget whose signal is still being handled is
    // not destroyed under it.
    while (auto* item = m_grid->takeAt(0)) {
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    int row = 0;
    // One row per property, in m_properties order. A key for which no editor is built gets its
    // caption only.
    for (const auto& [key, value] : m_properties) {
        auto* label = new QLabel(key, m_table);
        label->setStyleSheet(QStringLiteral("color: black; font-size: 18px; padding-left: 8px;"));
        label->setToolTip(channelPropertyHelp(key));
        label->setAccessibleName(key);
        m_grid->addWidget(label, row, 0, Qt::AlignVCenter);
        label->show();
        if (auto* editor = buildPropertyEditor(key)) {
            editor->setParent(m_table);
            // This key lets focusedRowKey and focusRow map a focused widget back to its row.
            editor->setProperty("sheetKey", key);
            m_grid->addWidget(editor, row, 1, Qt::AlignVCenter);
            editor->show();
        }
        ++row;
    }
    chainSheetAfterTree();
}

void ChannelEditorPage::chainSheetAfterTree()
{
    // Fields made afresh would follow everything made before them (the
    // toolbar among it): Tab goes from the tree to the fields, in row order.
    QWidget* previous = m_tree;
    // Stops that take no Tab focus, or that live in another window, are skipped and do not become
    // the previous stop.
    const auto chain = [&previous](QWidget* stop) {
        // A combo box's list is a window of its own, with its own chain.
        if (!(stop->focusPolicy() & Qt::TabFocus) || stop->window() != previous->window())
            return;
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    };
    for (const QString& key : rowKeys()) {
        QWidget* editor = editorOf(key);
        if (!editor)
            continue;
        chain(editor);
        // An editor's inner widgets follow the editor itself, so the parts of a composite row are
        // reached in turn.
        for (QWidget* inner : editor->findChildren<QWidget*>())
            chain(inner);
    }
}

void ChannelEditorPage::fitSheet()
{
    // The rows' least width, beside the vertical scroll bar they may need.
    // New rows are shown (and styled) by now, so the layout counts them.
    m_table->layout()->activate();
    const int scrollBar = m_tableBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tableBox);
    // For example, a table minimum width of 300 and a 15 px scroll bar ask the panes for 315.
    m_panes->setSheetNeeds(m_table->minimumSizeHint().width() + scrollBar);
}

void ChannelEditorPage::refreshLines()
{
    const auto& current = m_values.currentChannelNode;
    QString line =
        QStringLiteral("selected object is ") +
        (current && current->channel ? current->channel->name : QStringLiteral("no channel selected"));
    line += QStringLiteral("   parentOfSelected ");
    // The parent folder and connection names appear only when the remembered parent has them;
    // otherwise their captions stand alone.
    if (m_selectedParent && m_selectedParent->folderName)
        line += QStringLiteral("folder ") + *m_selectedParent->folderName;
    line += QStringLiteral("   connection ");
    if (m_selectedParent && m_selectedParent->connectionName)
        line += *m_selectedParent->connectionName;
    m_selectionLine->setText(line);
    m_bufferLine->setText(QStringLiteral("Object in buffer is ") + (m_bufferedNode && m_bufferedNode->channel
                                                                        ? m_bufferedNode->channel->name
                                                                        : QStringLiteral("none")));
}

void ChannelEditorPage::refreshTree(const ChannelTreeState& state)
{
    m_tree->refresh(state, m_values.highlightedChannelKey, false);
}

QWidget* ChannelEditorPage::buildPropertyEditor(const QString& key)
{
    // Connection mode, or a state with no edited record, gets the connection editors.
    // buildConnectionEditor returns null unless the sheet's node is a connection.
    if (m_mode == ChannelEditorMode::Connection || !m_editedRecord)
        return buildConnectionEditor(key);
    if (m_mode == ChannelEditorMode::Constant) {
        // constant is null for a record that is not a ConstantChannel. In that case the textValue
        // row falls back to a plain label.
        const auto* constant = dynamic_cast<const ConstantChannel*>(m_editedRecord.get());
        if (key == QLatin1String("channelName"))
            return channelField(key, m_editedRecord->name);
        if (key == QLatin1String("alias"))
            return channelField(key, m_editedRecord->alias);
        if (key == QLatin1String("textValue") && constant)
            return channelField(key, constant->textValue);
        return plainValue(key);
    }
    return buildChannelEditor(key);
}

QWidget* ChannelEditorPage::buildChannelEditor(const QString& key)
{
    const ChannelRecord& r = *m_editedRecord;
    // Coils and discretes (type 1 or 2 in regions) get no read or write formula editor; those rows
    // keep only their caption.
    const bool bitRegion = r.type == 1 || r.type == 2;
    if (key == QLatin1String("channelName"))
        return channelField(key, r.name);
    if (key == QLatin1String("alias"))
        return channelField(key, r.alias);
    if (key == QLatin1String("period"))
        return channelField(key, optionalNumber(r.period));
    if (key == QLatin1String("address")) {
        const auto* modbus = dynamic_cast<const ModbusChannel*>(&r);
        // Only a Modbus channel gets an address field; any other channel shows the caption alone.
        return modbus ? channelField(key, optionalNumber(modbus->address)) : nullptr;
    }
    if (key == QLatin1String("type"))
        return regionMenu();
    if (key == QLatin1String("fractionSize"))
        return channelField(key, optionalNumber(r.fractionSize));
    if (key == QLatin1String("displayMode"))
        return displayModeMenu();
    if (key == QLatin1String("readFormula"))
        return bitRegion ? nullptr : channelField(key, r.readFormula.value_or(QString()));
    if (key == QLatin1String("writeFormula"))
        return bitRegion ? nullptr : channelField(key, r.writeFormula.value_or(QString()));
    if (key == QLatin1String("journalDelta"))
        return channelField(key, r.journalDelta ? realText(*r.journalDelta) : QStringLiteral("0.0"));
    if (key == QLatin1String("journalTimeout"))
        return journalDropDown();
    if (key == QLatin1String("dangerFormula"))
        return channelField(key, r.dangerFormula.value_or(QString()));
    if (key == QLatin1String("checkDangerPeriod"))
        return channelField(key, optionalNumber(r.checkDangerPeriod));
    if (key == QLatin1String("dangerSoundPause"))
        return channelField(key, optionalNumber(r.dangerSoundPause));
    if (key == QLatin1String("dangerSound"))
        return soundButton();
    return plainValue(key);
}

ChannelTreeNodePtr ChannelEditorPage::shownConnection() const
{
    // Returns null unless the sheet's node is a connection node.
    return m_sheetNode && m_sheetNode->nodeType == NodeType::Connection ? m_sheetNode : nullptr;
}

QWidget* ChannelEditorPage::buildConnectionEditor(const QString& key)
{
    // The fields stay through the states that follow the selection (an
    // edit, a save, a copy), as a channel's do.
    const auto connection = shownConnection();
    if (!connection)
        return nullptr;
    const ChannelTreeNode& node = *connection;
    auto commit = [this](const QString& k, const QString& text) { commitConnection(k, text); };
    QString text;
    if (key == QLatin1String("connectionName"))
        text = node.connectionName.value_or(QStringLiteral("noname"));
    else if (key == QLatin1String("connectionIp"))
        text = node.connectionIP.value_or(QStringLiteral("0.0.0.0"));
    else if (key == QLatin1String("connectionPort"))
        text = QString::number(node.connectionPort.value_or(502));
    else if (key == QLatin1String("reconnectPause"))
        text = node.reconnectPause ? QString::number(*node.reconnectPause) : QString();
    else
        return nullptr;
    return new ChannelPropertyField(key, text, commit);
}

QWidget* ChannelEditorPage::channelField(const QString& key, const QString& text)
{
    return new ChannelPropertyField(key, text,
                                    [this](const QString& k, const QString& t) { commitChannel(k, t); });
}

QWidget* ChannelEditorPage::plainValue(const QString& key)
{
    // A property without an editor of its own is shown as a label. A value of any kind not tested
    // here leaves the label empty.
    const PropertyValue value = m_properties.value(key);
    QString text;
    if (const auto* s = std::get_if<QString>(&value.v))
        text = *s;
    else if (const auto* i = std::get_if<qint64>(&value.v))
        text = QString::number(*i);
    else if (const auto* d = std::get_if<double>(&value.v))
        text = realText(*d);
    else if (std::holds_alternative<Null>(value.v))
        text = QStringLiteral("null");
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("value:") + key);
    return label;
}

QWidget* ChannelEditorPage::regionMenu()
{
    // Only a ModbusChannel shows its region name. For any other record, choosing a region only
    // marks the tree as edited.
    const auto* modbus = dynamic_cast<const ModbusChannel*>(m_editedRecord.get());
    const QString current = modbus ? nameOf(regions(), m_editedRecord->type) : QString();
    return menuEditor(QStringLiteral("type"), QStringLiteral("Type (region) is "), current, regions(),
                      [this](qint64 value) {
                          if (auto* modbus = dynamic_cast<ModbusChannel*>(m_editedRecord.get())) {
                              modbus->type = value;
                              // Switching to coils or discretes empties both formulas, which the
                              // sheet no longer offers for those regions.
                              if (value == 1 || value == 2) {
                                  modbus->readFormula = QString();
                                  modbus->writeFormula = QString();
                              }
                          }
                          treeEdited();
                      });
}

QWidget* ChannelEditorPage::displayModeMenu()
{
    const QString current = nameOf(displayModes(), m_editedRecord->displayMode);
    return menuEditor(QStringLiteral("displayMode"), QStringLiteral("Display mode is "), current,
                      displayModes(), [this](qint64 value) {
                          if (auto* modbus = dynamic_cast<ModbusChannel*>(m_editedRecord.get()))
                              modbus->displayMode = value;
                          treeEdited();
                      });
}

QWidget* ChannelEditorPage::journalDropDown()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(5, 0, 0, 0);
    auto* combo = new QComboBox(box);
    combo->setObjectName(QStringLiteral("value:journalTimeout"));
    combo->setAccessibleName(QStringLiteral("journalTimeout"));
    // A light face of its own, as the text fields have; its open list too,
    // which otherwise stands on the theme's near-black.
    combo->setStyleSheet(QStringLiteral("QComboBox { %1 background: #F5F5F5; border: 1px solid #757575;"
                                        " padding: 1px 6px; }"
                                        " QComboBox QAbstractItemView { %1 background: #F5F5F5;"
                                        " border: 1px solid #757575; outline: 0;"
                                        " selection-background-color: #0D47A1; selection-color: white; }")
                             .arg(blueText));
    combo->addItems({"none", "1 sec", "1 min", "1 hour", "1 day"});
    // A stored timeout that is absent or not among the items selects "none" at index 0.
    const int current = combo->findText(m_editedRecord->journalTimeout.value_or(QStringLiteral("none")));
    combo->setCurrentIndex(current < 0 ? 0 : current);
    // activated is emitted only for a user's choice, not for the setCurrentIndex above, so
    // building the box commits nothing.
    connect(combo, &QComboBox::activated, box, [this, combo](int index) {
        const QString text = combo->itemText(index);
        // Choosing "none" stores no timeout at all.
        if (text == QLatin1String("none"))
            m_editedRecord->journalTimeout.reset();
        else
            m_editedRecord->journalTimeout = text;
        treeEdited();
    });
    row->addWidget(combo);
    row->addStretch(1);
    return box;
}

QWidget* ChannelEditorPage::soundButton()
{
    const QString path = m_editedRecord->dangerSound.value_or(QStringLiteral("none"));
    // Cut to the width beside its caption; the whole path is its tooltip.
    auto* button = new ElidedButton;
    button->setObjectName(QStringLiteral("value:dangerSound"));
    button->setFlat(true);
    button->setStyleSheet(blueText + QStringLiteral(" text-align: left;"));
    button->setFullText(path);
    button->setAccessibleDescription(QStringLiteral("dangerSound"));
    connect(button, &QPushButton::clicked, this, &ChannelEditorPage::pickDangerSound);
    return button;
}

void ChannelEditorPage::pickDangerSound()
{
    // Does nothing without a record or a picker; a cancelled pick (an empty path) leaves the sound
    // as it was.
    if (!m_editedRecord || !m_pickSound)
        return;
    const QString path = m_pickSound();
    if (path.isEmpty())
        return;
    m_editedRecord->dangerSound = path;
    treeEdited();
}

void ChannelEditorPage::commitChannel(const QString& key, const QString& text)
{
    // A refused value shows the refusal. The store is told of an edit in every case, even without
    // a record.
    if (m_editedRecord) {
        const QString refusal =
            commitChannelField(*m_editedRecord, key, text, m_values.currentChannelNode.get());
        if (!refusal.isEmpty())
            m_messages.showMessage(refusal);
    }
    treeEdited();
}

void ChannelEditorPage::commitConnection(const QString& key, const QString& text)
{
    const auto connection = shownConnection();
    if (!connection)
        return;
    const QString refusal = commitConnectionField(*connection, key, text);
    // An accepted value updates the shown property, so the re-selection below shows it. A refusal
    // is shown and the property keeps its old value.
    if (refusal.isEmpty() && m_properties.contains(key))
        m_properties.set(key, text);
    else if (!refusal.isEmpty())
        m_messages.showMessage(refusal);
    // A stored connection value is a change of the channels file too, so the
    // toolbar's Save lights; the sheet is then shown again as before.
    if (refusal.isEmpty())
        treeEdited();
    // Re-selecting the connection under the name now in m_properties shows its sheet again,
    // whether or not the value was taken.
    const PropertyValue name = m_properties.value(QStringLiteral("connectionName"));
    const auto* nameText = std::get_if<QString>(&name.v);
    m_store.add(SelectConnectionEvent{connection, nameText ? *nameText : QString(), QString(), 0});
}

void ChannelEditorPage::treeEdited()
{
    m_store.add(TreeEditedEvent{});
}

void ChannelEditorPage::runNodeMenuItem(const ChannelTreeNodePtr& node, const QString& item)
{
    // A null node, or an item that did not run, changes nothing.
    if (!node)
        return;
    const ChannelMenuOutcome outcome = runChannelNodeMenuItem(m_values, *node, item, m_askName);
    if (!outcome.ran)
        return;
    if (!outcome.refusal.isEmpty())
        m_messages.showMessage(outcome.refusal);
    // The tree changed in place; show it before the store answers.
    m_model->reload();
    m_tree->expandAll();
    treeEdited();
    // The node just added is selected, as a tap on its row would.
    tapNode(outcome.added);
}
