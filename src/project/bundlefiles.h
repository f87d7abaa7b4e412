#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The image and sound paths a bundle gathers: each text once, in the order in
// which it was first added. Texts that name no file are left out.
class BundleFiles {
public:
    void addImage(const QString& path) { add(m_images, m_imageSet, path); }
    void addSound(const QString& path) { add(m_sounds, m_soundSet, path); }
    void addSounds(const QStringList& paths);
    const QStringList& images() const { return m_images; }
    const QStringList& sounds() const { return m_sounds; }

    // "", "none" and "default" stand for an image or sound not chosen.
    static bool namesNoFile(const QString& text);

private:
    static void add(QStringList& list, QSet<QString>& seen, const QString& path);

    QStringList m_images;
    QSet<QString> m_imageSet;
    QStringList m_sounds;
    QSet<QString> m_soundSet;
};
