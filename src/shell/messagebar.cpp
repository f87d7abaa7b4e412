#include "messagebar.h"

#include "uikit/elidedlabel.h"
#include "uikit/overlaymodality.h"

#include <QAccessible>

MessageBar::MessageBar(QWidget* parent)
    : QStatusBar(parent), m_text(new ElidedLabel(QString(), this)), m_timeout(new QTimer(this))
{
    setObjectName(QStringLiteral("messageBar"));
    setAccessibleName(QStringLiteral("Messages"));
    setSizeGripEnabled(false);
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Messages quote file names and device texts; none of them is markup.
    m_text->setTextFormat(Qt::PlainText);
    addWidget(m_text, 1);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(showMs);
    connect(m_timeout, &QTimer::timeout, this, [this] { setShown(QString()); });
}

QString MessageBar::shownText() const
{
    return m_text->fullText();
}

void MessageBar::showMessage(const QString& text)
{
    // Replaces the message being shown and gives the new one its full time.
    setShown(text);
    m_timeout->start();
    // Said while a dialog shows, it is read above the dialog's scrim, not dimmed under it.
    if (OverlayModality::topOver(window()))
        raise();
}

void MessageBar::setShown(const QString& text)
{
    m_text->setFullText(text);
    QAccessibleEvent named(m_text, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleValueChangeEvent changed(m_text, text);
    QAccessible::updateAccessibility(&changed);
}
