#pragma once
// RenderTarget: an off-screen framebuffer with an RGBA8 colour texture and, optionally, a
// depth buffer. Resize() remakes the attachments when the size changes.

#include <string>

#include "render/GlApi.h"

namespace render {

class RenderTarget {
 public:
  RenderTarget(const GlApi& gl, bool withDepth) : gl_(gl), withDepth_(withDepth) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // False, with the reason in error, when the driver refuses the framebuffer.
  [[nodiscard]] bool Resize(int width, int height, std::string& error);
  void Bind() const;

  GLuint framebuffer() const { return framebuffer_; }
  GLuint colorTexture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  const GlApi& gl_;
  bool withDepth_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace render
