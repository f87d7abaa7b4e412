/*
 * Checks and stores property sheet edits into channel records and connection nodes.
 * commitChannelField tries name and alias first, then a constant's textValue, then a table of
 * rules keyed by the property name. Each rule parses the text, tests its range and stores it,
 * returning a refusal or the empty text. The integer and real parsers serve both the rules and the
 * connection fields; a key without a rule is accepted and changes nothing.
 */
#include "channelpropertycommit.h"

#include "formulacheck.h"

#include "model/consolelog.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>

namespace {

const QString notDigital = QStringLiteral("Not a digital input value!");
const QString notInt = QStringLiteral("Not a int value!");

using Rule = std::function<QString(ChannelRecord&, const QString&)>;

// An integer rule: the bounds test, then the store.
Rule integerRule(std::function<bool(qint64)> inRange, QString refusal, QString notNumber,
                 std::function<void(ChannelRecord&, qint64)> store)
{
    // The parse is tested before the range, so "abc" gives notNumber and "50" for period gives the
    // refusal; the record is untouched on either.
    return [=](ChannelRecord& record, const QString& text) -> QString {
        const auto value = parseChannelInteger(text);
        if (!value)
            return notNumber;
        if (!inRange(*value))
            return refusal;
        store(record, *value);
        return {};
    };
}

Rule formulaRule(FormulaRole role, std::optional<QString> ChannelRecord::*field)
{
    // field selects which optional formula string is set. The text is stored as submitted, not
    // trimmed; an accepted non-empty danger formula also logs its evaluation.
    return [=](ChannelRecord& record, const QString& text) -> QString {
        const FormulaCheck check = checkFormula(role, text);
        if (role == FormulaRole::Danger && !text.isEmpty() && check.accepted())
            consoleLog(QStringLiteral("danger formula result: ") + check.evaluation.text());
        if (!check.accepted())
            return check.refusal;
        record.*field = text;
        return {};
    };
}

// NaN parses but fails every comparison, so it needs its own test. Examples: "-1" and "NaN" are
// refused as not > 0; "1e400" parses as infinite and gets the finite refusal.
QString commitJournalDelta(ChannelRecord& record, const QString& text)
{
    const auto value = parseChannelReal(text);
    if (!value)
        return notDigital;
    if (std::isnan(*value) || *value <= 0)
        return QStringLiteral("journalDelta must be > 0");
    // The channels file cannot hold an infinite number.
    if (std::isinf(*value))
        return QStringLiteral("journalDelta must be a finite number > 0");
    record.journalDelta = *value;
    return {};
}

// Sets whichever of the two address fields the record has; any other record only gets the log
// line.
void setAddress(ChannelRecord& record, qint64 value)
{
    consoleLog(QStringLiteral("address: ") + QString::number(value));
    if (auto* modbus = dynamic_cast<ModbusChannel*>(&record))
        modbus->address = value;
    else if (auto* virtualChannel = dynamic_cast<VirtualChannel*>(&record))
        virtualChannel->address = value;
}

// Built once. Keys not listed here, such as "type", "displayMode", "journalTimeout" or
// "dangerSound", make commitChannelField return the empty text without storing. Ranges: period
// from 101; checkDangerPeriod 0 or 1000 to 10000, so 500 is refused; dangerSoundPause 0 or 1000 to
// 60000.
const std::map<QString, Rule>& numberAndFormulaRules()
{
    static const std::map<QString, Rule> rules = {
        {"period", integerRule([](qint64 v) { return v > 100; }, "period must be >100", notDigital,
                               [](ChannelRecord& r, qint64 v) { r.period = v; })},
        {"address", integerRule([](qint64 v) { return v >= 0 && v <= 65535; }, "address must be 0...65535",
                                notInt, setAddress)},
        {"fractionSize",
         integerRule([](qint64 v) { return v >= 0 && v <= 5; }, "fractionSize must be 0...5", notInt,
                     [](ChannelRecord& r, qint64 v) {
                         consoleLog(QStringLiteral("fractionSize: ") + QString::number(v));
                         r.fractionSize = v;
                     })},
        {"readFormula", formulaRule(FormulaRole::ReadWrite, &ChannelRecord::readFormula)},
        {"writeFormula", formulaRule(FormulaRole::ReadWrite, &ChannelRecord::writeFormula)},
        {"journalDelta", commitJournalDelta},
        {"dangerFormula", formulaRule(FormulaRole::Danger, &ChannelRecord::dangerFormula)},
        {"checkDangerPeriod", integerRule([](qint64 v) { return v == 0 || (v >= 1000 && v <= 10000); },
                                          "checkDangerPeriod must be >=1000  and <= 10000 or 0", notDigital,
                                          [](ChannelRecord& r, qint64 v) { r.checkDangerPeriod = v; })},
        {"dangerSoundPause", integerRule([](qint64 v) { return v == 0 || (v >= 1000 && v <= 60000); },
                                         "dangerSoundPause must be >=1000  and <= 60000 or 0", notDigital,
                                         [](ChannelRecord& r, qint64 v) { r.dangerSoundPause = v; })},
    };
    return rules;
}

// False for any other key, so the caller moves on. A blank name becomes "noName" and a blank alias
// none. The node's label is then rebuilt, e.g. alias "A", name "x" gives "A~x".
bool commitNameOrAlias(ChannelRecord& record, const QString& key, const QString& text,
                       ChannelTreeNode* channelNode)
{
    if (key == QLatin1String("channelName"))
        record.name = hasNonBlankText(text) ? text.trimmed() : QStringLiteral("noName");
    else if (key == QLatin1String("alias"))
        record.alias = hasNonBlankText(text) ? text.trimmed() : QString();
    else
        return false;
    if (channelNode)
        channelNode->channelName = channelLabel(record);
    return true;
}

// Accepts 1 to 65535; "0" and "65536" give none.
std::optional<qint64> portLike(const QString& text)
{
    const auto value = parseChannelInteger(text);
    return value && *value > 0 && *value < 65536 ? value : std::nullopt;
}

} // namespace

