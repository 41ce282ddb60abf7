#pragma once
// MeshData: the triangles of a built-in primitive, on the CPU (see MeshRenderer.h for the
// shapes and sizes).
//
// Every triangle is wound so that cross(b - a, c - a) points out of the surface, along
// its vertices' normals; in the renderer's left-handed view that is clockwise on screen
// for a face turned towards the camera.

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/GlApi.h"

namespace render {

struct MeshVertex {
  platform::Vector3 position;
  platform::Vector3 normal;
};

// The bound vertex array reads MeshVertex from the bound array buffer: attribute 0 the
// position, 1 the normal.
void DescribeMeshVertices(const GlApi& gl);

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle

  static MeshData Build(platform::PrimitiveType type);
};

}  // namespace render
