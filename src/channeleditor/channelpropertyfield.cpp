#include "channelpropertyfield.h"

ChannelPropertyField::ChannelPropertyField(const QString& key, const QString& startText, Commit commit,
                                           QWidget* parent)
    : QLineEdit(startText, parent), m_key(key), m_commit(std::move(commit))
{
    setObjectName(QStringLiteral("value:") + key);
    setAccessibleName(key);
    setTextMargins(5, 0, 0, 0);
    // Its own light face: blue on the theme's near-black would not read.
    setStyleSheet(QStringLiteral("QLineEdit { color: #0D47A1; background: #F5F5F5;"
                                 " border: 1px solid #757575; border-radius: 2px; padding: 2px; }"
                                 " QLineEdit:focus { border: 2px solid #0D47A1; }"));
    // Wide enough for a number; the sheet gives it the width beside its caption.
    setMinimumWidth(80);
    connect(this, &QLineEdit::returnPressed, this, &ChannelPropertyField::submit);
}

void ChannelPropertyField::submit()
{
    if (m_commit)
        m_commit(m_key, text());
}
