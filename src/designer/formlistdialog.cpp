/*
 * Builds the forms dialog, which lists a project's forms in one of four modes, so that the user
 * picks a form or route target or checks pop-ups, and which deletes a form on a swipe.
 * formListEntries groups the raw names under the name each mode shows. The dialog keeps parallel
 * lists of shown names, forms to delete and checked flags, and rebuilds its buttons from them
 * after each change. projectFormListHost ties listing and deleting to the store's project, and run
 * shows the dialog as an overlay and returns a name, the checked names or nothing.
 */
#include "formlistdialog.h"

#include "designerstore.h"

#include "uikit/dialogoverlay.h"
#include "uikit/icons.h"
#include "uikit/swiperow.h"

#include "model/consolelog.h"
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The name a form is reached by as a route target; empty when it is none.
QString routeName(const QString& name)
{
    // Cell forms are never route targets.
    if (name.contains(QLatin1String("-cell")))
        return {};
    if (name.contains(QLatin1String("-portrait")) || name.contains(QLatin1String("-landscape")))
        return name.left(name.lastIndexOf(QLatin1Char('-')));
    return name;
}

// The project's name may be long: the header wraps onto a second line, and a
// name that is one long word takes a smaller font, so that it reads whole in
// the dialog's width; only beyond the smallest font is its middle cut.
QLabel* projectHeader(const QString& projectName, QFont font, int room)
{
    const QString whole = QStringLiteral("Project name: ") + projectName;
    // Measures the longest single word, since word wrap can break between words but not inside
    // one.
    const auto widest = [&font](const QString& text) {
        int most = 0;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            most = std::max(most, QFontMetrics(font).horizontalAdvance(word));
        return most;
    };
    constexpr int smallestPoints = 10;
    // Shrinks one point at a time, from the given size down to 10 at the least, until the name's
    // longest word fits in room.
    while (font.pointSize() > smallestPoints && widest(projectName) > room)
        font.setPointSize(font.pointSize() - 1);
    QString shown = projectName;
    // A name still too wide at 10 points is cut in the middle to fit, while its tooltip and
    // accessible name keep it whole.
    if (widest(projectName) > room)
        shown = QFontMetrics(font).elidedText(projectName, Qt::ElideMiddle, room);
    auto* label = new QLabel(QStringLiteral("Project name: ") + shown);
    label->setObjectName(QStringLiteral("projectName"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setToolTip(whole);
    label->setAccessibleName(whole);
    return label;
}

QString shownName(FormListMode mode, const QString& name)
{
    switch (mode) {
    case FormListMode::allForms:
        return name;
    case FormListMode::route:
        return routeName(name);
    case FormListMode::cell:
        // Cell and pop-up modes list only names that hold their marker, unchanged; other names
        // give empty text, which the caller drops.
        return name.contains(QLatin1String("-cell")) ? name : QString();
    case FormListMode::popUp:
        return name.contains(QLatin1String("-popUp")) ? name : QString();
    }
    return {};
}

} // namespace

QList<FormListEntry> formListEntries(FormListMode mode, const QStringList& allNames)
{
    QList<FormListEntry> out;
    for (const QString& name : allNames) {
        const QString shown = shownName(mode, name);
        if (shown.isEmpty())
            continue;
        // Names with the same shown text share one entry, in the order first met: route mode makes
        // "a-portrait" and "a-landscape" one entry "a" that holds both.
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.shown == shown; });
        if (same == out.end())
            out.append({shown, {name}});
        else
            same->forms << name;
    }
    return out;
}

QStringList FormListEntry::deletedForms() const
{
    // Under "a", the forms "a" and "a-portrait" delete only "a", while "a-portrait" and
    // "a-landscape" delete both.
    return forms.contains(shown) ? QStringList{shown} : forms;
}

QStringList formListNames(FormListMode mode, const QStringList& allNames)
{
    QStringList out;
    for (const auto& entry : formListEntries(mode, allNames))
        out << entry.shown;
    return out;
}

