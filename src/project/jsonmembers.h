#pragma once

#include "model/jsonio.h"
#include "model/result.h"

#include <optional>

// Typed access to the members of a decoded object; each failure is a message
// naming the member and what it should have been.
namespace JsonMembers {

Result<bool> requireBool(const Json& object, const char* key);
Result<qint64> requireInteger(const Json& object, const char* key);
Result<QString> requireString(const Json& object, const char* key);
// Absent and null both give no value.
Result<std::optional<QString>> optionalString(const Json& object, const char* key);
const Json* find(const Json& object, const char* key);

} // namespace JsonMembers
