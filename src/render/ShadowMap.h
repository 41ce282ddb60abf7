#pragma once
// ShadowMap: the depth of the scene as the directional light sees it, for real-time
// shadows on GL 3.3 and GLES 3.0 alike (a DEPTH_COMPONENT24 texture compared in the shader
// through a sampler2DShadow, with linear filtering: 2x2 percentage-closer filtering where
// the driver offers it, as Mesa and phone GPUs do).
//
// The light's view is an orthographic box of side 2 * distance around a focus point (where
// the camera looks, on the ground), moved in whole texels so that shadows do not shimmer
// as the camera follows the figure. Render() draws every caster's depth with front faces
// culled and a polygon offset, which keeps surfaces from shadowing themselves.

#include <cstddef>
#include <string>

#include "platform/base/Math.h"
#include "render/GlApi.h"
#include "render/ShaderProgram.h"

namespace render {

class ShadowMap {
 public:
  static constexpr int SIZE = 1024;  // texels on a side

  explicit ShadowMap(const GlApi& gl) : gl_(gl) {}
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  [[nodiscard]] bool Init(std::string& error);

  // The light's view-projection for this frame: light along direction, a box of half side
  // `distance` around focus.
  void Aim(platform::Vector3 direction, platform::Vector3 focus, float distance);
  const platform::Matrix4x4& lightViewProjection() const { return lightViewProjection_; }

  // Binds the map's framebuffer and the depth program, cleared; then Draw each caster.
  void Begin();
  void Draw(const platform::Matrix4x4& model, GLuint vertexArray, GLsizei indexCount, GLenum indexType,
            std::size_t indexOffset);
  // Restores the state for the main pass (the caller binds its own framebuffer).
  void End();

  GLuint depthTexture() const { return depth_; }

 private:
  const GlApi& gl_;
  ShaderProgram program_;
  GLint uLightModel_ = -1;
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  platform::Matrix4x4 lightViewProjection_{1.0f};
  platform::Matrix4x4 lightView_{1.0f};
};

}  // namespace render
