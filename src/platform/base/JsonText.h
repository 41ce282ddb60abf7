#pragma once
// Pieces of compact JSON text shared by every writer (traces, the JSON serializer).

#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace platform {

// Appends s as a quoted JSON string with the required escapes. Bytes that are not valid
// UTF-8 become U+FFFD, so the output is always valid JSON.
void AppendJsonString(std::string& out, std::string_view s);
// Appends the shortest decimal text that reads back to the same float (0.15f is 0.15,
// 100.0f is 100; -0.0f is -0.0, so that its sign survives). NaN and infinity have no JSON
// form; they are written as null.
void AppendJsonFloat(std::string& out, float value);
std::string JsonFloat(float value);
// [x,y,z], each as JsonFloat writes it.
std::string JsonVector(Vector3 v);

// Whether no array or object in the text nests deeper than maxDepth. A cheap scan that
// runs before any parser sees the text, so that hostile input cannot exhaust the stack.
// Brackets inside strings are not counted; malformed text is left for the parser to refuse.
bool JsonNestingWithin(std::string_view text, int maxDepth);

}  // namespace platform
