#pragma once

#include "designerevents.h"
#include "designerstates.h"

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

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    void userToggled(bool value);
    void follow(const DesignerState& state);
    // Shows a value taken from the store without sending it back.
    void setShown(bool value);
    // selectedWidgets from the current form's layers; a selection box puts
    // its own new value in, since the store toggles the layer only later.
    void rebuildSelectedWidgets(bool value);

    WidgetAddress m_target;
    QString m_propertyName;
    DesignerStore& m_store;
};
