#pragma once

#include "deflatedentry.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <quazip/quazip.h>

#include <memory>

// A zip written atomically: entries go to a temporary file that replaces the
// target only at commit(), and only when every byte reached the disk;
// destroyed uncommitted, the old file stays whole.
class BundleArchive {
public:
    explicit BundleArchive(const QString& path);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // Each returns an empty string on success, else a message naming the file.
    QString open();
    // One entry from bytes deflated beforehand (on any thread); its time and
    // permissions are taken from sourcePath.
    QString add(const QString& entryName, const QString& sourcePath, const DeflatedEntry& entry);
    QString commit();

private:
    QString failure(const QString& why) const;

    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<class BundleWriteDevice> m_device;
    QuaZip m_zip;
    bool m_committed = false;
};
