#pragma once

#include "designerstates.h"
#include "formcontentrow.h"

#include <QWidget>

class DesignerStore;
class PropertyCheckBox;
class QListWidget;
class QListWidgetItem;
class QLabel;

// What the form being edited holds, in paint order: the form's row, then one
// row per widget. Tapping a row shows its properties, its box selects the
// widget, dragging a row changes the paint order.
class FormContentList : public QWidget {
    Q_OBJECT
public:
    explicit FormContentList(DesignerStore& store, QWidget* parent = nullptr);

    // A dark teal under the current row, so that its white text stays legible.
    static constexpr QRgb currentRowFill = 0xFF00695C;

    const std::vector<FormContentRow>& rows() const { return m_rows; }
    // The name of the form whose rows are shown.
    const QString& contentListFormName() const { return m_formName; }
    bool isListShown() const;
    bool lastMultiSelection() const { return m_lastMultiSelection; }
    QListWidget* listWidget() const { return m_list; }
    // The text a row shows; empty outside the rows.
    QString rowText(int index) const;

    // What a tap on a row and a drop of a dragged row do.
    void tapRow(int index);
    void moveRow(int oldIndex, int newIndex);

private:
    void react(const DesignerState& state);
    void updateMultiSelection();
    void rebuildRows();
    // Shows rows in place of the ones shown, remaking only the rows that
    // changed; within the same form the scroll offset and the current row
    // stay where they were.
    void showRows(std::vector<FormContentRow> rows, bool sameForm);
    void insertRowView(int index, const FormContentRow& row);
    void removeRowView(int index);
    void showFormRowText();
    void followRename(const WidgetPropertyChangedState& state);
    // The selection boxes show their layers' flags (the band's while it is
    // drawn), all in one pass over the rows, whenever the rows are made.
    void followSelection(const DesignerState& state, bool rebuilt);
    QLabel* makeFormRow();
    QWidget* makeWidgetRow(const FormContentRow& row, QLabel*& text, PropertyCheckBox*& box);
    void updateVisibility();

    DesignerStore& m_store;
    QListWidget* m_list;
    std::vector<FormContentRow> m_rows;
    std::vector<FormElement> m_layers;
    // What each row's widget shows: its text and, on a widget's row, its box.
    struct RowView {
        QLabel* text = nullptr;
        PropertyCheckBox* box = nullptr;
    };
    std::vector<RowView> m_rowViews;
    QString m_formName;
    bool m_lastMultiSelection = false;
};
