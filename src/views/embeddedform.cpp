/*
 * Decides whether a named form may be drawn inside a container view, and builds either that form's
 * view or a placeholder that draws a dashed box with a message. embedForm looks the form up
 * through the context's two callbacks. It refuses a form that encloses itself, and refuses nesting
 * that is too deep or too numerous, while keeping a shared counter of embedded forms that each
 * made view holds until it is destroyed. The placeholder lets the mouse through and centres its
 * text in the part of itself its ancestors let show.
 */
#include "embeddedform.h"

#include "viewvalues.h"

#include <QPainter>

using Reason = NestedFormPlaceholder::Reason;

bool embedWouldRecurse(const ViewContext& context, const QString& formName)
{
    // formChain holds the names of the enclosing forms, so with maxEmbedDepth at 4 a chain of four
    // names refuses a fifth level.
    return context.formChain.contains(formName) || context.formChain.size() >= maxEmbedDepth;
}

QWidget* embedForm(const ViewContext& context, const QString& formName, QWidget* parent, bool still)
{
    // Without either callback nothing can be nested, and null is returned just as for an unknown
    // form name.
    if (!context.findForm || !context.makeFormView)
        return nullptr;
    FormRecordPtr form = context.findForm(formName);
    if (!form)
        return nullptr;
    // Checked before the bounds so a form that shows itself gets its own message, though
    // embedWouldRecurse would also refuse it.
    if (context.formChain.contains(formName))
        return new NestedFormPlaceholder(formName, parent, Reason::containsItself);
    // The counter is shared by pointer; the copy captured in the destroyed handler keeps it alive
    // as long as any view made here.
    const std::shared_ptr<int> shown = context.embeddedFormsShown;
    if (embedWouldRecurse(context, formName) || (shown && *shown >= maxEmbeddedForms))
        return new NestedFormPlaceholder(formName, parent, Reason::tooMany);
    // Counted before it is made: the forms it shows in turn are made while
    // it is being made.
    if (shown)
        ++*shown;
    QWidget* view = context.makeFormView(form, formName, context.formChain, context.still || still, parent);
    // A made view gives its count back when it is destroyed, and a failed make gives it back at
    // once, so the counter equals the live views made here. Example: at 63 a make raises it to 64,
    // and every later embed gets the placeholder until one of those views is deleted.
    if (shown) {
        if (view)
            QObject::connect(view, &QObject::destroyed, [shown] { --*shown; });
        else
            --*shown;
    }
    return view;
}

NestedFormPlaceholder::NestedFormPlaceholder(const QString& formName, QWidget* parent, Reason reason)
    : QWidget(parent), m_formName(formName), m_reason(reason)
{
    setObjectName(QStringLiteral("nestedFormPlaceholder"));
    setAccessibleName(ViewValues::accessibleText(textFor(formName, reason)));
    // Mouse events pass through to whatever lies under the placeholder.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString NestedFormPlaceholder::textFor(const QString& formName, Reason reason)
{
    if (reason == Reason::tooMany)
        return tr("Form \"%1\" is not drawn here: too many nested forms").arg(formName);
    return tr("Form \"%1\" is already shown here").arg(formName);
}

QRect NestedFormPlaceholder::seenPart() const
{
    QRect seen = rect();
    // Intersects its own rect with each ancestor's rect mapped into its coordinates, stopping at
    // the window or once nothing is left. Example: placeholder 200 wide at x 150 in a parent 250
    // wide is seen from x 0 to 100.
    for (const QWidget* a = parentWidget(); a && !seen.isEmpty(); a = a->parentWidget()) {
        seen &= QRect(mapFrom(a, QPoint(0, 0)), a->size());
        if (a->isWindow())
            break;
    }
    // An empty intersection falls back to the whole rect, so the text still has a box.
    return seen.isEmpty() ? rect() : seen;
}

void NestedFormPlaceholder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The half-pixel inset puts the one-pixel dashed outline on pixels inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(rect(), QColor(0x42, 0x42, 0x42));
    QPen pen(QColor(0xBD, 0xBD, 0xBD), 1, Qt::DashLine);
    p.setPen(pen);
    p.drawRect(r);
    p.setPen(Qt::white);
    // A container larger than its form is cut by the form's edge: the text
    // stands in the middle of what is seen.
    const QRect box = seenPart().adjusted(4, 4, -4, -4);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
               ViewValues::seenPart(textFor(m_formName, m_reason), font(), box.size(), true));
}
