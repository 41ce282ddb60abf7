#pragma once
// SkyRenderer: the sky of a camera whose skyColor is set: a gradient from its
// backgroundColor at the horizon to skyColor straight up, by the direction each pixel
// looks in (so it turns with the camera). Drawn after the opaque meshes at the far plane
// with the depth test on, so only the pixels nothing covers are shaded.

#include <string>

#include "platform/base/Math.h"
#include "render/GlApi.h"
#include "render/ShaderProgram.h"

namespace platform {
class Camera;
}

namespace render {

class SkyRenderer {
 public:
  explicit SkyRenderer(const GlApi& gl) : gl_(gl) {}
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  [[nodiscard]] bool Init(std::string& error);
  // Whether the camera asks for a sky (skyColor's alpha above 0).
  static bool Wanted(const platform::Camera& camera);
  void Draw(const platform::Camera& camera, const platform::Matrix4x4& viewProjection);

 private:
  const GlApi& gl_;
  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  GLint uInverseViewProjection_ = -1, uCameraPosition_ = -1, uHorizon_ = -1, uZenith_ = -1;
};

}  // namespace render
