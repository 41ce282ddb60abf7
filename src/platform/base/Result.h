#pragma once
// Result<T>: a value, or a message that says what went wrong.
//
// For operations on outside data (files, stored text, the clipboard) whose failure is
// normal and must be looked at. The message is written for a person reading the log.
//
//   auto data = Json::Read<DefaultUserData>(text);
//   if (!data) Log::Error("UserData: {}", data.error());

#include <optional>
#include <string>
#include <utility>

#include "platform/base/Assert.h"

namespace platform {

template <class T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(std::move(value)); }
  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // Only on success.
  T& value() & {
    TK_ASSERT(ok(), "value() of a failed Result");
    return *value_;
  }
  const T& value() const& {
    TK_ASSERT(ok(), "value() of a failed Result");
    return *value_;
  }
  T&& value() && {
    TK_ASSERT(ok(), "value() of a failed Result");
    return std::move(*value_);
  }
  T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

  // Empty on success.
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  explicit Result(T value) : value_(std::move(value)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace platform
