#pragma once

#include "viewcontext.h"

#include <QWidget>

// Forms shown inside forms (page lists, pop-up containers, object-table
// cells) nest at most this deep; a deeper one draws the placeholder.
constexpr int maxEmbedDepth = 4;

// True when the named form may not be drawn here: it already encloses this
// view (A shows B shows A), or the nesting is too deep.
bool embedWouldRecurse(const ViewContext& context, const QString& formName);

// The draw-only view of the named project form for a container view: null
// when no form has that name (or nothing can be nested here), a
// NestedFormPlaceholder when drawing it would recurse.
QWidget* embedForm(const ViewContext& context, const QString& formName, QWidget* parent);

// Stands in for a form that would contain itself.
class NestedFormPlaceholder : public QWidget {
    Q_OBJECT
public:
    NestedFormPlaceholder(const QString& formName, QWidget* parent = nullptr);
    const QString& formName() const { return m_formName; }
    // The text it draws, also its accessible name.
    static QString textFor(const QString& formName);
    // The part inside every enclosing widget, up to the window.
    QRect seenPart() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_formName;
};
