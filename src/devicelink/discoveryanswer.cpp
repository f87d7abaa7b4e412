/*
 * Splits an answer into an address and three device fields. The address must be in strict dotted
 * form and must not fall in the special ranges, which are judged by its numeric value.
 */
#include "discoveryanswer.h"

#include <QHostAddress>
#include <QRegularExpression>

std::optional<DiscoveryAnswer> parseDiscoveryAnswer(const QByteArray& payload)
{
    const QStringList fields = QString::fromLatin1(payload).split(QLatin1Char(','));
    if (fields.size() < 4)
        return std::nullopt;
    DiscoveryAnswer answer;
    // An unusable first field still yields the fields, with an empty address.
    if (isDeviceAddress(fields[0]))
        answer.address = fields[0];
    answer.device = {fields[1], fields[2], fields[3]};
    return answer;
}

bool isDottedIpv4(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral(
        R"(^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}$)"));
    return dotted.match(text).hasMatch();
}

bool isDeviceAddress(const QString& text)
{
    if (!isDottedIpv4(text))
        return false;
    const quint32 v4 = QHostAddress(text).toIPv4Address();
    const bool loopback = (v4 >> 24) == 127;
    return v4 != 0 && !loopback && (v4 >> 28) < 0xe; // 224.0.0.0 and up: multicast, reserved, broadcast
}
