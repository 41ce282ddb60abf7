#pragma once
// PostProcessPass: copies the 3D image to the bound framebuffer through the colour
// adjustments of the active Volume (see ColorAdjustments.h for the formulas); with no
// volume, or one without colour adjustments, the copy is exact. Needed() says whether the
// pass would change anything, so that the renderer can leave it out.

#include <string>

#include "render/GlApi.h"
#include "render/ShaderProgram.h"

namespace render {

class PostProcessPass {
 public:
  explicit PostProcessPass(const GlApi& gl) : gl_(gl) {}
  ~PostProcessPass();
  PostProcessPass(const PostProcessPass&) = delete;
  PostProcessPass& operator=(const PostProcessPass&) = delete;

  [[nodiscard]] bool Init(std::string& error);
  void Draw(GLuint sourceTexture);

  // Whether the active Volume changes the picture: colour adjustments other than 0.
  static bool Needed();

 private:
  const GlApi& gl_;
  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  GLint uSource_ = -1, uContrast_ = -1, uSaturation_ = -1;
};

}  // namespace render
