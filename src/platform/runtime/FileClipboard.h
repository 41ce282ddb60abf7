#pragma once
// FileClipboard: a clipboard kept in a file, so that a headless run's copy can be read
// (and its paste prepared) by the test or tool that runs it.
//
// GetText reads the whole file: a missing file is an empty clipboard; a file that cannot
// be read or is larger than MAX_BYTES is logged and read as empty. SetText writes a
// temporary file beside it and renames it over the old one, so a reader never sees half
// a text; a failure is logged and leaves the old file as it was.

#include <cstddef>
#include <string>

#include "platform/runtime/Clipboard.h"
#include "platform/runtime/ClipboardBackend.h"

namespace platform {

class FileClipboard : public ClipboardBackend {
 public:
  static constexpr std::size_t MAX_BYTES = Clipboard::MAX_BYTES;  // larger files are not read

  explicit FileClipboard(std::string path) : path_(std::move(path)) {}

  std::string GetText() override;
  void SetText(const std::string& text) override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace platform
