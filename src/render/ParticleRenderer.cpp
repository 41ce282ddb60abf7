/*
 * Turns live particles into one batch of camera-facing quads and draws them blended over what the
 * framebuffer already holds. Init() must succeed first: it builds the program, the disc texture
 * and a vertex array laid out for Vertex. Draw() then refills vertices_ from the scene on the CPU,
 * uploads the lot to one buffer and issues a single draw call. The opaque scene has to be in the
 * depth buffer by then, since the discs test against it but write nothing to it.
 */
#include "render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/objects/Objects.h"

namespace render {

namespace {

const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The texture is single-channel, so the disc's opacity arrives in r and scales the particle's own
// alpha; fragments that come to nothing, such as the quad's corners, are dropped.
const char* const FRAGMENT_SHADER = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uDisc;
out vec4 fragColor;
void main() {
  float a = vColor.a * texture(uDisc, vUv).r;
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// The disc: opaque out to half the radius, then a smooth fall to nothing at the edge.
std::vector<std::uint8_t> DiscTexels(int size) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Texel centres mapped to -1..1: with size 64, x = 0 gives -0.984 and x = 63 gives 0.984, so
      // the disc sits symmetrically.
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Smoothstep over the outer half: r = 0.75 gives t = 0.5, alpha 0.5 and a stored 128. The
      // clamp makes the corners, where r exceeds 1, fully empty.
      const float t = std::clamp((r - 0.5f) / 0.5f, 0.0f, 1.0f);
      const float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
      texels[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return texels;
}

}  // namespace

// Handles still at 0 were not made, so this also works after an Init() that failed early. gl_ is a
// reference and must outlive this object.
ParticleRenderer::~ParticleRenderer() {
  if (disc_) gl_.DeleteTextures(1, &disc_);
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
}

bool ParticleRenderer::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  uViewProjection_ = program_.Uniform("uViewProjection");
  uDisc_ = program_.Uniform("uDisc");
  const std::vector<std::uint8_t> texels = DiscTexels(DISC_SIZE);
  gl_.GenTextures(1, &disc_);
  gl_.BindTexture(GL_TEXTURE_2D, disc_);
  // Rows are packed without padding; GL's default alignment of 4 would misread a DISC_SIZE that is
  // not a multiple of 4. The default is put back for later uploads.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, DISC_SIZE, DISC_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl_.SampleClamped(GL_LINEAR);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.BindVertexArray(vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  // VertexAttribPointer records the buffer bound at that moment in the bound vertex array, so both
  // bindings must come first.
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  gl_.BindVertexArray(0);
  return true;
}

int ParticleRenderer::Draw(const platform::Camera& camera, const platform::Matrix4x4& viewProjection) {
  vertices_.clear();
  const platform::Vector3 right = camera.transform()->right();
  const platform::Vector3 up = camera.transform()->up();
  platform::ForEachGameObject([&](platform::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {
      const auto* system = dynamic_cast<const platform::ParticleSystem*>(component.get());
      // An emitter out of view was not moved (its particles wait where they were) and
      // cannot be seen: nothing of it is built or drawn.
      if (!system || !system->isActiveAndEnabled() || !system->wasSeen()) continue;
      for (const auto& p : system->particles()) {
        const platform::Vector3 dx = right * (p.size * 0.5f);
        const platform::Vector3 dy = up * (p.size * 0.5f);
        const Vertex corner[4] = {{p.position - dx - dy, {p.color.r, p.color.g, p.color.b, p.color.a}, {0, 0}},
                                  {p.position + dx - dy, {p.color.r, p.color.g, p.color.b, p.color.a}, {1, 0}},
                                  {p.position + dx + dy, {p.color.r, p.color.g, p.color.b, p.color.a}, {1, 1}},
                                  {p.position - dx + dy, {p.color.r, p.color.g, p.color.b, p.color.a}, {0, 1}}};
        // Two triangles, 0-1-2 and 0-2-3, sharing a diagonal: six vertices per particle, which the
        // returned count relies on.
        vertices_.insert(vertices_.end(), {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
      }
    }
  });
  if (vertices_.empty()) return 0;
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, disc_);
  gl_.Uniform1i(uDisc_, 0);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl_.BindVertexArray(0);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.UseProgram(0);
  // Depth writes must come back on: glClear obeys the mask, so the next frame's depth clear would
  // otherwise do nothing.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_DEPTH_TEST);
  return static_cast<int>(vertices_.size() / 6);
}

}  // namespace render
