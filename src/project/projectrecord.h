#pragma once

#include "formmap.h"
#include "projectratio.h"

#include "model/formreader.h"
#include "model/jsonio.h"
#include "model/jsonwriter.h"
#include "model/result.h"

#include <optional>

// The content of the project file. A field without value is std::nullopt and
// is written as null.
struct ProjectRecord {
    QString projectName;
    std::optional<QString> projectPathPlusName;
    std::optional<QString> channelsConfigName;
    std::optional<QString> mainForm;
    std::optional<QString> splashImage;
    std::optional<QString> thumbnail;
    QString description;
    bool toKeepJournal = false;
    FormMap forms;
    ProjectRatio projectRatio;

    // Members in the file's fixed order, whatever order the fields were set in.
    Json toJson() const;
    // The same JSON, streamed: the project file's bytes. The forms of a
    // large project are written on up to threads threads (0: one per core).
    void writeJson(JsonWriter& writer, int threads = 0) const;
    // Every member but "forms", in order: the project's own settings.
    Json headerJson() const;
    // The value of "forms".
    Json formsJson() const;

private:
    void writeForms(JsonWriter& writer, int threads) const;
};

ProjectRecord initProjectRecord(const QString& projectName);

// The record, or the first member that is missing or of the wrong type;
// nothing of a failed read is kept. Messages begin with context.sourceName.
// Image files that a form names but that cannot be read do not fail the read:
// they are added to unreadableImages when it is given.
Result<ProjectRecord> parseProjectJson(const Json& json, const FormReadContext& context = {},
                                       QList<UnreadableImage>* unreadableImages = nullptr);
// The same from the file's bytes, with the same records and the same
// messages (a file that is not JSON or not UTF-8 included).
Result<ProjectRecord> parseProjectBytes(const QByteArray& bytes, const FormReadContext& context = {},
                                        QList<UnreadableImage>* unreadableImages = nullptr);
