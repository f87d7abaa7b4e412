/*
 * Shows a report as a selectable, word-wrapped heading above a list of lines, with an Ok button
 * box below. heading and lines read their texts back from the widgets, so they return exactly what
 * is shown.
 */
#include "reportdialog.h"

#include "uikit/okbutton.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ReportDialog::ReportDialog(const QString& title, const QString& heading, const QStringList& lines,
                           QWidget* parent)
    : QDialog(parent), m_heading(new QLabel(heading)), m_lines(new QListWidget)
{
    setWindowTitle(title);
    setAccessibleName(title);
    setObjectName(QStringLiteral("reportDialog"));
    m_heading->setObjectName(QStringLiteral("reportHeading"));
    m_heading->setWordWrap(true);
    m_heading->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_lines->setObjectName(QStringLiteral("reportLines"));
    m_lines->setAccessibleName(heading);
    // Extended selection lets several lines be selected together.
    m_lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Long lines wrap: the reason stands at their end.
    m_lines->setWordWrap(true);
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Adjust lays the items out again on resize, so wrapped lines rewrap to the new width.
    m_lines->setResizeMode(QListView::Adjust);
    m_lines->setSpacing(2);
    // Constructing an item with the list as parent appends it, so the lines keep their order.
    for (const QString& line : lines)
        new QListWidgetItem(line, m_lines);

    auto* buttons = makeOkButtonBox(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_lines, 1);
    layout->addWidget(buttons);
    resize(720, 360);
}

QString ReportDialog::heading() const
{
    return m_heading->text();
}

QStringList ReportDialog::lines() const
{
    QStringList out;
    for (int i = 0; i < m_lines->count(); ++i)
        out << m_lines->item(i)->text();
    return out;
}
