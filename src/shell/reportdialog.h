#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

// A report of several things one command has to say, read together: a
// heading, one line per thing, and "Ok".
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(const QString& title, const QString& heading, const QStringList& lines,
                 QWidget* parent = nullptr);

    QString heading() const;
    QStringList lines() const;

private:
    QLabel* m_heading;
    QListWidget* m_lines;
};
