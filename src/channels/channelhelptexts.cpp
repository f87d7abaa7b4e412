/*
 * Holds the tooltip texts of the property sheet's keys, each kept as a list of lines and joined
 * with line breaks when asked for.
 */
#include "channelhelptexts.h"

#include <QHash>
#include <QStringList>

namespace {

// Built once on the first call as a function-local static and shared by every later call. The keys
// are the property map's row keys; a key with no entry here, such as "textValue", gets no tooltip.
// Lines keep their leading blanks, and an empty line entry ends the text with a line break:
// "address" gives "Modbus address of channel" followed by "\n".
const QHash<QString, QStringList>& helpLines()
{
    static const QHash<QString, QStringList> lines = {
        {"channelName",
         {"Channel Name", "a string should start with a letter,", " must be unique in connection"}},
        {"alias",
         {"The prefix to channelName", " is used in forms with unified UI  ",
          "with different channels binded", "(aliased forms)"}},
        {"period", {"The period of channel reading in ms", " must be > 100"}},
        {"address", {"Modbus address of channel", ""}},
        {"type", {"Type (region) of modbus address", " coils, discretes, holdings, inputs"}},
        {"fractionSize", {"the precision of double"}},
        {"displayMode", {"The numeric display format", " Uint16, Int16, Uint32, Int32, Float32"}},
        {"readFormula",
         {"The formula, that implements", "to value after reading from the channel.",
          " Must be in f(val) format,", " where val is value received from channel.",
          "Example val*10, val/100, (val+1)*2 ...", "Not available for coils and discretes!"}},
        {"writeFormula",
         {"The formula, that implements", "to value before writing to the channel.",
          " Must be in f(val) format,", " where val is value received from channel.",
          "Example val*10, val/100, (val+1)*2 ...", "Most of modbus devices support integers.",
          "See user manual of device", "Not available for coils and discretes!"}},
        {"journalDelta",
         {"Journal Delta defines deviation", "from current value to store new value in database.",
          "Must be > 0.", "Could be used jointly with Journal Timeout property,",
          "first event will invoke the store method.",
          "Journal Delta event will allways invoke the store method."}},
        {"journalTimeout",
         {"Journal Timeout defines an interval", "after wich new value will be stored in database,",
          "even if the value has been not changed", "Could be used jointly with Journal Delta property,",
          "first event will invoke the store method.",
          "Journal Delta event will allways invoke the store method."}},
        {"dangerFormula",
         {"Danger Formula defines the condition", "when it returns \"true\" ,", "danger sound be played.",
          "Example: val > 100, val-10 < 0, val = 1, val != 0..."}},
        {"checkDangerPeriod",
         {"Check Danger Period defines the period", "to check danger formula condition",
          "and danger sound  playing.", ""}},
        {"dangerSound", {"Danger Sound defines the mp3 file", "to be played."}},
        {"dangerSoundPause",
         {"Pause between sounds play", "If pause value is 0,", "the danger sound be played once"}},
        {"connectionName",
         {"Connection Name", "a string should start with a letter,", " must be unique in Project"}},
        {"connectionIp", {"Connection IP", "The IP address of connection,"}},
        {"connectionPort", {"Connection port", "The port number of connection,"}},
        {"reconnectPause", {"Timeout between attempts to establish a connection", ""}},
    };
    return lines;
}

} // namespace

// value gives an empty list for an unknown key, and joining an empty list gives the empty text, so
// a missing key needs no special case.
QString channelPropertyHelp(const QString& key)
{
    return helpLines().value(key).join(QLatin1Char('\n'));
}
