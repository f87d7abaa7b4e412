#pragma once

#include "channelrecord.h"
#include "channeltreenode.h"

#include <QString>

#include <optional>

// True when the text holds a character other than the blank " ".
bool hasNonBlankText(const QString& text);

// Integers: optional sign, then decimal digits or "0x" and hex digits; blanks
// around are allowed. Never octal.
std::optional<qint64> parseChannelInteger(const QString& text);
// Reals: optional sign, fraction and exponent, or NaN/Infinity spelled out.
std::optional<double> parseChannelReal(const QString& text);

// Stores the submitted text of one sheet field into the record, or returns
// the message that tells why not (empty when stored or nothing to check).
// The node's channelName follows name and alias edits.
QString commitChannelField(ChannelRecord& record, const QString& key, const QString& text,
                           ChannelTreeNode* channelNode);

// The same for a connection node's four fields.
QString commitConnectionField(ChannelTreeNode& connection, const QString& key, const QString& text);
