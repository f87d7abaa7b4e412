#include "projectrecord.h"

#include "model/simdjsonview.h"

#include <QByteArrayView>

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

Result<ProjectRecord> parseWithParser(simdjson::dom::parser& parser, const QByteArray& bytes,
                                      const FormReadContext& context,
                                      QList<UnreadableImage>* unreadableImages)
{
    const size_t length = size_t(bytes.size());
    const bool padded = size_t(bytes.capacity()) >= length + simdjson::SIMDJSON_PADDING;
    const auto parsed = padded ? parser.parse(bytes.constData(), length, false)
                               : parser.parse(bytes.constData(), length, true);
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

    std::optional<QString> error;
    forms->forEachMember([&](std::string_view key, const SimdJsonView& formJson) {
        if (error)
            return;
        const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
        auto read = readFormView(name, formJson, context);
        if (!read) {
            error = read.error();
            return;
        }
        record->forms.insert(name, read->form);
        if (unreadableImages)
            unreadableImages->append(read->unreadableImages);
    });
    if (error)
        return Result<ProjectRecord>::failure(*error);
    return record;
}

} // namespace

// The fast decoder takes every file it can, before anything is read from it;
// what it refuses goes to the document decoder, which refuses it too (or,
// rarely, reads what the fast one will not) and says why in its own words.
Result<ProjectRecord> parseProjectBytes(const QByteArray& bytes, const FormReadContext& context,
                                        QList<UnreadableImage>* unreadableImages)
{
    if (!bytes.isValidUtf8())
        return readThroughDocument(bytes, context, unreadableImages);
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
