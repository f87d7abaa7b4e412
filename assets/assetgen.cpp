// Draws the images the program ships. GIF frames are written as PNG and
// joined by ImageMagick in the build, since Qt writes no GIF.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

// Returns an ARGB32 image of w by h filled with fill. The default transparent fill keeps the
// corners of the round icons see-through, while noImage and the walk frames pass an opaque colour.
QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(fill);
    return img;
}

// Writes img to dir/name, and Qt picks the format from the suffix, so no_image.jpg is saved as
// JPEG. On failure it prints the name to stderr and returns false, and main's chain of && then
// stops at the first failed write.
bool save(const QImage& img, const QString& dir, const QString& name)
{
    if (img.save(dir + QLatin1Char('/') + name))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    return false;
}

// Draws a blue disc inset 8 px from each edge of a 200 px square, with a white T on it. The bar is
// 100 by 24 and runs from x 50 to 150. The 24 px stem is centred at x 100 (88 + 12) and runs from
// y 52 to 152.
QImage logo()
{
    QImage img = canvas(200, 200);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFF1565C0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 184, 184));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(50, 52, 100, 24));
    p.drawRect(QRectF(88, 52, 24, 100));
    return img;
}

QImage cloud()
{
    QImage img = canvas(200, 200);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addEllipse(QRectF(30, 80, 70, 70));
    path.addEllipse(QRectF(70, 50, 90, 90));
    path.addEllipse(QRectF(120, 90, 60, 60));
    path.addRect(QRectF(65, 110, 85, 40));
    // Without simplified() the path's default odd-even fill would leave the overlapping parts of
    // the circles and rectangle empty; merged into one outline, they fill as one solid shape.
    p.fillPath(path.simplified(), QColor(0xFF4FC3F7));
    return img;
}

QImage projectManagement()
{
    QImage img = canvas(256, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF90A4AE), 10));
    p.setBrush(QColor(0xFF37474F));
    p.drawRoundedRect(QRectF(28, 40, 200, 176), 16, 16);
    p.setPen(QPen(QColor(0xFF4CAF50), 14, Qt::SolidLine, Qt::RoundCap));
    // Draws three green strokes at y 90, 134 and 178. Each is 30 px shorter than the one above, so
    // they end at x 192, 162 and 132.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(64, 90 + 44 * i), QPointF(192 - 30 * i, 90 + 44 * i));
    return img;
}

QImage button(QColor top, QColor bottom)
{
    QImage img = canvas(200, 80);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(140), 3));
    p.setBrush(g);
    // The 2 px margin keeps the 3 px outline inside the 200 by 80 image. The outline is bottom
    // made darker by a factor of 1.4.
    p.drawRoundedRect(QRectF(2, 2, 196, 76), 18, 18);
    return img;
}

QImage arrow(bool forward)
{
    QImage img = canvas(128, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFF455A64));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 4, 120, 120));
    QPolygonF tri;
    tri << QPointF(48, 30) << QPointF(96, 64) << QPointF(48, 98);
    // The triangle points right. For the back arrow each x is mirrored across the 128 px width, so
    // 48 becomes 80 and 96 becomes 32, and the tip points left.
    if (!forward)
        for (auto& pt : tri)
            pt.setX(128 - pt.x());
    p.setBrush(Qt::white);
    p.drawPolygon(tri);
    return img;
}

QImage noImage()
{
    QImage img = canvas(300, 200, QColor(0xFFE0E0E0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF9E9E9E), 6));
    p.drawRect(QRectF(20, 20, 260, 160));
    p.drawLine(QPointF(20, 20), QPointF(280, 180));
    p.drawLine(QPointF(280, 20), QPointF(20, 180));
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xFF616161));
    // Covers the centre of the cross with the background colour before the text is drawn, so the
    // words do not sit on top of the lines.
    p.fillRect(QRectF(70, 80, 160, 40), QColor(0xFFE0E0E0));
    p.drawText(QRectF(20, 20, 260, 160), Qt::AlignCenter, QStringLiteral("no image"));
    return img;
}

// One frame of a walking stick figure.
QImage walkFrame(int i, int count)
{
    QImage img = canvas(120, 160, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
    // phase runs from 0 towards 2π over the frames. With count 8 each frame advances π/4, and the
    // next frame after the last would equal frame 0, so the animation loops without a jump.
    const double phase = 2 * M_PI * i / count;
    const QPointF hip(60, 95), neck(60, 50);
    p.drawEllipse(QPointF(60, 30), 14, 14);
    p.drawLine(neck, hip);
    // swing is an angle in radians of at most ±0.5. Angle 0 points straight down, because x takes
    // the sine and y the cosine. The two legs take opposite angles, and so do the two arms.
    const double swing = 0.5 * std::sin(phase);
    auto limb = [&](QPointF from, double angle, double len) {
        p.drawLine(from, from + QPointF(len * std::sin(angle), len * std::cos(angle)));
    };
    limb(hip, swing, 55);
    limb(hip, -swing, 55);
    limb(neck + QPointF(0, 8), -swing, 40);
    limb(neck + QPointF(0, 8), swing, 40);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, so it needs no display; the application object is still
    // needed for the text that noImage draws.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: assetgen <assets dir> <frames dir>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString frames = QString::fromLocal8Bit(argv[2]);
    // mkpath also creates missing parent directories. A directory that cannot be made shows up
    // later as a failed save.
    QDir().mkpath(dir);
    QDir().mkpath(frames);
    bool ok = save(logo(), dir, QStringLiteral("logo2.png")) &&
              save(cloud(), dir, QStringLiteral("logo_cloud_502-s.png")) &&
              save(projectManagement(), dir, QStringLiteral("project_management.png")) &&
              save(button(QColor(0xFFEEEEEE), QColor(0xFF9E9E9E)), dir, QStringLiteral("btn_grey.png")) &&
              save(button(QColor(0xFFFFF59D), QColor(0xFFFBC02D)), dir, QStringLiteral("btn_yellow.png")) &&
              save(arrow(true), dir, QStringLiteral("fwd.png")) &&
              save(arrow(false), dir, QStringLiteral("back.png")) &&
              save(noImage(), dir, QStringLiteral("no_image.jpg"));
    const int count = 8;
    // Writes walk0.png to walk7.png and stops at the first failed write.
    for (int i = 0; ok && i < count; ++i)
        ok = save(walkFrame(i, count), frames, QStringLiteral("walk%1.png").arg(i));
    // Fully transparent, so a hidden gif shows what lies behind it.
    ok = ok && save(canvas(16, 16), frames, QStringLiteral("empty.png"));
    // Exits with 0 when every file was written, 1 after a failed write, and 2 when arguments are
    // missing.
    return ok ? 0 : 1;
}
