#pragma once

#include "formview.h"

#include <QScrollArea>

// The content of one form tab: the tab's canvas centred in a scrolling area.
class FormTabBody : public QScrollArea {
    Q_OBJECT
public:
    explicit FormTabBody(FormView* view, QWidget* parent = nullptr);
    FormView* formView() const { return m_view; }

    // Fills the designer's tab-content seam: each new tab gets a body with a
    // canvas of its form.
    static void installFactory(DesignerStore& store, DesignerContext& context, CanvasSeams seams = {});

private:
    FormView* m_view;
};
