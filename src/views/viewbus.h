#pragma once

#include "viewnotice.h"

#include <QObject>

// The subscription hook of the views: whoever shows them (the canvas, a test)
// passes every designer state on as one notice.
class ViewBus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify(const ViewNotice& notice) { emit noticed(notice); }

signals:
    void noticed(const ViewNotice& notice);
};
