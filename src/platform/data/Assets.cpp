/*
 * Maps relative asset paths to files under one process-wide root and reads them. Exists and
 * ReadText both go through Resolve, so its path checks apply before the file system is touched.
 * SetRoot affects later calls only.
 */
#include "platform/data/Assets.h"

#include <fstream>
#include <sstream>

namespace platform {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = "assets";
  return root;
}
constexpr std::uintmax_t MAX_ASSET_BYTES = 16u << 20;
}  // namespace

// Assets already cached are keyed by relative path, so they keep being returned after the root
// changes.
void Assets::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Assets::Root() { return RootPath(); }

std::filesystem::path Assets::FindDefaultRoot(const std::filesystem::path& exePath) {
  std::error_code ec;
  const std::filesystem::path dir = exePath.parent_path();
  for (const auto& candidate :
       {std::filesystem::path("assets"), dir / "assets", dir / ".." / "assets", dir / ".." / ".." / "assets"}) {
    // The error_code overload makes a missing or unreadable candidate count as false instead of
    // throwing.
    if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  return {};
}

Result<std::filesystem::path> Assets::Resolve(const std::string& relative) {
  using R = Result<std::filesystem::path>;
  if (relative.empty()) return R::Fail("an empty asset path");
  const std::filesystem::path p(relative);
  // On Windows "C:x" and "/x" are not absolute, yet joining them with operator/ would discard part
  // or all of the root.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    return R::Fail("asset path '" + relative + "' is absolute; asset paths are relative to the assets folder");
  }
  for (const auto& part : p) {
    // Whole components are compared: "a/../b" is refused although it would stay inside, while
    // "a..b" is accepted.
    if (part == "..") return R::Fail("asset path '" + relative + "' leaves the assets folder");
  }
  return R::Ok(RootPath() / p);
}

bool Assets::Exists(const std::string& relative) {
  const auto path = Resolve(relative);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

Result<std::string> Assets::ReadText(const std::string& relative) {
  using R = Result<std::string>;
  const auto path = Resolve(relative);
  // Passes on both message and kind, so a refused path is Invalid, not CannotOpen.
  if (!path) return R::Fail(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec))
    return R::Fail(path->string() + ": no such file", ErrorKind::CannotOpen);
  if (std::filesystem::file_size(*path, ec) > MAX_ASSET_BYTES) return R::Fail(path->string() + ": larger than 16 MiB");
  // Binary mode keeps the bytes as stored, without newline translation.
  std::ifstream in(*path, std::ios::binary);
  if (!in) return R::Fail(path->string() + ": cannot be read", ErrorKind::CannotOpen);
  std::ostringstream text;
  text << in.rdbuf();
  return R::Ok(text.str());
}

}  // namespace platform
