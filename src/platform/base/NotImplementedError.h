#pragma once
// NotImplementedError: raised by operations that exist but are not implemented.

#include <stdexcept>

namespace platform {

class NotImplementedError : public std::logic_error {
 public:
  NotImplementedError() : std::logic_error("not implemented") {}
};

}  // namespace platform
