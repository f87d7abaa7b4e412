#pragma once

#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

// The tab of one open form. The content is the form's canvas, made by the
// designer through its view factory and owned by the tab view that shows it.
struct FormTab {
    QString title; // the form name
    bool closable = true;
    bool keepAlive = false;
    bool draggable = true;
    int index = -1; // -1 until the tab view takes it
    QUuid key = QUuid::createUuid();
    QUuid contentKey = QUuid::createUuid();
    QPointer<QWidget> content;
};
using FormTabPtr = std::shared_ptr<FormTab>;

FormTabPtr initFormTab(const QString& formName);

// The open form tabs, shared as one object by the designer, which adds,
// selects and closes tabs, and the tab view, which shows them.
class FormTabList {
public:
    int size() const { return int(m_tabs.size()); }
    bool empty() const { return m_tabs.empty(); }
    // Null outside the list.
    FormTabPtr at(std::optional<int> index) const;
    const std::vector<FormTabPtr>& tabs() const { return m_tabs; }

    void append(FormTabPtr tab) { m_tabs.push_back(std::move(tab)); }
    // The tab at `from` goes to `to`, as a dragged tab of the view does; the
    // tabs between shift by one. False when either is outside the list.
    bool move(int from, int to);
    // Where the tab stands, or none.
    std::optional<int> indexOf(const FormTabPtr& tab) const;
    // The first tab with that title, or none.
    std::optional<int> indexOfTitle(const QString& title) const;
    // Removes every tab with that title; gives how many went.
    int removeTitle(const QString& title);
    void clear() { m_tabs.clear(); }

private:
    std::vector<FormTabPtr> m_tabs;
};
