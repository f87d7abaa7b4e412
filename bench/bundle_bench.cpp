// Bundling a project with 200 images of about 200 KB each, beside `zip -r` of
// the same files. Both report bytes_per_second over the images' bytes. The
// images are incompressible (as PNG or JPEG data is); the "Bitmaps" pair does
// the same with bitmaps that deflate does shrink.

#include "project/projectbundle.h"
#include "project/projectfiles.h"

#include "model/widgetrecords.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int imageCount = 200;
constexpr int imageBytes = 200 * 1024;

class NoSounds : public DangerSoundSource {
public:
    QStringList dangerSounds() const override { return {}; }
};

class Silent : public MessageSink {
public:
    void showMessage(const QString& text) override { last = text; }
    QString last;
};

enum class Images { compressed, bitmaps };

// Random bytes, as incompressible as real PNG or JPEG data; or the rows of a
// smooth picture with a little noise, which deflate shrinks to about a third.
QByteArray makeImage(Images kind, QRandomGenerator& random)
{
    QByteArray bytes(imageBytes, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), imageBytes / 4);
    if (kind == Images::bitmaps)
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i % 3072) / 24 + (bytes[i] & 1));
    return bytes;
}

// Made once per kind: the images, a saved project whose one form shows each
// of them, and its files.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<ProjectSession> session;
    qint64 totalBytes = 0;

    explicit Fixture(Images kind)
    {
        const QString images = dir.path() + "/images";
        QDir().mkpath(images);
        session = newProjectSession(dir.path() + "/Plant", ProjectRatio{});
        session->project->mainForm = "Main";
        auto form = std::make_shared<FormRecord>("Main");
        form->addWatermarkIfEmpty();
        QRandomGenerator random(42);
        for (int i = 1; i <= imageCount; ++i) {
            const QByteArray bytes = makeImage(kind, random);
            const QString extension = kind == Images::bitmaps ? "bmp" : "png";
            const QString path = QStringLiteral("%1/image%2.%3").arg(images).arg(i).arg(extension);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
            totalBytes += bytes.size();
            auto widget = std::make_shared<ImageWidget>(i);
            widget->properties().set("widgetImage", path);
            form->widgets().emplace_back(std::make_shared<WidgetLayer>(i, 100.0, 100.0, widget));
        }
        session->project->forms.insert("Main", form);
        if (!writeProjectFile(*session).isEmpty() || !writeSummaryFile(*session).isEmpty() ||
            !writeJsonFile(session->channelsFilePath, Json::object()).isEmpty())
            std::abort();
    }
};

Fixture& fixture(Images kind)
{
    if (kind == Images::bitmaps) {
        static Fixture bitmaps(Images::bitmaps);
        return bitmaps;
    }
    static Fixture compressed(Images::compressed);
    return compressed;
}

void bundleOf(benchmark::State& state, Images kind)
{
    Fixture& f = fixture(kind);
    Silent messages;
    for (auto _ : state) {
        const BundleOutcome outcome = ProjectBundle::createBundle(f.session.get(), NoSounds(), messages);
        if (!outcome.written || outcome.entries.size() != imageCount + 3)
            state.SkipWithError(messages.last.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
}

void zipOf(benchmark::State& state, Images kind)
{
    Fixture& f = fixture(kind);
    if (QStandardPaths::findExecutable("zip").isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString command =
        QStringLiteral("cd '%1' && rm -f zipped.zip && zip -r -q zipped.zip images").arg(f.dir.path());
    for (auto _ : state)
        if (std::system(command.toLocal8Bit().constData()) != 0)
            state.SkipWithError("zip failed");
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
}

void createBundle(benchmark::State& state)
{
    bundleOf(state, Images::compressed);
}

void zipR(benchmark::State& state)
{
    zipOf(state, Images::compressed);
}

void createBundleOfBitmaps(benchmark::State& state)
{
    bundleOf(state, Images::bitmaps);
}

void zipROfBitmaps(benchmark::State& state)
{
    zipOf(state, Images::bitmaps);
}

} // namespace

BENCHMARK(createBundle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(zipR)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(createBundleOfBitmaps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(zipROfBitmaps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
