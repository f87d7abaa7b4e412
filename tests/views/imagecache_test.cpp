/*
 * Checks that ImageCache::fromFile decodes a real PNG to a pixmap of the same size. It also checks
 * that a FIFO, a non-image file with a .png name and a missing path each give a null pixmap.
 */
#include "views/imagecache.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ImageCache, DecodesAFileThroughABoundedRead)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("dot.png");
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const QPixmap pixmap = ImageCache::fromFile(png);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(3, 2));

    // Neither a FIFO nor a file that is not an image gives a picture.
    const QString fifo = dir.filePath("pipe.png");
    // mkfifo is POSIX, so this test needs a system that has it. Opening a FIFO for reading blocks
    // until a writer appears, which is why the read has to avoid it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString text = dir.filePath("text.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    for (const QString& path : {fifo, text, dir.filePath("missing.png")})
        EXPECT_TRUE(ImageCache::fromFile(path).isNull()) << path.toStdString();
}

} // namespace
