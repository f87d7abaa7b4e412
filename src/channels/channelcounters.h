#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The run-wide counters behind node keys, node ids and copy names. One object
// lives for the whole run (held by the program-wide values) and is handed down
// by reference, so each test can start from fresh counters.
struct ChannelCounters {
    // The next node key; never reset.
    qint64 nodeKeyCounter = 1;
    // Never smaller than any id in the open tree; set again by every new or
    // opened project.
    qint64 nodeIdCounter = 0;
    // The number of the next copied channel's name; never reset.
    qint64 copyNameCounter = 1;
    // The largest id a channels file may hold, exact for readers that keep
    // JSON numbers as doubles. New nodes never get a larger one, so that every
    // tree the program writes opens again.
    static constexpr qint64 largestReadId = (qint64(1) << 53) - 1;

    // Reads the counter as the key, then raises it.
    qint64 takeKey() { return nodeKeyCounter++; }
    // Raises the counter first and gives the new value; none, and the counter
    // left as it is, when that would pass largestReadId.
    std::optional<qint64> takeId()
    {
        if (nodeIdCounter >= largestReadId)
            return std::nullopt;
        return ++nodeIdCounter;
    }
    qint64 takeCopyNumber() { return copyNameCounter++; }

    // Why a folder or connection cannot be added once takeId gives none.
    static QString noIdLeftMessage()
    {
        return QStringLiteral("No folder or connection can be added: the channel tree uses every id up to %1")
            .arg(largestReadId);
    }
};
