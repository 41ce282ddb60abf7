#pragma once
// SceneRenderer: draws the 3D scene (every active MeshRenderer, lit by the active Light)
// as Camera::main() sees it, into the bound framebuffer, after clearing it to the
// camera's background colour; then the camera's sky where nothing was drawn, then the
// particles.
//
// Lighting, per pixel: colour * (ambient + light colour * intensity * max(0, n . -dir)),
// in display space (no gamma conversion: the placeholder art is authored that way).
// What the light and camera add when they ask for it (all off by default):
//   shadows   the direct term times 1 - shadowStrength * (share of the light blocked),
//             from a shadow map of every mesh (ShadowMap);
//   skyFill   the ambient term times 1 + skyFill * n.y;
//   rimLight  + light * rimLight * (1 - n . toEye)^3 * (1 - max(0, n.y));
//   fog       mixed towards the background colour by fogDensity * smoothstep(fogStart,
//             fogEnd, distance from the camera).
// Without a camera only the clear happens; without a light, a white light shines
// straight down with the default ambient.
//
// The opaque meshes are drawn nearest first (by the distance from the eye to each one's
// bounding box), so the depth test turns away what they hide before it is shaded: the
// track before the grass under it, the scenery before the ground behind it. Meshes wholly
// outside the view are left out, and static ones are drawn merged (StaticBatches). The
// sky is one triangle drawn last, only where nothing else was.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/GlApi.h"
#include "render/MeshData.h"
#include "render/ParticleRenderer.h"
#include "render/ShaderProgram.h"
#include "render/ShadowMap.h"
#include "render/SkyRenderer.h"
#include "render/StaticBatches.h"

namespace platform {
class Camera;
class Light;
}  // namespace platform

namespace render {

class SceneRenderer {
 public:
  explicit SceneRenderer(const GlApi& gl) : gl_(gl), particles_(gl), shadowMap_(gl), sky_(gl), static_(gl) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  [[nodiscard]] bool Init(std::string& error);
  // Draws the meshes, then the particles, into the bound framebuffer, whose width over
  // height is `aspect`; returns the camera it used (or null).
  const platform::Camera* Draw(float aspect);
  // Mesh renderers drawn by the last Draw, and the draw calls they took in its main pass.
  int drawnMeshes() const { return drawn_; }
  int drawCalls() const { return drawCalls_; }
  int drawnParticles() const { return drawnParticles_; }
  const StaticBatches& staticBatches() const { return static_; }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };
  // One draw: a renderer's mesh, or a static batch (model and normal matrices identity).
  struct DrawItem {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    std::size_t indexOffset = 0;  // bytes
    platform::Matrix4x4 model{1.0f};
    glm::mat3 normal{1.0f};
    float color[4] = {1, 1, 1, 1};
    bool castShadows = true;
    int meshes = 1;
    platform::Vector3 centre{0.0f};  // world-space bounding box
    platform::Vector3 halfSize{0.0f};
    float distance = 0.0f;  // from the eye to the box, for the order of the main pass
  };
  static constexpr std::size_t KINDS = StaticBatches::KINDS;
  static constexpr int SHADOW_UNIT = 1;  // the texture unit of the shadow map

  // The frame's meshes, walked once for both passes: the moving ones in hierarchy order,
  // then the static batches.
  void Collect();
  void DrawShadows(const platform::Camera& camera, const platform::Light& light);
  // The main pass's items in view, nearest first, into order_.
  void Order(const platform::Matrix4x4& viewProjection, platform::Vector3 eye);

  const GlApi& gl_;
  ShaderProgram program_;
  ParticleRenderer particles_;
  ShadowMap shadowMap_;
  SkyRenderer sky_;
  StaticBatches static_;
  std::vector<DrawItem> items_;       // rebuilt every frame, kept to reuse its memory
  std::vector<std::uint32_t> order_;  // likewise
  std::array<GpuMesh, KINDS> meshes_{};
  std::array<MeshData, KINDS> meshData_{};  // the same meshes on the CPU, for the batches
  GLint uModel_ = -1, uViewProjection_ = -1, uNormal_ = -1, uColor_ = -1;
  GLint uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1;
  GLint uLightViewProjection_ = -1, uShading_ = -1, uFog_ = -1, uFogColor_ = -1, uCameraPosition_ = -1,
        uShadowMap_ = -1;
  int drawn_ = 0;
  int drawCalls_ = 0;
  int drawnParticles_ = 0;
};

}  // namespace render
