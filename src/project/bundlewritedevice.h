#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>

// Gathers the zip library's many small writes into a few large ones to the
// save file, and notes any short write. The library commits a QSaveFile as
// soon as it closes it, even after a failed write; behind this device the
// commit stays with the archive.
//
// Each large write also starts the disk writing those bytes, so that the one
// sync at the commit waits only for the last of them. A write back into the
// bytes still gathered (the library mends an entry's header once its data is
// in) changes them in memory; one further back goes to the file.
class BundleWriteDevice : public QIODevice {
public:
    explicit BundleWriteDevice(QFileDevice& target);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    void close() override;

    // Hands what is gathered to the file; false after any short write.
    bool flushGathered();
    bool complete() const { return !m_shortWrite; }
    // How far the bytes handed to the file reach.
    qint64 extent() const { return m_extent; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool gathers(qint64 pos) const;
    void startWriteback(qint64 from, qint64 length);

    QFileDevice& m_target;
    QByteArray m_gathered;
    qint64 m_gatheredAt = 0; // the file offset of m_gathered's first byte
    qint64 m_extent = 0;
    bool m_shortWrite = false;
};
