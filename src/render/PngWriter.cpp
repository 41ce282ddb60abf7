/*
 * Checks that the buffer holds exactly width * height * 4 bytes, then has stb_image_write encode
 * it as a PNG.
 */
#include "render/PngWriter.h"

#include <stb_image_write.h>

namespace render {

bool PngWriter::Write(const std::string& path, const Pixels& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
    error = "no frame to write";
    return false;
  }
  // This flag is global to the library; 0 keeps the first row at the top.
  stbi_flip_vertically_on_write(0);
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
    error = "cannot write the PNG file " + path;
    return false;
  }
  return true;
}

}  // namespace render
