/*
 * Stores the clipboard as the raw bytes of one file. Reading checks the size before allocating,
 * and writing goes through a temporary file that takes the old one's place only once complete.
 */
#include "platform/runtime/FileClipboard.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/base/Log.h"

namespace platform {

std::string FileClipboard::GetText() {
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return {};
  const auto size = std::filesystem::file_size(path_, error);
  if (error) {
    Log::Warning("clipboard file {}: {}", path_, error.message());
    return {};
  }
  if (size > MAX_BYTES) {
    Log::Warning("clipboard file {} holds {} bytes, more than the {} a clipboard may hold; read as empty", path_, size,
                 MAX_BYTES);
    return {};
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    Log::Warning("clipboard file {} cannot be read", path_);
    return {};
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Keeps only the bytes really read, should the file have shrunk since its size was taken.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

void FileClipboard::SetText(const std::string& text) {
  const std::string temporary = path_ + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a late write error such as a full disk shows in the test
    // below, before the rename.
    out.close();
    if (!out) {
      Log::Error("clipboard file {} cannot be written", temporary);
      std::remove(temporary.c_str());
      return;
    }
  }
  std::error_code error;
  // The error_code overload reports failure without throwing, which lets the temporary file be
  // removed.
  std::filesystem::rename(temporary, path_, error);
  if (error) {
    Log::Error("clipboard file {} cannot be replaced: {}", path_, error.message());
    std::remove(temporary.c_str());
  }
}

}  // namespace platform
