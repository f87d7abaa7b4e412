/*
 * Builds a project's bundle archive. collectBundleFiles gathers image paths from the forms and
 * their widgets, plus the danger sounds. writeBundleArchive turns those, the thumbnail and the
 * project's own three files into ordered requests that BundleJobs reads and deflates ahead.
 * BundleRun packs each result in order, reporting files it cannot add while packing the rest. A
 * failure to open, add to or commit the archive itself shows one message and leaves written false.
 */
#include "projectbundle.h"

#include "bundlearchive.h"
#include "bundlejobs.h"
#include "bundlesource.h"
#include "model/paths.h"

#include "model/consolelog.h"

#include <QFileInfo>
#include <QHash>

#include <functional>

namespace {

// These single-extension lists are each request's allowed extensions for the project's own three
// files.
const QStringList projectExtension{"proj"};
const QStringList summaryExtension{"thumb"};
const QStringList channelsExtension{"mdb"};

// One run of the archive writer: packs entries and reports what it cannot.
class BundleRun {
public:
    BundleRun(const QString& path, MessageSink& messages) : m_archive(path), m_messages(messages) {}

    bool open()
    {
        // The archive's error is shown here once; the caller then returns failed(), whose written
        // is still false.
        const QString error = m_archive.open();
        if (error.isEmpty())
            return true;
        m_messages.showMessage(error);
        return false;
    }

    bool broken() const { return m_broken; }

    // The file's entry as the jobs made it, or why it could not be read.
    void pack(const BundleRequest& request, const Result<DeflatedEntry>& entry)
    {
        const QString& kind = request.kind;
        const QString& path = request.path;
        // Once the archive breaks, every later entry is dropped without a report.
        if (m_broken)
            return;
        if (!entry)
            return report(kind, path, entry.error());
        const QString name = fileNameOf(path);
        // The canonical path tells the same file reached by another path or link apart from a
        // different file that has the same name.
        const QString identity = QFileInfo(path).canonicalFilePath();
        // Entries are named by file name alone, so "a/x.png" and "b/x.png" collide. The first is
        // packed, and the second is reported unless both resolve to the same canonical path.
        if (const auto taken = m_names.constFind(name); taken != m_names.constEnd()) {
            // The same file named twice is already in; another file of that
            // name would make the bundle ambiguous.
            if (*taken != identity)
                report(kind, path, QStringLiteral("another file in the bundle is named ") + name);
            return;
        }
        if (const QString error = m_archive.add(name, path, *entry); !error.isEmpty()) {
            // The bundle itself cannot be written: nothing further can go in.
            m_broken = true;
            m_messages.showMessage(error);
            return;
        }
        // A name is recorded only after its entry was added, so a failed add does not block a
        // later file of that name.
        m_names.insert(name, identity);
        m_outcome.entries.append(name);
    }

    BundleOutcome finish()
    {
        // A broken archive is never committed; its error was already shown and written stays
        // false.
        if (m_broken)
            return m_outcome;
        const QString error = m_archive.commit();
        if (!error.isEmpty())
            m_messages.showMessage(error);
        // written is true even with problems listed; createBundle then shows the summary instead
        // of the success message.
        m_outcome.written = error.isEmpty();
        return m_outcome;
    }

    BundleOutcome failed() const { return m_outcome; }

private:
    // Gathered for one report: one message per file would each replace the
    // last before it could be read.
    void report(const QString& kind, const QString& path, const QString& why)
    {
        const QString line = QStringLiteral("error adding to arhive ") + kind + QStringLiteral(" file--> ") +
                             path + QStringLiteral(": ") + why;
        consoleLog(line);
        m_outcome.problems.append(line);
    }

