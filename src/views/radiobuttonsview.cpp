/*
 * Shows the record's option list as a row or column of RadioChoice buttons and keeps their check
 * marks in step with one chosen option. refresh reads the options and the direction. A changed
 * list or button count rebuilds every button, while a changed direction only lays them out again.
 * syncButtons then pushes colours, font and check state to each button. A pick goes through pick,
 * which stores the choice on the record when it is a RadioButtonsWidget and in m_ownChoice
 * otherwise, then resyncs; m_syncing keeps the toggles made while syncing from being taken as
 * picks.
 */
#include "radiobuttonsview.h"

#include "radiochoice.h"
#include "viewvalues.h"

#include "model/choicewidgets.h"
#include "model/consolelog.h"

using namespace ViewValues;

namespace {
const QString keyOptions = QStringLiteral("widgetOptionsList");
}

RadioButtonsView::RadioButtonsView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setObjectName(QStringLiteral("radioButtonsView"));
    refresh();
    listen();
}

QString RadioButtonsView::chosenOption() const
{
    if (auto* radio = dynamic_cast<RadioButtonsWidget*>(record().get()))
        return radio->chosenOption();
    return m_ownChoice;
}

void RadioButtonsView::setChosenOption(const QString& option)
{
    if (auto* radio = dynamic_cast<RadioButtonsWidget*>(record().get()))
        radio->setChosenOption(option);
    else
        m_ownChoice = option;
}

void RadioButtonsView::pick(int index)
{
    // An index outside the list chooses the empty text.
    const QString chosen = index >= 0 && index < m_options.size() ? m_options.at(index) : QString();
    setChosenOption(chosen);
    // refresh ends in syncButtons, which sets each button's check from the newly stored choice.
    refresh();
    // The logged index counts from 1 and is -1 when the choice is not in the list. With duplicate
    // options indexOf finds the first, so for options a, b, a a pick of index 2 logs 1.
    const qsizetype at = m_options.indexOf(chosen);
    consoleLog(QStringLiteral("option-->") + chosen + QStringLiteral(" index-->") +
               QString::number(at < 0 ? -1 : at + 1));
}

void RadioButtonsView::refresh()
{
    const PropertyMap& map = properties();
    const QStringList options = texts(map, keyOptions);
    const bool vertical = enumIndex(map, QStringLiteral("widgetDirection"),
                                    EnumType::RadioButtonDirectionMenu) == RadioButtonDirectionMenu::vertical;
    // Compared before m_vertical is overwritten, so a change of direction alone still triggers a
    // relayout.
    const bool relayout = vertical != m_vertical;
    m_vertical = vertical;
    // Rebuilding lays out as well, so the relayout branch is needed only when the options stay the
    // same.
    if (options != m_options || m_buttons.size() != size_t(options.size()))
        rebuildButtons(options);
    else if (relayout)
        layoutButtons();
    syncButtons();
}

void RadioButtonsView::rebuildButtons(const QStringList& options)
{
    // The old buttons are deleted outright, and Qt drops their connections with them.
    for (RadioChoice* b : m_buttons)
        delete b;
    m_buttons.clear();
    m_options = options;
    // Buttons in an embedded context take no keyboard focus.
    const bool embedded = context().embedded;
    for (int i = 0; i < options.size(); ++i) {
        // A label is laid out at every paint and size hint: no more than the box shows.
        auto* b = new RadioChoice(
            seenPart(options.at(i), textFont(properties()), recordBox(properties()), true), this);
        b->setFocusPolicy(embedded ? Qt::NoFocus : Qt::StrongFocus);
        // i is captured by value, so each button reports its own index.
        connect(b, &RadioChoice::picked, this, [this, i] { pick(i); });
        // Space and assistive tools toggle without a click.
        connect(b, &QAbstractButton::toggled, this, [this, i](bool on) {
            // setChecked in syncButtons emits toggled; without this guard a sync would re-enter
            // pick.
            if (m_syncing)
                return;
            if (on)
                pick(i);
            else
                syncButtons();
        });
        m_buttons.push_back(b);
        b->show();
    }
    layoutButtons();
}

void RadioButtonsView::syncButtons()
{
    const PropertyMap& map = properties();
    RadioChoice::Look look;
    look.labelLeft = enumIndex(map, QStringLiteral("widgetTextPosition"),
                               EnumType::RadioButtonTextPositionMenu) == RadioButtonTextPositionMenu::left;
    look.selectedColor = color(map, QStringLiteral("widgetRadioButtonColor"), Qt::black);
    look.textColor = textColor(map);
    look.font = textFont(map);
    const QString chosen = chosenOption();
    m_syncing = true;
    // A font change alters the size hints, so the buttons are laid out again after the loop.
    const bool sizes = !(look.font == m_font);
    m_font = look.font;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        RadioChoice* b = m_buttons[i];
        b->setLook(look);
        b->setChecked(m_options.at(qsizetype(i)) == chosen);
    }
    m_syncing = false;
    if (sizes)
        layoutButtons();
}

void RadioButtonsView::layoutButtons()
{
    int x = 0, y = 0;
    for (RadioChoice* b : m_buttons) {
        const QSize hint = b->sizeHint();
        // Vertical buttons span the full width and stack by hint height with no spacing.
        // Horizontal ones take their hint width and are separated by RadioChoice::spacing, so
        // hints 60 and 80 wide land at x 0 and 68.
        if (m_vertical) {
            b->setGeometry(0, y, width(), hint.height());
            y += hint.height();
        } else {
            b->setGeometry(x, 0, hint.width(), hint.height());
            x += hint.width() + RadioChoice::spacing;
        }
    }
}

void RadioButtonsView::resizeEvent(QResizeEvent*)
{
    // Vertical buttons take the view's width, so a resize must lay them out again.
    layoutButtons();
}
