/*
 * Lets the user give each entry of a shared list of property values an image file, and shows each
 * entry as a clickable thumbnail beside its value label. The constructor hands the list and the
 * store to PropertyListEditor and builds the rows at once. For each row, addEntryParts adds a
 * thumbnail button whose click runs pickImage for that index. pickImage checks the chosen file,
 * writes the path into the list, sends the list and rebuilds the rows. entryImage decides what
 * each thumbnail shows.
 */
#include "dynamicimageseditor.h"

#include "imagefilecheck.h"
#include "propertyeditorseams.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/icons.h"
#include "views/imagecache.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr char16_t brokenImageGlyph = 0xE3AD;

const QStringList imageExtensions = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png"),
                                     QStringLiteral("gif")};

} // namespace

// Draws a square with a dark fill and a dashed border, shrunk by one pixel so that it stays
// inside, and a glyph half the side in the middle; a size of 100 puts a 50-pixel glyph at (25,
// 25).
QPixmap brokenImageMark(int size)
{
    QPixmap mark(size, size);
    mark.fill(QColor(0xFF2A2A2A));
    QPainter p(&mark);
    p.setPen(QPen(QColor(0xFF9E9E9E), 1, Qt::DashLine));
    p.drawRect(mark.rect().adjusted(0, 0, -1, -1));
    p.drawPixmap(size / 4, size / 4, iconPixmap(brokenImageGlyph, size / 2, QColor(0xFFEF9A9A)));
    return mark;
}

DynamicImagesEditor::DynamicImagesEditor(WidgetAddress target, SharedList list, DesignerStore& store,
                                         std::shared_ptr<ImageFilePicker> files, QString assetsDir,
                                         QWidget* parent)
    : PropertyListEditor(QStringLiteral("Dynamic images"), std::move(target),
                         QStringLiteral("widgetDynamicImagesList"), std::move(list), store, parent),
      m_files(std::move(files)), m_assetsDir(std::move(assetsDir))
{
    rebuild();
}

void DynamicImagesEditor::pickImage(int index)
{
    if (!m_files)
        return;
    const auto path = m_files->pickImageFile(imageExtensions, this);
    // The list may have changed while the picker was open.
    if (!path || path->isEmpty() || index < 0 || index >= int(list()->size()))
        return;
    // A file whose extension is not one of the four is refused and the list stays unchanged; the
    // refusal is shown only when a message sink was set.
    if (!isImageFileOf(*path, imageExtensions)) {
        if (m_messages)
            m_messages->showMessage(imageFileRefusal(*path, imageExtensions));
        return;
    }
    consoleLog(*path);
    (*list())[size_t(index)] = *path;
    // The list is sent before the rows are rebuilt, so the designer has the new path at once, not
    // only on Close.
    sendList();
    rebuild();
}

void DynamicImagesEditor::pressClose()
{
    closeDroppingUnchosen();
}

QPixmap DynamicImagesEditor::entryImage(const PropertyValue& entry) const
{
    if (isNone(entry)) {
        const QPixmap logo = ImageCache::fromFile(m_assetsDir + QStringLiteral("/logo2.png"));
        return logo.isNull() ? brokenImageMark(imageSize)
                             : logo.scaledToHeight(imageSize, Qt::SmoothTransformation);
    }
    // Only a text entry is read as a path; any other kind gives a null pixmap and so the broken
    // mark.
    const QPixmap image = entry.is<QString>() ? ImageCache::fromFile(entry.text()) : QPixmap();
    if (image.isNull() || image.width() <= 0)
        return brokenImageMark(imageSize);
    const QPixmap scaled = image.scaledToWidth(imageSize, Qt::SmoothTransformation);
    // Scaled to 100 wide, a 50x300 image becomes 100x600 and is cut to its top 100x200, while a
    // 300x150 image becomes 100x50 and is kept whole.
    return scaled.height() > maxImageHeight ? scaled.copy(0, 0, imageSize, maxImageHeight) : scaled;
}

void DynamicImagesEditor::addEntryParts(QHBoxLayout* row, int index)
{
    addValueLabel(row, index);
    const PropertyValue& entry = (*list())[size_t(index)];
    const QPixmap image = entryImage(entry);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("image:") + numberOf(index));
    button->setIcon(QIcon(image));
    button->setIconSize(image.size());
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const QString name = QStringLiteral("Choose the image of value = ") + numberOf(index) +
                         (isNone(entry) ? QString() : QStringLiteral(": ") + entryText(entry));
    button->setToolTip(name);
    button->setAccessibleName(name);
    // The lambda keeps the index it was built with, and pickImage checks it against the list size
    // again.
    connect(button, &QToolButton::clicked, this, [this, index] { pickImage(index); });
    row->addWidget(button, 1, Qt::AlignLeft);
}
