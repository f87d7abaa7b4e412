#pragma once

#include "widgetview.h"

#include <QPointer>

#include <vector>

class RadioChoice;

// A radio group over widgetOptionsList. The chosen option lives on the record
// for display only: a pick is logged, never stored in the map nor sent.
class RadioButtonsView : public WidgetView {
    Q_OBJECT
public:
    RadioButtonsView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    const std::vector<RadioChoice*>& buttons() const { return m_buttons; }
    QString chosenOption() const;
    bool isVertical() const { return m_vertical; }
    // What a click on button i does.
    void pick(int index);

protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setChosenOption(const QString& option);
    void rebuildButtons(const QStringList& options);
    void syncButtons();
    void layoutButtons();

    QStringList m_options;
    bool m_vertical = true;
    QFont m_font;
    std::vector<RadioChoice*> m_buttons;
    // Used when the record is of another class.
    QString m_ownChoice;
    bool m_syncing = false;
};
