#pragma once

#include "viewcontext.h"

#include <QWidget>

// Forms shown inside forms (page lists, pop-up containers, object-table
// cells) nest at most this deep; a deeper one draws the placeholder.
constexpr int maxEmbedDepth = 4;
// All the forms drawn inside containers below one form on a tab, at every
// depth, number at most this many; the ones past it draw the placeholder.
// Page lists nesting 20 forms in 20 in 20 would otherwise build 8,420 form
// views, and every designer state would reach each of them.
constexpr int maxEmbeddedForms = 64;

// True when the named form may not be drawn here: it already encloses this
// view (A shows B shows A), or the nesting is too deep.
bool embedWouldRecurse(const ViewContext& context, const QString& formName);

// The draw-only view of the named project form for a container view: null
// when no form has that name (or nothing can be nested here), a
// NestedFormPlaceholder when drawing it would recurse or the forms shown
// below the tab's form are at their bound. A form view made here counts
// against that bound until it is deleted. A still one is drawn into a
// picture (as is everything inside a still view).
QWidget* embedForm(const ViewContext& context, const QString& formName, QWidget* parent, bool still = false);

// Stands in for a form that would contain itself, or one past the bounds.
class NestedFormPlaceholder : public QWidget {
    Q_OBJECT
public:
    enum class Reason { containsItself, tooMany };

    NestedFormPlaceholder(const QString& formName, QWidget* parent = nullptr,
                          Reason reason = Reason::containsItself);
    const QString& formName() const { return m_formName; }
    Reason reason() const { return m_reason; }
    // The text it draws, also its accessible name.
    static QString textFor(const QString& formName, Reason reason = Reason::containsItself);
    // The part inside every enclosing widget, up to the window.
    QRect seenPart() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_formName;
    Reason m_reason;
};
