#pragma once
// Result<T>: a value, or a message that says what went wrong; Result<void>: success, or
// that message.
//
// The one way to report bad data from outside (files, stored text, the clipboard, scripts,
// options): an operation on such data whose failure is normal returns a Result, and the
// caller must look at it. The message is written for a person reading the log and names
// the source ("scenes/Level1.json: objects[3].components[0].speed: expected a number").
// Where callers branch on why it failed, the kind says it (a file that cannot be opened
// is not the same as a file that opens and is wrong). Programmer errors assert instead.
//
//   auto data = Json::Read<DefaultUserData>(text);
//   if (!data) Log::Error("UserData: {}", data.error());
//
//   Result<void> Check(...) { if (bad) return Result<void>::Fail("why"); return {}; }

#include <optional>
#include <string>
#include <utility>

#include "platform/base/Assert.h"

namespace platform {

// Why an operation on outside data failed, where a caller needs to know.
enum class ErrorKind {
  Invalid,     // the data was read and is wrong
  CannotOpen,  // the file or folder could not be opened or read at all
};

template <class T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(std::move(value)); }
  static Result Fail(std::string error, ErrorKind kind = ErrorKind::Invalid) {
    Result r;
    r.error_ = std::move(error);
    r.kind_ = kind;
    return r;
  }
  // The failure of another result, passed on with its message and kind.
  template <class U>
  static Result Fail(const Result<U>& failed) {
    return Fail(failed.error(), failed.kind());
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
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // Empty on success.
  const std::string& error() const { return error_; }
  // Only meaningful on failure.
  ErrorKind kind() const { return kind_; }

 private:
  Result() = default;
  explicit Result(T value) : value_(std::move(value)) {}

  std::optional<T> value_;
  std::string error_;
  ErrorKind kind_ = ErrorKind::Invalid;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;  // success
  static Result Ok() { return {}; }
  static Result Fail(std::string error, ErrorKind kind = ErrorKind::Invalid) {
    Result r;
    r.failed_ = true;
    r.error_ = std::move(error);
    r.kind_ = kind;
    return r;
  }
  template <class U>
  static Result Fail(const Result<U>& failed) {
    return Fail(failed.error(), failed.kind());
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  ErrorKind kind() const { return kind_; }

 private:
  bool failed_ = false;
  std::string error_;
  ErrorKind kind_ = ErrorKind::Invalid;
};

}  // namespace platform
