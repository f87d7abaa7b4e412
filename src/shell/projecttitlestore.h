#pragma once

#include "store/store.h"

#include <QString>

#include <variant>

struct ProjectTitleChangedEvent {
    QString text;
};
using ProjectTitleEvent = std::variant<ProjectTitleChangedEvent>;
struct ProjectTitleState {
    QString text;
};

// The title shown above the main window: the open project's file path.
class ProjectTitleStore : public Store<ProjectTitleEvent, ProjectTitleState> {
public:
    explicit ProjectTitleStore(QObject* parent = nullptr)
        : Store(std::make_shared<const ProjectTitleState>(
                    ProjectTitleState{QStringLiteral("No opened project")}),
                parent)
    {
    }

protected:
    void dispatch(ProjectTitleEvent& event) override
    {
        const auto& e = std::get<ProjectTitleChangedEvent>(event);
        emitNew<ProjectTitleState>(ProjectTitleState{e.text});
    }
};

// What the title strip shows for a title state.
inline QString titleStripText(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("No opened project") : title;
}
