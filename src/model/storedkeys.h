#pragma once

#include <QString>

#include <string_view>

// The stored key's own copy when the key is one a widget record writes, else
// the key: maps that share the copies are written without reading their keys.
QString sharedKey(const QString& key);
// The same for a key read from a file (UTF-8); null when it is not stored.
// place, when given, is set to the key's first place in the stored keys
// (1 ... 129).
const QString* sharedStoredKey(std::string_view utf8, int* place = nullptr);
