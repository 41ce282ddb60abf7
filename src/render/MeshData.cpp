/*
 * Generates primitive meshes as vertices with normals and 16-bit triangle indices, and describes
 * that vertex layout to OpenGL. MeshData::Build picks the shape: cube and plane consist of flat
 * quads, while the round shapes append domes, tubes and caps to one mesh. Vertices are added first
 * and then joined by index, with each triangle's winding decided from an outward direction. Parts
 * that meet repeat the vertices along the join instead of sharing them.
 */
#include "render/MeshData.h"

#include <cmath>
#include <cstddef>

namespace render {

namespace {

using platform::Vector3;
constexpr float PI = platform::Mathf::PI;
constexpr int SEGMENTS = 24;  // around the y axis
constexpr int RINGS = 8;      // per half sphere

// The returned index would wrap after 65536 vertices; the largest mesh built here, the capsule,
// has 225 + 50 + 225 = 500.
std::uint16_t Add(MeshData& mesh, Vector3 position, Vector3 normal) {
  mesh.vertices.push_back({position, normal});
  return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

// Two triangles over a quad whose corners run a, b, c, d; `outward` picks the winding.
void Quad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, Vector3 outward) {
  const Vector3& pa = mesh.vertices[a].position;
  const Vector3& pb = mesh.vertices[b].position;
  const Vector3& pc = mesh.vertices[c].position;
  // A negative dot product means that a, b, c winds against outward, so two corners of each
  // triangle are swapped. For Plane the cross product is (0, -100, 0) against up (0, 1, 0), which
  // gives a, c, b, a, d, c.
  const bool keep = glm::dot(glm::cross(pb - pa, pc - pa), outward) >= 0.0f;
  if (keep) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
  } else {
    mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
  }
}

void Triangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, Vector3 outward) {
  const Vector3& pa = mesh.vertices[a].position;
  const bool keep =
      glm::dot(glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa), outward) >= 0.0f;
  if (keep) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  } else {
    mesh.indices.insert(mesh.indices.end(), {a, c, b});
  }
}

MeshData Cube() {
  MeshData mesh;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vector3 centre = n * 0.5f;
      const auto a = Add(mesh, centre - u - v, n);
      const auto b = Add(mesh, centre + u - v, n);
      const auto c = Add(mesh, centre + u + v, n);
      const auto d = Add(mesh, centre - u + v, n);
      Quad(mesh, a, b, c, d, n);
    }
  }
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  const Vector3 up{0, 1, 0};
  const auto a = Add(mesh, {-5, 0, -5}, up);
  const auto b = Add(mesh, {5, 0, -5}, up);
  const auto c = Add(mesh, {5, 0, 5}, up);
  const auto d = Add(mesh, {-5, 0, 5}, up);
  Quad(mesh, a, b, c, d, up);
  return mesh;
}

// A band of rings around the y axis: ring r at height y(r) with radius rad(r) and normals
// from normal(r, angle). Joins consecutive rings with quads.
template <class Ring>
void Lathe(MeshData& mesh, int rings, Ring ring) {
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    // The last vertex of a ring repeats the first one's position, so a ring takes 25 vertices and
    // the last segment needs no wrap-around.
    for (int s = 0; s <= SEGMENTS; ++s) {
      const float angle = 2.0f * PI * static_cast<float>(s) / SEGMENTS;
      Vector3 position, normal;
      ring(r, angle, position, normal);
      Add(mesh, position, normal);
    }
  }
  const int stride = SEGMENTS + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < SEGMENTS; ++s) {
      // a and b lie on ring r, d and c on the next. With first = 0, r = 1 and s = 2, a to d are
      // 27, 28, 53 and 52.
      const auto a = static_cast<std::uint16_t>(first + r * stride + s);
      const auto b = static_cast<std::uint16_t>(a + 1);
      const auto c = static_cast<std::uint16_t>(a + stride + 1);
      const auto d = static_cast<std::uint16_t>(a + stride);
      // Degenerate quads at the poles collapse to one triangle.
      const Vector3 outward = mesh.vertices[a].normal + mesh.vertices[c].normal;
      // When a and b coincide, triangle a, b, c has next to no area, so Quad's winding test would
      // have nothing to go by.
      const bool poleBelow = glm::length(mesh.vertices[a].position - mesh.vertices[b].position) < 1e-6f;
      const bool poleAbove = glm::length(mesh.vertices[c].position - mesh.vertices[d].position) < 1e-6f;
      if (poleBelow) {
        Triangle(mesh, a, c, d, outward);
      } else if (poleAbove) {
        Triangle(mesh, a, b, c, outward);
      } else {
        Quad(mesh, a, b, c, d, outward);
      }
    }
  }
}

