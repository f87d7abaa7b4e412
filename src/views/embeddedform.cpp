#include "embeddedform.h"

#include <QPainter>

bool embedWouldRecurse(const ViewContext& context, const QString& formName)
{
    return context.formChain.contains(formName) || context.formChain.size() >= maxEmbedDepth;
}

QWidget* embedForm(const ViewContext& context, const QString& formName, QWidget* parent)
{
    if (!context.findForm || !context.makeFormView)
        return nullptr;
    FormRecordPtr form = context.findForm(formName);
    if (!form)
        return nullptr;
    if (embedWouldRecurse(context, formName))
        return new NestedFormPlaceholder(formName, parent);
    return context.makeFormView(form, formName, context.formChain, parent);
}

NestedFormPlaceholder::NestedFormPlaceholder(const QString& formName, QWidget* parent)
    : QWidget(parent), m_formName(formName)
{
    setObjectName(QStringLiteral("nestedFormPlaceholder"));
    setAccessibleName(textFor(formName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString NestedFormPlaceholder::textFor(const QString& formName)
{
    return tr("Form \"%1\" is already shown here").arg(formName);
}

void NestedFormPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(rect(), QColor(0x42, 0x42, 0x42));
    QPen pen(QColor(0xBD, 0xBD, 0xBD), 1, Qt::DashLine);
    p.setPen(pen);
    p.drawRect(r);
    p.setPen(Qt::white);
    p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, textFor(m_formName));
}
