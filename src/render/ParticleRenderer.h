#pragma once
// ParticleRenderer: draws the particles of every active ParticleSystem as camera-facing
// squares of their size and colour, unlit and alpha-blended, hidden by nearer surfaces
// but not by each other (no depth writes). Drawn after the opaque scene.

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "render/GlApi.h"
#include "render/ShaderProgram.h"

namespace platform {
class Camera;
}

namespace render {

class ParticleRenderer {
 public:
  explicit ParticleRenderer(const GlApi& gl) : gl_(gl) {}
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  [[nodiscard]] bool Init(std::string& error);
  // Returns the number of particles drawn.
  int Draw(const platform::Camera& camera, const platform::Matrix4x4& viewProjection);

 private:
  struct Vertex {
    platform::Vector3 position;
    float color[4];
  };

  const GlApi& gl_;
  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLint uViewProjection_ = -1;
  std::vector<Vertex> vertices_;  // rebuilt every frame, kept to reuse its memory
};

}  // namespace render
