#pragma once

#include "cellclicksettingsdialog.h"
#include "objecttablegrid.h"
#include "widgetview.h"

#include <QPointer>

class ObjectTableWidget;
class QLabel;

// The object table's companion state: the counts the arrays were last
// sized for, the cell sizes and the text style.
struct ObjectTableWidgetState {
    int columns = 0;
    int rows = 0;
};

// An object table: its title over a grid with a sticky header row and
// column. A content cell shows "Cell" or its custom cell's form under a dark
// cover; a tap on it asks for the cell's alias and target pop-up container,
// kept per cell in the record's two arrays.
class ObjectTableView : public WidgetView {
    Q_OBJECT
public:
    ObjectTableView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);
    ~ObjectTableView() override;

    QLabel* title() const { return m_title; }
    ObjectTableGrid* grid() const { return m_grid; }
    const ObjectTableWidgetState& state() const { return m_state; }
    // The dialog of the last tap while it is open.
    CellClickSettingsDialog* cellDialog() const { return m_dialog; }
    // The tap action of content cell (column, row).
    void editObjectTableCell(int column, int row);
    // The ids of the pop-up containers on the form being edited, in list order.
    QList<int> popUpContainerIds() const;

    static constexpr int titleGap = 8;
    // Cell sizes below one pixel, or too large to lay out, are held here.
    static constexpr double minCellSide = 1.0;
    static constexpr double maxCellSide = 10000.0;

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void refresh() override;

private:
    ObjectTableWidget* table() const;
    void start();
    void fitArrays(bool shrink);
    void remakeTitles();
    void storeAnswers(int column, int row, const CellClickSettingsDialog& dialog);
    QPixmap customCellPicture(const QString& formName, const QSize& body);

    ObjectTableWidgetState m_state;
    QLabel* m_title = nullptr;
    ObjectTableGrid* m_grid = nullptr;
    QPointer<CellClickSettingsDialog> m_dialog;
    QPointer<QWidget> m_customForm;
    QString m_customFormName;
};
