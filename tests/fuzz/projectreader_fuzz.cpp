#include "fuzzfiles.h"

#include "model/jsonio.h"
#include "project/projectfiles.h"

// Any input: the reader gives a record or a message and never crashes. A
// record read is saved without failure, reads back, and saves to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = writeInput("input.proj", data, size);
    const auto record = readProjectFile(input);
    if (!record) {
        require(!record.error().isEmpty(), "a failed read gives no message");
        return 0;
    }
    const QString saved = scratchPath("saved.proj");
    const QString written = writeProjectFile(*record, saved);
    require(written.isEmpty(), "a record read cannot be written:", written);
    const auto again = readProjectFile(saved);
    require(again.ok(), "a written project does not read back:", again.error());
    require(encodeJson(record->toJson()).value() == encodeJson(again->toJson()).value(),
            "a project changes when written and read again");
    return 0;
}
