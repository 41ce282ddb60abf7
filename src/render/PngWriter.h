#pragma once
// PngWriter: writes RGBA pixels to a PNG file (screenshots).

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes per pixel
};

class PngWriter {
 public:
  // False, with the reason in error, when the file cannot be written.
  [[nodiscard]] static bool Write(const std::string& path, const Pixels& pixels, std::string& error);
};

}  // namespace render
