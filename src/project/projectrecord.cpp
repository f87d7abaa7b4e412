/*
 * Builds, streams and parses the project record. toJson joins headerJson, which holds the record's
 * own settings, with formsJson, which has one member per form keyed by its name. writeJson emits
 * the same members straight into a JsonWriter. It writes the header from its Json value, then the
 * forms either from the full toJson tree or through writeForms, which can spread the forms over
 * several threads. parseProjectJson reads the members in a fixed sequence and stops at the first
 * bad one, prefixing messages with the context's source name.
 */
#include "projectrecord.h"

#include "jsonmembers.h"

#include "model/parallelwork.h"

#include <algorithm>
#include <vector>

namespace {

// An absent value becomes JSON null rather than an omitted member, so the header carries every
// key.
Json optionalText(const std::optional<QString>& text)
{
    return text ? Json(toUtf8(*text)) : Json(nullptr);
}

QString prefixed(const FormReadContext& context, const QString& why)
{
    // With no source name the reason stands alone; a source "a.proj" and the reason "x" give
    // "a.proj: x".
    return context.sourceName.isEmpty() ? why : context.sourceName + QStringLiteral(": ") + why;
}

} // namespace

ProjectRecord initProjectRecord(const QString& projectName)
{
    ProjectRecord record;
    record.projectName = projectName;
    return record;
}

Json ProjectRecord::headerJson() const
{
    Json json = Json::object();
    json["projectName"] = toUtf8(projectName);
    json["channelsConfigName"] = optionalText(channelsConfigName);
    json["projectPathPlusName"] = optionalText(projectPathPlusName);
    json["mainForm"] = optionalText(mainForm);
    json["splashImage"] = optionalText(splashImage);
    json["thumbnail"] = optionalText(thumbnail);
    json["description"] = toUtf8(description);
    json["toKeepJournal"] = toKeepJournal;
    json["projectRatio"] = projectRatio.toJson();
    return json;
}

Json ProjectRecord::formsJson() const
{
    Json json = Json::object();
    for (const auto& [name, form] : forms)
        json[toUtf8(name)] = form->toJson();
    return json;
}

Json ProjectRecord::toJson() const
{
    Json json = headerJson();
    json["forms"] = formsJson();
    return json;
}

void ProjectRecord::writeForms(JsonWriter& writer, int threads) const
{
    qsizetype expectedSize = 0;
    for (const auto& entry : forms)
        expectedSize += entry.second->jsonSizeHint();
    // Parallel work is used only when the expected output reaches parallelWorkBytes. Below that,
    // or when parallelThreads grants a single thread, the forms are written in sequence into
    // writer itself.
    threads = expectedSize >= parallelWorkBytes ? parallelThreads(size_t(forms.size()), threads) : 1;
    writer.beginObject();
    if (threads == 1) {
        for (const auto& [name, form] : forms) {
            writer.key(name);
            form->writeJson(writer);
        }
        return writer.endObject();
    }
    // Side by side into writers of their own, joined in order with each
    // form's lines as one writer gives them.
    std::vector<std::pair<const QString*, const FormRecord*>> entries;
    // The vector gives each worker indexed access to a form's name and record, pointing into forms
    // rather than copying them.
    for (const auto& [name, form] : forms)
        entries.emplace_back(&name, form.get());
    // The first callback builds each form's value in a writer of its own. The second appends the
    // key and that value to writer by index, so the forms keep their map order.
    makeInOrder(
        entries.size(), threads,
        [&](size_t i) {
            // valueWriter sizes each child writer from that form's own hint.
            JsonWriter value = writer.valueWriter(entries[i].second->jsonSizeHint());
            entries[i].second->writeJson(value);
            return value;
        },
        [&](size_t i, const JsonWriter& value) {
            writer.key(*entries[i].first);
            writer.writtenValue(value);
        },
        [](const JsonWriter&) { return false; });
    writer.endObject();
}

void ProjectRecord::writeJson(JsonWriter& writer, int threads) const
{
    const Json header = headerJson();
    writer.beginObject();
    for (const auto& [key, value] : header.items()) {
        writer.key(std::string_view(key));
        writeJsonValue(writer, value);
    }
    writer.literalKey("forms");
    // When mergesInUtf8 flags any form name, the forms are written from the Json object built by
    // toJson instead of being streamed through writeForms.
    const bool namesMayMerge =
        std::any_of(forms.begin(), forms.end(), [](const auto& entry) { return mergesInUtf8(entry.first); });
    if (namesMayMerge) {
        writeJsonValue(writer, toJson()["forms"]);
    } else {
        writeForms(writer, threads);
    }
    writer.endObject();
}

Result<ProjectRecord> parseProjectJson(const Json& json, const FormReadContext& context,
                                       QList<UnreadableImage>* unreadableImages)
{
    using namespace JsonMembers;
    const auto fail = [&](const QString& why) {
        return Result<ProjectRecord>::failure(prefixed(context, why));
    };
    if (!json.is_object())
        return fail(QStringLiteral("the project file is not a JSON object"));
    const auto name = requireString(json, "projectName");
    if (!name)
        return fail(name.error());
    // The record is started from the name, so every later field fills a record that already
    // carries it.
    ProjectRecord record = initProjectRecord(*name);

    // The five path members all go through optionalString, and the first failure ends the parse.
    const std::pair<const char*, std::optional<QString>*> paths[] = {
        {"channelsConfigName", &record.channelsConfigName},
        {"projectPathPlusName", &record.projectPathPlusName},
        {"mainForm", &record.mainForm},
        {"splashImage", &record.splashImage},
        {"thumbnail", &record.thumbnail},
    };
    for (const auto& [key, field] : paths) {
        auto value = optionalString(json, key);
        if (!value)
            return fail(value.error());
        *field = std::move(*value);
    }
    const auto description = optionalString(json, "description");
    if (!description)
        return fail(description.error());
    // A null or missing description becomes an empty string, because the field itself is not
    // optional.
    record.description = description->value_or(QString());

    const auto journal = requireBool(json, "toKeepJournal");
    if (!journal)
        return fail(journal.error());
    record.toKeepJournal = *journal;

    // Presence and object type are checked here so that the message names projectRatio. Errors
    // from inside it get an "in \"projectRatio\":" prefix.
    const Json* ratio = find(json, "projectRatio");
    if (!ratio)
        return fail(QStringLiteral("member \"projectRatio\" is missing"));
    if (!ratio->is_object())
        return fail(QStringLiteral("member \"projectRatio\" must be an object"));
    auto parsedRatio = projectRatioFromJson(*ratio);
    if (!parsedRatio)
        return fail(QStringLiteral("in \"projectRatio\": %1").arg(parsedRatio.error()));
    record.projectRatio = *parsedRatio;

    const Json* forms = find(json, "forms");
    if (!forms)
        return fail(QStringLiteral("member \"forms\" is missing"));
    if (!forms->is_object())
        return fail(QStringLiteral("member \"forms\" must be an object"));
    for (const auto& [name, formJson] : forms->items()) {
        auto read = readFormJson(fromUtf8(name), formJson, context);
        // A form error is returned as readFormJson gives it, without the prefix; the context is
        // passed to readFormJson instead.
        if (!read)
            return Result<ProjectRecord>::failure(read.error());
        // Forms are keyed by their decoded names. Unreadable images are appended per form when a
        // list is given, and they never fail the read.
        record.forms.insert(fromUtf8(name), read->form);
        if (unreadableImages)
            unreadableImages->append(read->unreadableImages);
    }
    return record;
}
