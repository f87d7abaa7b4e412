/*
 * Builds a row of fixed-size buttons, one for each table entry. The first button saves through the
 * given callback, and the others send an arrange event with their alignment to the store. Store
 * states switch alignment on or off, and each real switch repaints every icon; the save icon is
 * always drawn dark.
 */
#include "formtoolbar.h"

#include "uikit/icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
struct ButtonInfo {
    const char* tooltip;
    char16_t glyph;
    std::optional<WidgetsAlign> align;
};
// Order matters: buttons and their icons are matched to this table by index, and the entry with no
// alignment is the save button.
const ButtonInfo buttonInfos[] = {
    {"Save", 0xE161, std::nullopt},
    {"Align left", 0xE00D, WidgetsAlign::toLeft},
    {"Align center", 0xE00F, WidgetsAlign::toCenterVerticaly},
    {"Align right", 0xE010, WidgetsAlign::toRight},
    {"Align top", 0xE00C, WidgetsAlign::toTop},
    {"Align center", 0xE011, WidgetsAlign::toCenterHorizontaly},
    {"Align bottom", 0xE015, WidgetsAlign::toBottom},
};
} // namespace

FormToolbar::FormToolbar(DesignerStore& store, std::function<void()> save, QWidget* parent)
    : QWidget(parent), m_store(store), m_save(std::move(save))
{
    setObjectName(QStringLiteral("formToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    for (const ButtonInfo& info : buttonInfos) {
        auto* button = new QToolButton(this);
        const QString tip = QString::fromLatin1(info.tooltip);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setFixedSize(30, 30);
        button->setIconSize(QSize(15, 15));
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { background: #9e9e9e; border: 1px solid white;"
                                             " border-radius: 3px; }"));
        const auto align = info.align;
        connect(button, &QToolButton::clicked, this, [this, align] {
            // With no save callback, the save button does nothing.
            if (!align) {
                if (m_save)
                    m_save();
                return;
            }
            // Align clicks made while unlit are dropped here; the buttons themselves are never
            // disabled.
            if (m_alignEnabled)
                m_store.add(ArrangeWidgetsEvent{nullptr, 0.0, 0.0, align});
        });
        row->addWidget(button);
        m_buttons << button;
    }
    row->addStretch(1);
    paintIcons();
    m_store.subscribe(this, [this](const DesignerStore::StatePtr& state) { onState(*state); });
}

void FormToolbar::onState(const DesignerState& state)
{
    bool enabled = m_alignEnabled;
    // A multi-selection state sets the flag from its multi field, and a tab change clears it. Any
    // other state leaves the flag as it was.
    if (auto multi = std::get_if<MultiSelectionState>(&state))
        enabled = multi->multi;
    else if (std::holds_alternative<SelectedTabCangedState>(state))
        enabled = false;
    // Icons are repainted only when the flag really changes.
    if (enabled == m_alignEnabled)
        return;
    m_alignEnabled = enabled;
    paintIcons();
}

void FormToolbar::paintIcons()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool lit = i > 0 && m_alignEnabled;
        m_buttons[i]->setIcon(
            glyphIcon(buttonInfos[i].glyph, QColor::fromRgba(lit ? litColor : darkColor), 15));
    }
}
