#pragma once
// SceneRenderer: draws the 3D scene (every active MeshRenderer, lit by the active Light)
// as Camera::main() sees it, into the bound framebuffer, after clearing it to the
// camera's background colour.
//
// Lighting, per pixel: colour * (ambient + light colour * intensity * max(0, n . -dir)),
// in display space (no gamma conversion: the placeholder art is authored that way).
// Without a camera only the clear happens; without a light, a white light shines
// straight down with the default ambient.

#include <array>
#include <string>

#include "platform/base/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/GlApi.h"
#include "render/ParticleRenderer.h"
#include "render/ShaderProgram.h"

namespace platform {
class Camera;
}

namespace render {

class SceneRenderer {
 public:
  explicit SceneRenderer(const GlApi& gl) : gl_(gl), particles_(gl) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  [[nodiscard]] bool Init(std::string& error);
  // Draws the meshes, then the particles, into the bound framebuffer of that size;
  // returns the camera it used (or null).
  const platform::Camera* Draw(int width, int height);
  // Meshes drawn by the last Draw.
  int drawnMeshes() const { return drawn_; }
  int drawnParticles() const { return drawnParticles_; }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };
  static constexpr int KINDS = 5;

  const GlApi& gl_;
  ShaderProgram program_;
  ParticleRenderer particles_;
  std::array<GpuMesh, KINDS> meshes_{};
  GLint uModel_ = -1, uViewProjection_ = -1, uNormal_ = -1, uColor_ = -1;
  GLint uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1;
  int drawn_ = 0;
  int drawnParticles_ = 0;
};

}  // namespace render
