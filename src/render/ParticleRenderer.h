#pragma once
// ParticleRenderer: draws the particles of every active ParticleSystem as camera-facing
// soft round discs of their size (diameter) and colour, unlit and alpha-blended, hidden by
// nearer surfaces but not by each other (no depth writes). Drawn after the opaque scene.
// The disc is a texture made once at start: opaque to half its radius, fading smoothly
// to nothing at the edge.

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
  static constexpr int DISC_SIZE = 64;  // texels on a side

  struct Vertex {
    platform::Vector3 position;
    float color[4];
    float uv[2];
  };

  const GlApi& gl_;
  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLint uViewProjection_ = -1;
  GLint uDisc_ = -1;
  GLuint disc_ = 0;
  std::vector<Vertex> vertices_;  // rebuilt every frame, kept to reuse its memory
};

}  // namespace render
