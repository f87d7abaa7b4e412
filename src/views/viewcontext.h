#pragma once

#include "viewbus.h"
#include "viewdialogs.h"

#include "model/formrecord.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

// What a view may use besides its own record. Filled by the place that shows
// the views (the form canvas, a nested form, a test).
struct ViewContext {
    // One property edit of the widget with that id, as the designer takes it.
    std::function<void(const QString& key, const PropertyValue& value, int widgetId)> sendEdit;
    std::function<void(const QString& text)> showMessage;
    std::function<QDateTime()> now;
    // A project form by name, null when there is none.
    std::function<FormRecordPtr(const QString& name)> findForm;
    // The form being edited (the selected tab's), null when none.
    std::function<FormRecordPtr()> currentForm;
    // Shown inside another widget (page list, pop-up, cell): draws only.
    bool embedded = false;
    // Drawn into a still picture (an object-table cell): what would move
    // stands at its end at once, since nobody sees it move.
    bool still = false;
    // The forms this view is drawn inside, outermost first, its own form last.
    QStringList formChain;
    // Makes the draw-only view of a project form shown inside a container
    // view, carrying the chain and the still flag on. Containers call
    // embedForm(), which guards against a form shown inside itself. Null
    // where nothing can be nested.
    std::function<QWidget*(const FormRecordPtr& form, const QString& name, const QStringList& chain,
                           bool still, QWidget* parent)>
        makeFormView;
    // How many form views are drawn inside containers below one form on a
    // tab, at every depth: shared by all of them (see embedForm()).
    std::shared_ptr<int> embeddedFormsShown = std::make_shared<int>(0);
    // Asks the designer to take the selected tab anew (every view redraws).
    std::function<void()> reselectTab;
    // Null where no dialog may open (embedded views, headless runs).
    std::shared_ptr<ViewDialogs> dialogs;
    // Where the shipped images are; empty means beside the program.
    QString assetsDir;
    std::shared_ptr<ViewBus> bus = std::make_shared<ViewBus>();

    // The form this view's widget belongs to (last of the chain).
    QString ownFormName() const { return formChain.isEmpty() ? QString() : formChain.last(); }

    void edit(const QString& key, const PropertyValue& value, int widgetId) const;
    void message(const QString& text) const;
    QDateTime currentDateTime() const;
    void selectTabAgain() const;
    QString assetPath(const QString& fileName) const;
};
using ViewContextPtr = std::shared_ptr<ViewContext>;
