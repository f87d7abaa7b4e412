/*
 * Shows a modal list of the pop-up containers placed on a form and records which one the user
 * taps. popUpContainerIds collects the ids once, in the constructor. makeList turns each id into a
 * row button; when there are none, a single notice is shown instead. tapRow keeps the id and
 * accepts, while pressClose clears it and rejects, so pickedId holds a value only after a tap.
 */
#include "popupcontainerpicker.h"

#include "model/consolelog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Takes the font by value, so the widget's own font is left unchanged.
QFont sized(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

std::vector<int> PopUpContainerPicker::popUpContainerIds(const FormRecord* form)
{
    std::vector<int> ids;
    // A null form gives an empty list, which the dialog shows as the no-containers notice.
    if (!form)
        return ids;
    for (const auto& layer : form->layers())
        if (layer->child() && layer->child()->kind() == WidgetType::popUpContainerWidget)
            ids.push_back(layer->child()->id().value_or(layer->id()));
    return ids;
}

PopUpContainerPicker::PopUpContainerPicker(const FormRecordPtr& form, QWidget* parent)
    : QDialog(parent), m_ids(popUpContainerIds(form.get()))
{
    setWindowTitle(QStringLiteral("Select PopUp Container"));
    setAccessibleName(windowTitle());
    setModal(true);
    setFixedSize(300, 500);
    setObjectName(QStringLiteral("popUpContainerPicker"));
    // Dark texts on the grey box: the theme's white would read at 2.7:1.
    setStyleSheet(QStringLiteral("#popUpContainerPicker { background: #9E9E9E; border-radius: 10px; }"
                                 "#popUpContainerPicker QLabel { color: #121212; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignHCenter);
    auto* title = new QLabel(windowTitle());
    title->setObjectName(QStringLiteral("pickerTitle"));
    title->setFont(sized(font(), 18));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(20);
    if (m_ids.empty()) {
        auto* empty = new QLabel(QStringLiteral("there are no PopUp Containers!"));
        empty->setObjectName(QStringLiteral("emptyText"));
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty);
    } else {
        layout->addWidget(makeList());
    }
    // The stretch keeps Close at the bottom of the fixed 500-high dialog.
    layout->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setAccessibleName(close->text());
    connect(close, &QPushButton::clicked, this, &PopUpContainerPicker::pressClose);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

QWidget* PopUpContainerPicker::makeList()
{
    auto* frame = new QScrollArea;
    frame->setObjectName(QStringLiteral("containerList"));
    // A Tab stop of its own (the arrow keys scroll it), so it needs a name.
    frame->setAccessibleName(QStringLiteral("Pop-up containers"));
    frame->setMaximumHeight(300);
    frame->setWidgetResizable(true);
    frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame->setStyleSheet(QStringLiteral("#containerList { background: #BDBDBD; border: 1px solid white; "
                                        "border-radius: 10px; } #containerList > QWidget > QWidget "
                                        "{ background: #BDBDBD; }"));
    auto* inner = new QWidget;
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(0);
    // A divider goes before every row but the first. Three ids give row, divider, row, divider,
    // row.
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFixedHeight(4);
            divider->setFrameShape(QFrame::HLine);
            divider->setLineWidth(2);
            rows->addWidget(divider);
        }
        const int id = m_ids[i];
        auto* row = new QPushButton(QStringLiteral("PopUp id: %1").arg(id));
        row->setObjectName(QStringLiteral("container:%1").arg(id));
        row->setAccessibleName(row->text());
        row->setFont(sized(font(), 18));
        // Not flat: a flat button leaves its band unpainted, white on the light grey.
        row->setStyleSheet(QStringLiteral("QPushButton { background: #616161; color: white; border: none; "
                                          "padding: 8px; }"
                                          "QPushButton:hover, QPushButton:focus { background: #757575; }"));
        // The id is captured by value, so each row reports its own container.
        connect(row, &QPushButton::clicked, this, [this, id] { tapRow(id); });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    frame->setWidget(inner);
    // The scroll area is wrapped in a plain widget only to put 20 pixels of margin around it.
    auto* margin = new QWidget;
    auto* marginLayout = new QVBoxLayout(margin);
    marginLayout->setContentsMargins(20, 20, 20, 20);
    marginLayout->addWidget(frame);
    return margin;
}

void PopUpContainerPicker::tapRow(int id)
{
    consoleLog(QString::number(id));
    // Set before accept, so a caller reading pickedId after the dialog closes sees the tapped id.
    m_picked = id;
    accept();
}

void PopUpContainerPicker::pressClose()
{
    // Reset so that a Close after an earlier tap on the same dialog gives no id.
    m_picked.reset();
    reject();
}
