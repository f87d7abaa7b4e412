#include "projectrecord.h"

#include "model/parallelwork.h"
#include "model/simdjsonview.h"

#include <QByteArrayView>

#include <cstring>
#include <optional>
#include <vector>

namespace {

QString prefixed(const FormReadContext& context, const QString& why)
{
    return context.sourceName.isEmpty() ? why : context.sourceName + QStringLiteral(": ") + why;
}

// The document decoder's reading: the reference, and the one that words the
// messages of a file that is not JSON.
Result<ProjectRecord> readThroughDocument(const QByteArray& bytes, const FormReadContext& context,
                                          QList<UnreadableImage>* unreadableImages)
{
    const auto json = decodeJson(bytes);
    if (!json)
        return Result<ProjectRecord>::failure(prefixed(context, json.error()));
    return parseProjectJson(*json, context, unreadableImages);
}

// The bytes with the room past their end that the decoder reads into. Kept
// between reads like the decoder's own buffers: taking that much memory
// afresh for each file costs more than the copy.
const char* paddedBytes(const QByteArray& bytes)
{
    const size_t length = size_t(bytes.size());
    if (size_t(bytes.capacity()) >= length + simdjson::SIMDJSON_PADDING)
        return bytes.constData();
    thread_local std::vector<char> padded;
    if (padded.size() < length + simdjson::SIMDJSON_PADDING)
        padded.resize(length + simdjson::SIMDJSON_PADDING);
    if (length > 0)
        std::memcpy(padded.data(), bytes.constData(), length);
    std::memset(padded.data() + length, 0, simdjson::SIMDJSON_PADDING);
    return padded.data();
}

Result<ProjectRecord> parseWithParser(simdjson::dom::parser& parser, const QByteArray& bytes,
                                      const FormReadContext& context,
                                      QList<UnreadableImage>* unreadableImages)
{
    const auto parsed = parser.parse(paddedBytes(bytes), size_t(bytes.size()), false);
    if (parsed.error() || parsed.value_unsafe().type() != simdjson::dom::element_type::OBJECT)
        return readThroughDocument(bytes, context, unreadableImages);
    const SimdJsonView root(parsed.value_unsafe());

    // The project's own members are few: the document's reader checks them.
    Json header = Json::object();
    std::optional<SimdJsonView> forms;
    root.forEachMember([&](std::string_view key, const SimdJsonView& value) {
        if (key == "forms" && value.isObject()) {
            forms = value;
            header[std::string(key)] = Json::object();
        } else {
            header[std::string(key)] = value.toJson();
        }
    });
    auto record = parseProjectJson(header, context);
    if (!record || !forms)
        return record;

    std::vector<std::pair<QString, SimdJsonView>> members;
    forms->forEachMember([&](std::string_view key, const SimdJsonView& formJson) {
        members.emplace_back(QString::fromUtf8(key.data(), qsizetype(key.size())), formJson);
    });
    // The forms are read side by side, and taken in the file's order with
    // their lines and the first failure as one read after the other gives them.
    const int threads =
        bytes.size() >= parallelWorkBytes ? parallelThreads(members.size(), context.readThreads) : 1;
    std::optional<QString> error;
    makeInOrder(
        members.size(), threads,
        [&](size_t i) { return readFormView(members[i].first, members[i].second, context); },
        [&](size_t i, Result<FormRead> read) {
            if (!read) {
                error = read.error();
                return;
            }
            record->forms.insert(members[i].first, read->form);
            if (unreadableImages)
                unreadableImages->append(read->unreadableImages);
        },
        [](const Result<FormRead>& read) { return !read; });
    if (error)
        return Result<ProjectRecord>::failure(*error);
    return record;
}

} // namespace

// The fast decoder takes every file it can, before anything is read from it;
// what it refuses (text that is not UTF-8 included: it checks that itself)
// goes to the document decoder, which refuses it too (or, rarely, reads what
// the fast one will not) and says why in its own words.
Result<ProjectRecord> parseProjectBytes(const QByteArray& bytes, const FormReadContext& context,
                                        QList<UnreadableImage>* unreadableImages)
{
    // Kept between reads: its buffers are large, and making them afresh for
    // each file costs more than the parse itself.
    thread_local simdjson::dom::parser parser;
    try {
        return parseWithParser(parser, bytes, context, unreadableImages);
    } catch (...) {
        // A parser whose buffers failed to grow is left half-made and would
        // crash the next read: start the next one afresh (and give the memory back).
        parser = simdjson::dom::parser{};
        throw;
    }
}