    BundleArchive m_archive;
    MessageSink& m_messages;
    QHash<QString, QString> m_names; // entry name -> canonical path of its file
    BundleOutcome m_outcome;
    bool m_broken = false;
};

void addText(const PropertyValue& value, const std::function<void(const QString&)>& add)
{
    // Only a value holding a QString adds a path; any other type adds nothing.
    if (const QString* text = value.get<QString>())
        add(*text);
}

void addEach(const PropertyValue& value, const std::function<void(const QString&)>& add)
{
    // A null shared list adds nothing; the string elements are added in list order and other
    // elements are skipped.
    if (const SharedList* list = value.get<SharedList>(); list && *list)
        for (const PropertyValue& element : **list)
            addText(element, add);
}

void collectWidgetImages(const WidgetRecord& widget, BundleFiles& files)
{
    const PropertyMap& p = widget.properties();
    const auto add = [&](const QString& path) { files.addImage(path); };
    // Each widget kind keeps its image paths under its own property; kinds not listed here carry
    // none.
    switch (widget.kind()) {
    case WidgetType::imageWidget:
    case WidgetType::backButtonWidget:
    case WidgetType::navButtonWidget:
        return addText(p.value("widgetImage"), add);
    case WidgetType::gifWidget:
        return addText(p.value("widgetAnimatedImage"), add);
    case WidgetType::dynamicImageWidget:
        return addEach(p.value("widgetDynamicImagesList"), add);
    case WidgetType::navScrollWidget:
        return addEach(p.value("widgetImageList"), add);
    case WidgetType::buttonWidget:
    case WidgetType::popUpPointerWidget:
        // A button without the up image is skipped whole, including its down image; otherwise up
        // is added before down.
        if (!p.contains("widgetbackgroundImageUp"))
            return;
        addText(p.value("widgetbackgroundImageUp"), add);
        return addText(p.value("widgetbackgroundImageDown"), add);
    default:
        return;
    }
}

} // namespace

BundleFiles ProjectBundle::collectBundleFiles(const ProjectRecord& record, const DangerSoundSource& sounds)
{
    BundleFiles files;
    // Forms come in FormMap's insertion order, with each form's background before its widgets'
    // images.
    for (const auto& [name, form] : record.forms) {
        addText(form->properties().value("formbackgroundImage"),
                [&](const QString& path) { files.addImage(path); });
        // By class, not by place: a form never shown has no watermark in front.
        for (const WidgetLayerPtr& layer : form->layers())
            if (layer->child())
                collectWidgetImages(*layer->child(), files);
    }
    // The danger sounds follow every image, in the source's order.
    files.addSounds(sounds.dangerSounds());
    return files;
}

BundleOutcome ProjectBundle::writeBundleArchive(const ProjectSession& session, const BundleFiles& files,
                                                MessageSink& messages)
{
    BundleRun run(bundleFilePath(session), messages);
    if (!run.open())
        return run.failed();
    std::vector<BundleRequest> requests;
    for (const QString& path : files.images())
        requests.push_back({QStringLiteral("image"), path, BundleSource::imageExtensions()});
    // A thumbnail is requested only when the project has one and BundleFiles::namesNoFile does not
    // refuse it.
    const auto& thumbnail = session.project ? session.project->thumbnail : std::nullopt;
    if (thumbnail && !BundleFiles::namesNoFile(*thumbnail))
        requests.push_back({QStringLiteral("thumbnail"), *thumbnail, BundleSource::imageExtensions()});
    for (const QString& path : files.sounds())
        requests.push_back({QStringLiteral("sound"), path, BundleSource::soundExtensions()});
    // Request order is entry order: images, thumbnail, sounds, then the project, summary and
    // channels files. With two images, no thumbnail and one sound, the project file is request 3.
    requests.push_back({QStringLiteral("project"), session.projectFilePath, projectExtension});
    requests.push_back({QStringLiteral("thumb"), summaryFilePath(session), summaryExtension});
    requests.push_back({QStringLiteral("channels config"), session.channelsFilePath, channelsExtension});

    // take(i) is called once per index in order, as BundleJobs requires. The loop stops early when
    // the archive breaks, and the jobs' destructor waits for the reads still running.
    BundleJobs jobs(std::move(requests));
    for (size_t i = 0; i < jobs.size() && !run.broken(); ++i)
        run.pack(jobs.request(i), jobs.take(i));
    return run.finish();
}

QString ProjectBundle::bundleProblemsSummary(const BundleOutcome& outcome)
{
    return QStringLiteral("Bundle was created, but %1 of its files could not be added")
        .arg(outcome.problems.size());
}

BundleOutcome ProjectBundle::createBundle(const ProjectSession* session, const DangerSoundSource& sounds,
                                          MessageSink& messages)
{
    // Each guard shows one message and returns an empty outcome with written false.
    if (!session || !session->project) {
        messages.showMessage(QStringLiteral("Create or open existing project first!"));
        return {};
    }
    if (!session->project->mainForm) {
        messages.showMessage(QStringLiteral("Define the main form of project first!"));
        return {};
    }
    BundleOutcome outcome =
        writeBundleArchive(*session, collectBundleFiles(*session->project, sounds), messages);
    // An unwritten archive already showed its own error, so no closing message follows.
    if (!outcome.written)
        return outcome;
    if (outcome.problems.isEmpty())
        messages.showMessage(QStringLiteral("Bundle was created successfully"));
    else
        messages.showMessage(bundleProblemsSummary(outcome));
    return outcome;
}
