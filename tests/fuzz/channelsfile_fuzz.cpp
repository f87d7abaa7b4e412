#include "fuzzfiles.h"

#include "channels/channelsfile.h"

// Any input: the reader gives a tree or a message and never crashes; on a
// failure the id counter keeps its value. A tree read is written without
// failure, reads back, and writes to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = writeInput("input.mdb", data, size);
    ChannelCounters counters;
    counters.nodeIdCounter = 7;
    const auto tree = readChannelsFile(input, counters);
    if (!tree) {
        require(!tree.error().isEmpty(), "a failed read gives no message");
        require(counters.nodeIdCounter == 7, "a failed read changes the id counter");
        return 0;
    }
    require(*tree != nullptr, "a read gives no tree");
    const QString saved = scratchPath("saved.mdb");
    const QString written = writeChannelsFile(saved, **tree);
    require(written.isEmpty(), "a tree read cannot be written:", written);
    const auto again = readChannelsFile(saved, counters);
    require(again.ok(), "a written tree does not read back:", again.error());
    require(encodeJson(channelTreeToJson(**tree)).value() == encodeJson(channelTreeToJson(**again)).value(),
            "a tree changes when written and read again");
    return 0;
}
