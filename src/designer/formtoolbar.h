#pragma once

#include "designerstore.h"

#include <QWidget>

#include <functional>

class QToolButton;

// Save and the six align buttons of the form editor. Align is lit while the
// form content list reports more than one selected widget, and goes dark when
// another tab is chosen; unlit buttons do nothing.
class FormToolbar : public QWidget {
    Q_OBJECT
public:
    FormToolbar(DesignerStore& store, std::function<void()> save = {}, QWidget* parent = nullptr);

    bool alignEnabled() const { return m_alignEnabled; }
    // In order: Save, then left, centre, right, top, centre, bottom.
    const QList<QToolButton*>& buttons() const { return m_buttons; }

    static constexpr QRgb litColor = 0xFF0D47A1;
    static constexpr QRgb darkColor = 0xFF616161;

private:
    void onState(const DesignerState& state);
    void paintIcons();

    DesignerStore& m_store;
    std::function<void()> m_save;
    QList<QToolButton*> m_buttons;
    bool m_alignEnabled = false;
};
