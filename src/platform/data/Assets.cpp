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

void Assets::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Assets::Root() { return RootPath(); }

std::filesystem::path Assets::FindDefaultRoot(const std::filesystem::path& exePath) {
  std::error_code ec;
  const std::filesystem::path dir = exePath.parent_path();
  for (const auto& candidate : {std::filesystem::path("assets"), dir / "assets", dir / ".." / "assets",
                                dir / ".." / ".." / "assets"}) {
    if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  return {};
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& relative, std::string& error) {
  if (relative.empty()) {
    error = "an empty asset path";
    return std::nullopt;
  }
  const std::filesystem::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "asset path '" + relative + "' is absolute; asset paths are relative to the assets folder";
    return std::nullopt;
  }
  for (const auto& part : p) {
    if (part == "..") {
      error = "asset path '" + relative + "' leaves the assets folder";
      return std::nullopt;
    }
  }
  return RootPath() / p;
}

bool Assets::Exists(const std::string& relative) {
  std::string error;
  const auto path = Resolve(relative, error);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> Assets::ReadText(const std::string& relative, std::string& error) {
  const auto path = Resolve(relative, error);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    error = path->string() + ": no such file";
    return std::nullopt;
  }
  if (std::filesystem::file_size(*path, ec) > MAX_ASSET_BYTES) {
    error = path->string() + ": larger than 16 MiB";
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    error = path->string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace platform