// Only U+0020 counts as blank; a tab or other whitespace counts as text.
bool hasNonBlankText(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return true;
    }
    return false;
}

// Group 1 is the sign, 3 the hex digits, 4 the decimal digits. Examples: " -0x1F " gives -31, "08"
// gives 8. A magnitude past the qint64 range fails toLongLong and gives none.
std::optional<qint64> parseChannelInteger(const QString& text)
{
    static const QRegularExpression syntax(QStringLiteral("^([+-]?)(0[xX]([0-9a-fA-F]+)|([0-9]+))$"));
    const auto match = syntax.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const bool hex = !match.captured(3).isEmpty();
    const qint64 magnitude =
        hex ? match.captured(3).toLongLong(&ok, 16) : match.captured(4).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

std::optional<double> parseChannelReal(const QString& text)
{
    static const QRegularExpression syntax(
        QStringLiteral("^[+-]?(NaN|Infinity|([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)$"));
    const QString trimmed = text.trimmed();
    if (!syntax.match(trimmed).hasMatch())
        return std::nullopt;
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    if (trimmed.endsWith(QLatin1String("NaN")))
        return std::nan("");
    if (trimmed.endsWith(QLatin1String("Infinity")))
        return negative ? -INFINITY : INFINITY;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // Too large for a double reads as infinite.
    if (!ok && std::isinf(value))
        return value;
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Name and alias are handled for every kind first; a constant record takes only textValue besides,
// and any other key on it is ignored without a message.
QString commitChannelField(ChannelRecord& record, const QString& key, const QString& text,
                           ChannelTreeNode* channelNode)
{
    if (commitNameOrAlias(record, key, text, channelNode))
        return {};
    if (auto* constant = dynamic_cast<ConstantChannel*>(&record)) {
        if (key == QLatin1String("textValue"))
            constant->textValue = text.trimmed();
        return {};
    }
    const auto& rules = numberAndFormulaRules();
    const auto rule = rules.find(key);
    return rule == rules.end() ? QString() : rule->second(record, text);
}

// Name and IP are stored as given, unchecked. For the two numbers, text that is no integer gets
// notDigital before the range test: "abc" gives "Not a digital input value!", "0" the range
// message. Other keys change nothing.
QString commitConnectionField(ChannelTreeNode& connection, const QString& key, const QString& text)
{
    if (key == QLatin1String("connectionName")) {
        connection.connectionName = text;
    } else if (key == QLatin1String("connectionIp")) {
        connection.connectionIP = text;
    } else if (key == QLatin1String("connectionPort") || key == QLatin1String("reconnectPause")) {
        const bool port = key == QLatin1String("connectionPort");
        if (!parseChannelInteger(text))
            return notDigital;
        const auto value = portLike(text);
        if (!value)
            return port ? QStringLiteral("Connection port must be > 0 and < 65536")
                        : QStringLiteral("Connection reconnectPause must be > 0 and < 65536");
        (port ? connection.connectionPort : connection.reconnectPause) = *value;
    }
    return {};
}
