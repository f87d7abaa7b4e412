#pragma once

#include "designerevents.h"

#include <QAbstractButton>

class DesignerStore;

// The check box of a boolean property, and, given the negated widget id and
// "resizebleisSelected", the selection box of a form content row.
class PropertyCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    PropertyCheckBox(bool value, WidgetAddress target, const QString& propertyName, DesignerStore& store,
                     QWidget* parent = nullptr);

    static inline const QString selectionName = QStringLiteral("resizebleisSelected");

    bool isSelectionBox() const { return m_target.widgetId < 0 && m_propertyName == selectionName; }
    int widgetId() const { return m_target.widgetId; }
    const QString& propertyName() const { return m_propertyName; }

    QSize sizeHint() const override { return {28, 28}; }

    // Shows a value taken from the store without sending it back; the form
    // content list keeps its selection boxes following the layers this way.
    void setShown(bool value);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    void userToggled(bool value);
    // selectedWidgets from the current form's layers; a selection box puts
    // its own new value in, since the store toggles the layer only later.
    void rebuildSelectedWidgets(bool value);

    WidgetAddress m_target;
    QString m_propertyName;
    DesignerStore& m_store;
};
