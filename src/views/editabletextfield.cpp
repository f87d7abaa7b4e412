/*
 * Lays out a mouse-transparent prefix label and a frameless line edit in a row with no margins,
 * the entry taking the remaining width. setLook pushes font, colour and echo mode to both children
 * and keeps a copy so callers can compare. The widget itself paints only the background, which
 * shows through the entry's transparent base. Enter emits submitted with the entry's text.
 */
#include "editabletextfield.h"

#include "viewvalues.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>

namespace {
// Obscured entries show every character as a bullet, whatever the style.
class BulletStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        // 0x2022 is the echo character used in Password mode.
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* bulletStyle()
{
    // One style object is shared by every entry and is created once, never deleted, so it outlives
    // each line edit using it.
    static BulletStyle* style = new BulletStyle;
    return style;
}
} // namespace

EditableTextField::EditableTextField(QWidget* parent)
    : QWidget(parent), m_prefix(new QLabel(this)), m_entry(new QLineEdit(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_prefix);
    row->addWidget(m_entry, 1);
    m_prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_entry->setFrame(false);
    m_entry->setStyle(bulletStyle());
    m_entry->setAccessibleName(tr("Value"));
    connect(m_entry, &QLineEdit::returnPressed, this, [this] { emit submitted(m_entry->text()); });
    // The field starts see-through until its view supplies a colour.
    m_look.background = Qt::transparent;
    setLook(m_look);
}

void EditableTextField::setLook(const Look& look)
{
    m_look = look;
    m_prefix->setText(look.prefix);
    m_prefix->setAccessibleName(ViewValues::accessibleText(look.prefix));
    m_prefix->setFont(look.font);
    m_entry->setFont(look.font);
    QPalette pal = m_entry->palette();
    pal.setColor(QPalette::Text, look.color);
    pal.setColor(QPalette::WindowText, look.color);
    // A transparent base lets the background painted in paintEvent show behind the text.
    pal.setColor(QPalette::Base, Qt::transparent);
    m_entry->setPalette(pal);
    m_prefix->setPalette(pal);
    m_entry->setEchoMode(look.obscured ? QLineEdit::Password : QLineEdit::Normal);
    update();
}

bool EditableTextField::setValueText(const QString& text)
{
    // Equal text leaves the entry untouched, so its cursor and selection stay, and the caller
    // learns nothing changed.
    if (m_entry->text() == text)
        return false;
    m_entry->setText(text);
    return true;
}

QString EditableTextField::entryText() const
{
    return m_entry->text();
}

void EditableTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.background);
}
