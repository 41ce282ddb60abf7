#pragma once
// PostProcessPass: copies the 3D image to the bound framebuffer through the colour
// adjustments of the active Volume (see ColorAdjustments.h for the formulas); with no
// volume, or one without colour adjustments, the copy is exact. The source may be smaller
// than the viewport (a scene drawn at a render scale below 1): it is then scaled up with
// bilinear filtering. Needed() says whether the colour adjustments would change anything.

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
  // smooth: the source is smaller than the viewport and is filtered as it is scaled up;
  // otherwise texels are copied as they are.
  void Draw(GLuint sourceTexture, bool smooth);

  // Whether the active Volume changes the picture: colour adjustments other than 0.
  static bool Needed();

 private:
  const GlApi& gl_;
  ShaderProgram program_;
  ShaderProgram copy_;  // the scale-up alone
  GLuint vertexArray_ = 0;
  GLint uSource_ = -1, uContrast_ = -1, uSaturation_ = -1, uCopySource_ = -1;
};

}  // namespace render
