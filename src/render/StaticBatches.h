#pragma once
// StaticBatches: the scene's static meshes (MeshRenderer::isStatic) merged into one vertex
// and index buffer in world space, one draw per colour and per cell of the ground (CELL
// metres on x and z, by each mesh's centre). A level's scenery then costs tens of draws
// instead of hundreds, and cells out of view or out of the light's box are still left out.
//
// The batches are made again whenever the static renderers to draw change: a scene
// unloaded or loaded, one destroyed, hidden or shown, given another colour, mesh or shadow
// setting. SceneRenderer tells them its walk's static renderers every frame (Begin, Add,
// End); what the batches were made from is known by each renderer's instance id with
// those fields, so a renderer made later at the address of a destroyed one is not taken
// for it. Moving a static object is not seen: that is the promise isStatic makes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/GlApi.h"
#include "render/MeshData.h"

namespace render {

class StaticBatches {
 public:
  static constexpr float CELL = 32.0f;  // metres on a side of a batch's cell
  static constexpr std::size_t KINDS = 5;

  struct Batch {
    GLsizei indexCount = 0;
    std::size_t indexOffset = 0;  // bytes into the index buffer (32-bit indices)
    float color[4] = {1, 1, 1, 1};
    bool castShadows = true;
    int meshes = 0;                  // renderers merged into it
    platform::Vector3 centre{0.0f};  // its world-space bounding box
    platform::Vector3 halfSize{0.0f};
  };

  explicit StaticBatches(const GlApi& gl) : gl_(gl) {}
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // The frame's static renderers, in the walk's order; End remakes the batches when they
  // are not those the batches hold. The renderers must live until End.
  void Begin();
  void Add(const platform::MeshRenderer& renderer);
  void End(const std::array<MeshData, KINDS>& meshes);

  const std::vector<Batch>& batches() const { return batches_; }
  GLuint vertexArray() const { return vertexArray_; }
  // How many times the batches were made (for tests: a steady scene makes them once).
  int builds() const { return builds_; }

 private:
  struct Key {
    std::uint64_t id = 0;
    platform::PrimitiveType mesh = platform::PrimitiveType::Cube;
    float color[4] = {0, 0, 0, 0};
    bool castShadows = true;
    bool operator==(const Key& other) const;
  };

  void Build(const std::array<MeshData, KINDS>& meshes);
  void Release();

  const GlApi& gl_;
  std::vector<Key> built_;  // what the batches hold
  std::vector<Key> seen_;   // this frame's static renderers
  std::vector<const platform::MeshRenderer*> renderers_;
  std::vector<Batch> batches_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  int builds_ = 0;
};

}  // namespace render
