#include "discoveryanswer.h"

#include <QRegularExpression>

std::optional<DiscoveryAnswer> parseDiscoveryAnswer(const QByteArray& payload)
{
    const QStringList fields = QString::fromLatin1(payload).split(QLatin1Char(','));
    if (fields.size() < 4)
        return std::nullopt;
    DiscoveryAnswer answer;
    if (isDottedIpv4(fields[0]))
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
