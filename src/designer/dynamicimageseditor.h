#pragma once

#include "propertylisteditor.h"

#include <memory>

class ImageFilePicker;
class MessageSink;

// Edits the image paths of "widgetDynamicImagesList": entry i is the image
// that "widgetValue" i + 1 shows. A tap on an entry's image picks its file
// (and tells the designer at once); "Close" drops the entries still "none"
// and sends the list.
class DynamicImagesEditor : public PropertyListEditor {
    Q_OBJECT
public:
    DynamicImagesEditor(WidgetAddress target, SharedList list, DesignerStore& store,
                        std::shared_ptr<ImageFilePicker> files, QString assetsDir, QWidget* parent = nullptr);

    // Where a refused pick (a file that is no image) is told.
    void setMessages(MessageSink* messages) { m_messages = messages; }
    void pickImage(int index);
    void pressClose() override;

    static constexpr int imageSize = 100;
    // A tall image is cut to this height in its entry.
    static constexpr int maxImageHeight = 200;

protected:
    PropertyValue newEntry() const override { return QStringLiteral("none"); }
    void addEntryParts(QHBoxLayout* row, int index) override;

private:
    QPixmap entryImage(const PropertyValue& entry) const;

    std::shared_ptr<ImageFilePicker> m_files;
    QString m_assetsDir;
    MessageSink* m_messages = nullptr;
};

// The "broken image" mark an entry shows when its file cannot be read.
QPixmap brokenImageMark(int size);