FormListHost projectFormListHost(DesignerStore& store,
                                 std::function<bool(const QString&, const QStringList&)> confirmDelete)
{
    // The lambdas keep a raw pointer, so the store must outlive the host.
    DesignerStore* s = &store;
    FormListHost host;
    // The project name is read once here, while formNames and deleteForm ask the store again on
    // each call.
    if (auto* project = store.context().project())
        host.projectName = project->projectName;
    host.formNames = [s] {
        auto* project = s->context().project();
        return project ? project->forms.names() : QStringList();
    };
    host.deleteForm = [s](const QString& name) {
        if (auto* project = s->context().project())
            project->forms.remove(name);
        s->add(CloseFormTabEvent{name});
    };
    host.confirmDelete = std::move(confirmDelete);
    return host;
}

QString deleteFormQuestion(const QString& name, const QStringList& forms)
{
    QString text = QStringLiteral("Delete form \"%1\"?").arg(name);
    // The extra line appears whenever the swipe would delete anything other than the one form
    // named.
    if (forms != QStringList{name})
        text += QStringLiteral("\nThis deletes the forms \"%1\".").arg(forms.join(QStringLiteral("\", \"")));
    return text;
}

bool askDeleteForm(QWidget* parent, const QString& name, const QStringList& forms)
{
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("Delete form"));
    box.setAccessibleName(box.windowTitle());
    auto* layout = new QVBoxLayout(&box);
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(IconGlyph::warning, 40, Qt::white));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(deleteFormQuestion(name, forms));
    text->setObjectName(QStringLiteral("question"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setAccessibleName(text->text());
    layout->addWidget(text);
    // "cancel" first, then "delete", the pair in the middle.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const QString& label : {QStringLiteral("cancel"), QStringLiteral("delete")}) {
        auto* button = new QPushButton(label);
        button->setObjectName(label);
        button->setAccessibleName(label);
        const bool del = label == QLatin1String("delete");
        // Cancel is the default button, so Enter does not delete.
        button->setDefault(!del);
        QObject::connect(button, &QPushButton::clicked, &box, del ? &QDialog::accept : &QDialog::reject);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Over the list it was swiped in; a tap outside counts as "cancel".
    return DialogOverlay::execDialog(box, parent, DialogOverlay::Outside::dismisses) == QDialog::Accepted;
}

FormListResult FormListDialog::run(std::optional<QPoint> globalTopLeft)
{
    // The handlers set m_result before they accept or reject; a tap outside leaves whatever they
    // last set.
    DialogOverlay::execDialog(*this, parentWidget(), DialogOverlay::Outside::dismisses, globalTopLeft);
    return m_result;
}

std::optional<QString> FormListDialog::pickedName(const FormListResult& result)
{
    if (auto* name = std::get_if<QString>(&result))
        return *name;
    return std::nullopt;
}

FormListDialog::FormListDialog(FormListMode mode, bool singlePick, const QStringList& preChecked,
                               FormListHost host, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_singlePick(singlePick), m_host(std::move(host))
{
    setWindowTitle(QStringLiteral("Forms:"));
    setAccessibleName(windowTitle());
    setModal(true);
    // As wide as it is drawn; as high as what it lists, so that a short list
    // leaves no empty box and its Close stays well inside the window.
    setFixedWidth(dialogWidth);
    // The three parallel lists are filled together and must keep the same length, since each index
    // names one entry; checks are kept only in pop-up mode.
    for (const auto& entry : formListEntries(m_mode, m_host.formNames ? m_host.formNames() : QStringList())) {
        m_names << entry.shown;
        m_deleted << entry.deletedForms();
        m_checked << (popUpMode() && preChecked.contains(entry.shown));
    }

    auto* layout = new QVBoxLayout(this);
    QFont big = font();
    big.setPointSize(18);
    const QMargins margins = layout->contentsMargins();
    // The header gets the width inside the layout margins, so that its fitting matches the fixed
    // dialog width.
    QLabel* project = projectHeader(m_host.projectName, big, dialogWidth - margins.left() - margins.right());
    auto* title = new QLabel(QStringLiteral("Forms:"));
    title->setFont(big);
    layout->addWidget(project);
    layout->addWidget(title);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // A Tab stop of its own (the arrow keys scroll it), so it needs a name.
    scroll->setAccessibleName(QStringLiteral("List of forms"));
    m_listBox = new QWidget;
    m_listBox->setObjectName(QStringLiteral("formListBox"));
    m_listLayout = new QVBoxLayout(m_listBox);
    m_listLayout->setSpacing(4);
    scroll->setWidget(m_listBox);
    layout->addWidget(scroll, 1);
    m_empty = new QLabel(QStringLiteral("there are no forms!"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setAccessibleName(close->text());
    connect(close, &QPushButton::clicked, this, &FormListDialog::pressClose);
    layout->addWidget(close);
    rebuildList();
}

bool FormListDialog::isChecked(const QString& name) const
{
    const qsizetype i = m_names.indexOf(name);
    return i >= 0 && m_checked[i];
}

void FormListDialog::rebuildList()
{
    // Each rebuild empties the layout, the trailing stretch included; widgets go through
    // deleteLater, since tapEntry rebuilds from inside a button's click.
    while (auto* item = m_listLayout->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Two levels up from the list box is the scroll area (the box sits in its viewport), which is
    // hidden and replaced by the empty label when no names remain.
    m_listBox->parentWidget()->parentWidget()->setVisible(!m_names.isEmpty());
    m_empty->setVisible(m_names.isEmpty());
    QFont big = font();
    big.setPointSize(18);
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString name = m_names[i];
        auto* entry = new QPushButton(name);
        entry->setObjectName(QStringLiteral("form:") + name);
        entry->setFont(big);
        entry->setFlat(true);
        entry->setAutoFillBackground(true);
        entry->setToolTip(QStringLiteral("Swipe to delete form"));
        entry->setAccessibleName(name);
        // Checked pop-ups get a fill of their own, and every other entry shares one.
        const QColor fill = popUpMode() && m_checked[i] ? QColor(0xFF2196F3) : QColor(0xFF616161);
        entry->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:6px}")
                .arg(fill.name()));
        auto* row = new SwipeRow(entry, QStringLiteral("Delete form"));
        row->setAccessibleName(name);
        const QStringList deleted = m_deleted[i];
        // The row keeps its own copies of name and deleted, so that the question names the forms
        // this row deletes; without confirmDelete the swipe is refused.
        row->setConfirm([this, name, deleted] {
            return m_host.confirmDelete ? m_host.confirmDelete(name, deleted) : false;
        });
        connect(entry, &QPushButton::clicked, this, [this, name] { tapEntry(name); });
        connect(
            row, &SwipeRow::removalConfirmed, this, [this, name] { swipeEntry(name); }, Qt::QueuedConnection);
        m_listLayout->addWidget(row);
    }
    m_listLayout->addStretch(1);
}

void FormListDialog::tapEntry(const QString& name)
{
    const qsizetype i = m_names.indexOf(name);
    if (i < 0)
        return;
    // Outside pop-up mode a tap picks the form and closes the dialog at once.
    if (!popUpMode()) {
        consoleLog("Form choosed-->" + QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + " " + name);
        m_result = name;
        accept();
        return;
    }
    // The flag toggles; a single pick closes with this name even if the tap just unchecked it, and
    // a multi pick redraws the list to show the new fill.
    m_checked[i] = !m_checked[i];
    if (m_singlePick) {
        m_result = name;
        accept();
        return;
    }
    rebuildList();
}

void FormListDialog::swipeEntry(const QString& name)
{
    const qsizetype i = m_names.indexOf(name);
    if (i < 0)
        return;
    // Exactly the forms the question named, never one that only shares the
    // start of its name.
    if (m_host.deleteForm)
        for (const QString& form : m_deleted[i])
            m_host.deleteForm(form);
    // The entry is removed from all three lists at the same index, so they stay aligned.
    m_names.removeAt(i);
    m_deleted.removeAt(i);
    m_checked.removeAt(i);
    rebuildList();
}

void FormListDialog::pressClose()
{
    // Only multi-pick pop-up mode accepts, with the checked names in list order; every other mode
    // closes with no result.
    if (popUpMode() && !m_singlePick) {
        QStringList checked;
        for (qsizetype i = 0; i < m_names.size(); ++i)
            if (m_checked[i])
                checked << m_names[i];
        m_result = checked;
        accept();
        return;
    }
    m_result = std::monostate{};
    reject();
}
