#pragma once

#include <QLineEdit>

// A line edit whose hint stays shown while it is empty, also when it has the
// focus and its text is centred (QLineEdit hides the hint then, so a dialog
// that opens with the field focused would show an empty box).
class HintLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HintLineEdit(QWidget* parent = nullptr);

    // Whether the hint is drawn by this class rather than by QLineEdit.
    bool drawsOwnHint() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
