#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QWidget>

class QLabel;

// The numeric input of an editable text: its prefix, then a one-line entry.
// It draws what it is given; its widget's view keeps it in step with the record.
class EditableTextField : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString prefix;
        QFont font;
        QColor color;
        QColor background;
        bool obscured = false;
        bool operator==(const Look&) const = default;
    };

    explicit EditableTextField(QWidget* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    // Puts the value's text in the entry; gives whether the entry changed.
    bool setValueText(const QString& text);
    QString entryText() const;
    QLineEdit* entry() const { return m_entry; }
    QLabel* prefixLabel() const { return m_prefix; }

signals:
    // Enter in the entry, with the entry's text.
    void submitted(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    QLabel* m_prefix;
    QLineEdit* m_entry;
};
