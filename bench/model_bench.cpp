// Writes and reads a generated project of 100 forms x 100 widgets through the
// model's JSON, next to a plain ordered_json parse of the same bytes.

#include "model/consolelog.h"
#include "model/formreader.h"
#include "model/widgetrecords.h"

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
    std::vector<FormRecordPtr> forms;
    QByteArray bytes;
};

Json projectJson(const std::vector<FormRecordPtr>& forms)
{
    Json json = Json::object();
    Json& members = json["forms"] = Json::object();
    for (const auto& form : forms)
        members[toUtf8(form->formName())] = form->toJson();
    return json;
}

const Project& project()
{
    static const Project p = [] {
        setConsoleLogSink([](const QString&) {});
        Project made;
        for (int i = 0; i < formCount; ++i)
            made.forms.push_back(generatedForm(i));
        made.bytes = *encodeJson(projectJson(made.forms));
        std::fprintf(stderr, "project: %d forms x %d widgets, %lld bytes\n", formCount, widgetsPerForm,
                     static_cast<long long>(made.bytes.size()));
        return made;
    }();
    return p;
}

std::vector<FormRecordPtr> readProject(const Json& json, const FormReadContext& context)
{
    std::vector<FormRecordPtr> forms;
    for (const auto& [name, object] : json["forms"].items()) {
        auto read = readFormJson(fromUtf8(name), object, context);
        if (!read.ok())
            throw std::runtime_error(read.error().toStdString());
        forms.push_back(read->form);
    }
    return forms;
}

void WriteProject(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto bytes = encodeJson(projectJson(p.forms));
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void ToJsonOnly(benchmark::State& state)
{
    const Project& p = project();
    for (auto _ : state) {
        auto json = projectJson(p.forms);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void ReadProject(benchmark::State& state)
{
    const Project& p = project();
    const FormReadContext context{"bench.proj"};
    for (auto _ : state) {
        const auto json = decodeJson(p.bytes);
        auto forms = readProject(*json, context);
        benchmark::DoNotOptimize(forms);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void ReadFormsFromParsedJson(benchmark::State& state)
{
    const Project& p = project();
    const FormReadContext context{"bench.proj"};
    const Json json = *decodeJson(p.bytes);
    for (auto _ : state) {
        auto forms = readProject(json, context);
        benchmark::DoNotOptimize(forms);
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

} // namespace

BENCHMARK(WriteProject)->Unit(benchmark::kMillisecond);
BENCHMARK(ToJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFormsFromParsedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJson)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainOrderedJsonParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
