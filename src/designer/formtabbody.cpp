#include "formtabbody.h"

FormTabBody::FormTabBody(FormView* view, QWidget* parent) : QScrollArea(parent), m_view(view)
{
    setObjectName(QStringLiteral("formTabBody"));
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    setWidget(view);
}

void FormTabBody::installFactory(DesignerStore& store, DesignerContext& context, CanvasSeams seams)
{
    DesignerStore* s = &store;
    DesignerContext* c = &context;
    context.makeFormTabContent = [s, c, seams](const FormRecordPtr& form) -> QWidget* {
        return new FormTabBody(new FormView(form, *s, *c, seams));
    };
}
