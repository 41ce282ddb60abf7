/*
 * Merges static meshes into one world-space vertex and index buffer, and does that work only when
 * the input differs from last time. Begin empties this frame's list, Add appends a renderer to it,
 * and End compares the list with the one the buffers came from, calling Build on a difference.
 * Build sorts the renderers so that those sharing a batch are adjacent, then appends their
 * transformed vertices, opening a batch at each change of group.
 */
#include "render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"

namespace render {

bool StaticBatches::Key::operator==(const Key& other) const {
  return id == other.id && mesh == other.mesh && castShadows == other.castShadows &&
         std::equal(std::begin(color), std::end(color), std::begin(other.color));
}

StaticBatches::~StaticBatches() { Release(); }

// Zeroing the names makes a second call harmless: both Build and the destructor come through here.
void StaticBatches::Release() {
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
  vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
  batches_.clear();
}

void StaticBatches::Begin() {
  seen_.clear();
  renderers_.clear();
}

// seen_ and renderers_ grow together, so index i means the same renderer in both; Build relies on
// that.
void StaticBatches::Add(const platform::MeshRenderer& renderer) {
  Key& key = seen_.emplace_back();
  key.id = renderer.GetInstanceID();
  key.mesh = renderer.mesh;
  key.color[0] = renderer.color.r;
  key.color[1] = renderer.color.g;
  key.color[2] = renderer.color.b;
  key.color[3] = renderer.color.a;
  key.castShadows = renderer.castShadows;
  renderers_.push_back(&renderer);
}

void StaticBatches::End(const std::array<MeshData, KINDS>& meshes) {
  // The comparison is element by element, so the same renderers in another order also cause a
  // rebuild.
  if (seen_ == built_) return;
  Build(meshes);
  built_ = seen_;
  ++builds_;
}

void StaticBatches::Build(const std::array<MeshData, KINDS>& meshes) {
  Release();
  if (renderers_.empty()) return;

  // Each renderer's place, then the renderers ordered by colour, shadow setting and cell.
  struct Entry {
    std::size_t index;
    platform::Matrix4x4 model;
    int cellX, cellZ;
  };
  std::vector<Entry> entries;
  entries.reserve(renderers_.size());
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    // The kind indexes the mesh table below, so one outside it is left out of the batches, though
    // its key still counts in the comparison.
    if (static_cast<std::size_t>(seen_[i].mesh) >= KINDS) continue;
    const platform::Matrix4x4 model = renderers_[i]->transform()->localToWorldMatrix();
    // floor, not a plain cast: x = -5 gives cell -1 and x = 5 cell 0, where truncation would put
    // both in cell 0 and make it twice as wide.
    entries.push_back(
        {i, model, static_cast<int>(std::floor(model[3].x / CELL)), static_cast<int>(std::floor(model[3].z / CELL))});
  }
  const auto group = [&](const Entry& e) {
    const Key& k = seen_[e.index];
    return std::make_tuple(k.color[0], k.color[1], k.color[2], k.color[3], k.castShadows, e.cellX, e.cellZ);
  };
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return group(a) < group(b); });

  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  glm::vec3 low(0.0f), high(0.0f);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const Key& key = seen_[e.index];
    // Only neighbours are compared, which is enough because the sort has put equal groups side by
    // side.
    if (i == 0 || group(entries[i - 1]) != group(e)) {
      Batch& batch = batches_.emplace_back();
      batch.indexOffset = indices.size() * sizeof(std::uint32_t);
      std::copy(std::begin(key.color), std::end(key.color), batch.color);
      batch.castShadows = key.castShadows;
      low = glm::vec3(INFINITY);
      high = glm::vec3(-INFINITY);
    }
    // In world space as the main pass's vertex shader would put them: positions by the
    // model matrix, normals by its inverse transpose (left unnormalised, as there).
    const glm::mat3 linear(e.model);
    // A mesh flattened to zero scale on an axis has no inverse, so its linear part is used as it
    // is.
    const glm::mat3 normal =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const MeshData& mesh = meshes[static_cast<std::size_t>(key.mesh)];
    // Mesh indices start at 0, so each is shifted past the vertices already merged: after a
    // 24-vertex mesh, index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
      const glm::vec3 p(e.model * glm::vec4(v.position, 1.0f));
      vertices.push_back({p, normal * v.normal});
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    for (std::uint16_t index : mesh.indices) indices.push_back(base + index);
    Batch& batch = batches_.back();
    // The offset is in bytes: with 108 indices so far and an offset of 144, the batch started at
    // index 36 and holds 72.
    batch.indexCount = static_cast<GLsizei>(indices.size() - batch.indexOffset / sizeof(std::uint32_t));
    batch.centre = (low + high) * 0.5f;
    batch.halfSize = (high - low) * 0.5f;
    ++batch.meshes;
  }
  if (batches_.empty()) return;

  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.BindVertexArray(vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
  gl_.GenBuffers(1, &indexBuffer_);
  // The vertex array records this binding, so it must be made while that array is bound.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  DescribeMeshVertices(gl_);
  gl_.BindVertexArray(0);
}

}  // namespace render
