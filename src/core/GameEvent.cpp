#include "core/GameEvent.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

namespace EventSystem {

std::string GameEvent::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Keep the last component of a qualified name; template arguments are left as they are.
  const auto bracket = name.find('<');
  const auto colon = name.rfind("::", bracket);
  if (colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace EventSystem
