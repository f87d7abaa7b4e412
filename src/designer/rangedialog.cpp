/*
 * Shows a four-number range list on a two-thumb slider and writes slider moves back into that same
 * list. The constructor fills the slider through showList before it connects valuesChanged, so the
 * first setValues cannot reach takeSlider. Each drag goes through takeSlider, which rounds and
 * clamps both ends, stores them at positions 1 and 2, then calls showList to put the thumbs on the
 * stored values. Only pressClose hands the list to the store.
 */
#include "rangedialog.h"

#include "designerstore.h"

#include "model/consolelog.h"
#include "uikit/rangeslider.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

double entry(const SharedList& list, int i)
{
    // A value that is not a number reads as 0; showList and takeSlider call refusalFor first, so
    // within them every entry converts.
    return (*list)[size_t(i)].toDouble().value_or(0.0);
}

} // namespace

std::optional<QString> RangeDialog::refusalFor(const SharedList& list)
{
    const QString refusal =
        QStringLiteral("The ranges need four numbers: minimum, low end, middle end and maximum, "
                       "with the minimum below the maximum");
    // A null list and any length but four are refused alike.
    if (!list || list->size() != 4)
        return refusal;
    for (const auto& value : *list) {
        const auto number = value.toDouble();
        if (!number || !std::isfinite(*number))
            return refusal;
    }
    // Equal ends such as 5 and 5 are refused, so the slider range is never empty; NaN cannot reach
    // here because of the finiteness check above.
    if (!(entry(list, 0) < entry(list, 3)))
        return refusal;
    return std::nullopt;
}

// A null list is replaced by a fresh one from makeList, so m_list is never null; a list of the
// wrong shape is kept as it is and only left unedited.
RangeDialog::RangeDialog(WidgetAddress target, QString propertyName, SharedList list, DesignerStore& store,
                         QWidget* parent)
    : QDialog(parent), m_target(std::move(target)), m_propertyName(std::move(propertyName)),
      m_list(list ? std::move(list) : makeList()), m_store(store)
{
    setWindowTitle(QStringLiteral("Ranges"));
    setAccessibleName(windowTitle());
    setModal(true);
    resize(dialogWidth, dialogHeight);
    auto* layout = new QVBoxLayout(this);
    m_slider = new RangeSlider;
    m_slider->setObjectName(QStringLiteral("rangeSlider"));
    m_slider->setAccessibleName(QStringLiteral("Ranges"));
    m_slider->setToolTip(QStringLiteral("Ranges"));
    m_slider->setTickInterval(50);
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addStretch(1);
    layout->addWidget(m_slider);
    layout->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(close->text());
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &RangeDialog::pressClose);
    layout->addWidget(close);
    showList();
    connect(m_slider, &RangeSlider::valuesChanged, this, &RangeDialog::takeSlider);
}

void RangeDialog::showList()
{
    // A refused list leaves the slider where it is rather than showing values read as 0.
    if (refusalFor(m_list))
        return;
    m_slider->setRange(entry(m_list, 0), entry(m_list, 3));
    m_slider->setValues(entry(m_list, 1), entry(m_list, 2));
}

void RangeDialog::takeSlider(double start, double end)
{
    if (refusalFor(m_list))
        return;
    const double low = entry(m_list, 0);
    const double high = entry(m_list, 3);
    // Rounding may not carry an end out of the range.
    const double first = std::clamp(std::round(start), low, high);
    // The second end is clamped from the first, so low end never exceeds middle end; e.g. range
    // 0..100, start 40.6, end 40.2 give 41 and 41.
    const double second = std::clamp(std::round(end), first, high);
    (*m_list)[1] = first;
    (*m_list)[2] = second;
    consoleLog(doubleText(end));
    // Showing the stored list moves the thumbs onto the rounded values, e.g. 41 rather than 40.6.
    showList();
}

void RangeDialog::pressClose()
{
    // The whole list goes as one SetWidgetPropertyEvent, whatever number of drags came before.
    m_store.add(SetWidgetPropertyEvent{m_propertyName, m_list, m_target});
    accept();
}
