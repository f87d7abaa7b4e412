// Writes and reads a generated project of 100 forms x 100 widgets through the
// project file's writer and reader, next to a plain ordered_json parse of the
// same bytes (and the document writer and reader they replace).

#include "model/consolelog.h"
#include "model/formreader.h"
#include "model/widgetrecords.h"
#include "project/projectrecord.h"

#include <simdjson.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int formCount = 100;
constexpr int widgetsPerForm = 100;

const auto& placedKinds = placeableKinds();

FormRecordPtr generatedForm(int index)
{
    auto form = std::make_shared<FormRecord>(QStringLiteral("Form %1").arg(index));
    form->addWatermarkIfEmpty();
    for (int id = 1; id <= widgetsPerForm; ++id) {
        const PlaceableKind& placed = placedKinds[(index + id) % placedKinds.size()];
        auto record = createWidgetRecord(placed.kind, id, placed.chartType);
        record->properties().set("widgetName", QStringLiteral("Widget %1.%2").arg(index).arg(id));
        const double top = 50.0 + 5 * id, left = 100.0 + 5 * id;
        record->properties().set("widgetTop", top);
        record->properties().set("widgetLeft", left);
        form->widgets().emplace_back(std::make_shared<WidgetLayer>(id, 50.0, 150.0, record, top, left));
    }
    return form;
}

struct Project {
    ProjectRecord record;
    QByteArray bytes;
};

Result<QByteArray> streamedProject(const ProjectRecord& record, int threads = 0)
{
    qsizetype expectedSize = 4096;
    for (const auto& entry : record.forms)
        expectedSize += entry.second->jsonSizeHint();
    JsonWriter writer(expectedSize);
    record.writeJson(writer, threads);
    return writer.finish();
}

const Project& project()
{
    static const Project p = [] {
        discardConsoleLog();
        Project made{initProjectRecord("Bench.proj"), {}};
        made.record.mainForm = "Form 0";
        for (int i = 0; i < formCount; ++i) {
            auto form = generatedForm(i);
            made.record.forms.insert(form->formName(), form);
        }
        made.bytes = *encodeJson(made.record.toJson());
        if (*streamedProject(made.record) != made.bytes)
            std::abort(); // the two writers must agree
        std::fprintf(stderr, "project: %d forms x %d widgets, %lld bytes\n", formCount, widgetsPerForm,
                     static_cast<long long>(made.bytes.size()));
        return made;
    }();
    return p;
}

void requireRead(const Result<ProjectRecord>& read)
{
    if (read && read->forms.size() == formCount)
        return;
    std::fprintf(stderr, "%s\n", read ? "forms missing" : read.error().toStdString().c_str());
    std::abort();
}

// Every record to the file's bytes.
void WriteProject(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto bytes = streamedProject(p.record);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

// The same on the calling thread alone.
void WriteProjectOneThread(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto bytes = streamedProject(p.record, 1);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

// The writer before the streaming one: a document, then its dump.
void WriteProjectThroughTree(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto bytes = encodeJson(p.record.toJson());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void ToJsonOnly(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto json = p.record.toJson();
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

// The file's bytes to every form with its records.
void ReadProject(benchmark::State& state)
{
    const Project& p = project();
    const FormReadContext context{"bench.proj"};
    for (auto _ : state) {
        auto read = parseProjectBytes(p.bytes, context);
        requireRead(read);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

// The same on the calling thread alone: the reader's own cost, next to the
// parse on equal terms.
void ReadProjectOneThread(benchmark::State& state)
{
    const Project& p = project();
    FormReadContext context{"bench.proj"};
    context.readThreads = 1;
    for (auto _ : state) {
        auto read = parseProjectBytes(p.bytes, context);
        requireRead(read);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

// The reader before the fast one: a document, then the records from it.
void ReadProjectThroughDocument(benchmark::State& state)
{
    const Project& p = project();
    const FormReadContext context{"bench.proj"};
    for (auto _ : state) {
        const auto json = decodeJson(p.bytes);
        auto read = parseProjectJson(*json, context);
        requireRead(read);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void ReadFormsFromParsedJson(benchmark::State& state)
{
    const Project& p = project();
    const FormReadContext context{"bench.proj"};
    const Json json = *decodeJson(p.bytes);
    for (auto _ : state) {
        auto read = parseProjectJson(json, context);
        requireRead(read);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void DecodeJson(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto json = decodeJson(p.bytes);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void PlainOrderedJsonParse(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(p.bytes.constBegin(), p.bytes.constEnd());
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

// The fast decoder alone, for scale: what the reader adds is the records.
void PlainSimdJsonParse(benchmark::State& state)
{
    const Project& p = project();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        auto doc = parser.parse(p.bytes.constData(), size_t(p.bytes.size()));
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

} // namespace

// The forms of a project this size are written and read on every core: the
// time that counts is the wall's.
BENCHMARK(WriteProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteProjectOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteProjectThroughTree)->Unit(benchmark::kMillisecond);
BENCHMARK(ToJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadProjectOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadProjectThroughDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFormsFromParsedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJson)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainOrderedJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSimdJsonParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
