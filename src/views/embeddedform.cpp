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

QRect NestedFormPlaceholder::seenPart() const
{
    QRect seen = rect();
    for (const QWidget* a = parentWidget(); a && !seen.isEmpty(); a = a->parentWidget()) {
        seen &= QRect(mapFrom(a, QPoint(0, 0)), a->size());
        if (a->isWindow())
            break;
    }
    return seen.isEmpty() ? rect() : seen;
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
    // A container larger than its form is cut by the form's edge: the text
    // stands in the middle of what is seen.
    p.drawText(QRectF(seenPart()).adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
               textFor(m_formName));
}