// A half sphere of radius 0.5 whose centre is at height centreY, up or down.
void Dome(MeshData& mesh, float centreY, bool up) {
  Lathe(mesh, RINGS, [&](int r, float angle, Vector3& position, Vector3& normal) {
    // Latitude from the equator (0) to the pole (pi / 2), or the other way for the lower half.
    const float t = static_cast<float>(r) / RINGS;
    // Both halves run upwards in y, which puts the lower dome's pole at ring 0 and the upper one's
    // at ring 8. At r = 4 the latitude is -pi / 4 or pi / 4.
    const float latitude = up ? t * PI * 0.5f : (t - 1.0f) * PI * 0.5f;
    normal = {std::cos(latitude) * std::cos(angle), std::sin(latitude), std::cos(latitude) * std::sin(angle)};
    position = normal * 0.5f + Vector3(0, centreY, 0);
  });
}

void Tube(MeshData& mesh, float bottom, float top) {
  Lathe(mesh, 1, [&](int r, float angle, Vector3& position, Vector3& normal) {
    normal = {std::cos(angle), 0, std::sin(angle)};
    position = normal * 0.5f + Vector3(0, r == 0 ? bottom : top, 0);
  });
}

// The rim has its own vertices because its normals point along y and the tube's point sideways;
// sharing them would blur the edge in the shading.
void Cap(MeshData& mesh, float y, float sign) {
  const Vector3 n{0, sign, 0};
  const auto centre = Add(mesh, {0, y, 0}, n);
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  for (int s = 0; s <= SEGMENTS; ++s) {
    const float angle = 2.0f * PI * static_cast<float>(s) / SEGMENTS;
    Add(mesh, {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, n);
  }
  for (int s = 0; s < SEGMENTS; ++s) {
    Triangle(mesh, centre, static_cast<std::uint16_t>(first + s), static_cast<std::uint16_t>(first + s + 1), n);
  }
}

}  // namespace

MeshData MeshData::Build(platform::PrimitiveType type) {
  using platform::PrimitiveType;
  MeshData mesh;
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Sphere:
      Dome(mesh, 0.0f, false);
      Dome(mesh, 0.0f, true);
      return mesh;
    case PrimitiveType::Capsule:
      // The parts span y from -1 to 1, and normals on both sides of each join are horizontal, so
      // the shading continues smoothly.
      Dome(mesh, -0.5f, false);
      Tube(mesh, -0.5f, 0.5f);
      Dome(mesh, 0.5f, true);
      return mesh;
    case PrimitiveType::Cylinder:
      Tube(mesh, -1.0f, 1.0f);
      Cap(mesh, 1.0f, 1.0f);
      Cap(mesh, -1.0f, -1.0f);
      return mesh;
  }
  // A type without a case above gets the cube.
  return Cube();
}

// The vertex array object and the GL_ARRAY_BUFFER holding the vertices must be bound before this
// call, which records both attributes against them. Shaders must take position at location 0 and
// normal at location 1.
void DescribeMeshVertices(const GlApi& gl) {
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                         reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                         reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
}

}  // namespace render
