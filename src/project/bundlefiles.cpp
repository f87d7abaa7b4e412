/*
 * Collects unique image and sound paths in the order they were first added, keeping a set beside
 * each list for quick duplicate checks. Texts that mean no file are skipped.
 */
#include "bundlefiles.h"

void BundleFiles::addSounds(const QStringList& paths)
{
    for (const QString& path : paths)
        addSound(path);
}

bool BundleFiles::namesNoFile(const QString& text)
{
    return text.isEmpty() || text == u"none" || text == u"default";
}

void BundleFiles::add(QStringList& list, QSet<QString>& seen, const QString& path)
{
    if (namesNoFile(path) || seen.contains(path))
        return;
    seen.insert(path);
    list.append(path);
}
