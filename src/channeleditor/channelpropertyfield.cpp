#include "channelpropertyfield.h"

ChannelPropertyField::ChannelPropertyField(const QString& key, const QString& startText, Commit commit,
                                           QWidget* parent)
    : QLineEdit(startText, parent), m_key(key), m_commit(std::move(commit))
{
    setObjectName(QStringLiteral("value:") + key);
    setAccessibleName(key);
    setTextMargins(5, 0, 0, 0);
    setStyleSheet(QStringLiteral("color: #0D47A1;"));
    connect(this, &QLineEdit::returnPressed, this, &ChannelPropertyField::submit);
}

void ChannelPropertyField::submit()
{
    if (m_commit)
        m_commit(m_key, text());
}
