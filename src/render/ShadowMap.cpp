/*
 * Renders scene depth from a directional light into a square texture that a later pass can sample
 * with depth comparison. Init runs once; then each frame Aim computes the light's matrix, Begin
 * binds and clears the target, Draw runs once per caster with that matrix, and End undoes part of
 * the state. Aim must precede the draws, which read the matrix it stores.
 */
#include "render/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;  // light view-projection * model
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

// The colour goes nowhere, as the framebuffer has no colour buffer; only depth is kept.
const char* const FRAGMENT_SHADER = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

ShadowMap::~ShadowMap() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (depth_) gl_.DeleteTextures(1, &depth_);
}

bool ShadowMap::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  uLightModel_ = program_.Uniform("uLightModel");
  gl_.GenTextures(1, &depth_);
  gl_.BindTexture(GL_TEXTURE_2D, depth_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SIZE, SIZE, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl_.SampleClamped(GL_LINEAR);
  // Makes a texture lookup return the result of comparing a reference depth with the stored one,
  // as sampler2DShadow requires; with GL_LEQUAL, 1 means lit.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl_.BindTexture(GL_TEXTURE_2D, 0);

  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  gl_.DrawBuffers(1, &none);  // depth only (GL 3.3 wants no colour draw buffer then)
  gl_.ReadBuffer(GL_NONE);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Leaves framebuffer 0 bound, whatever was bound before the call.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

// Snaps the focus to the texel grid in a light view placed at the world's origin. That view
// depends on the direction alone, so the grid stays put while the focus moves. Then it builds the
// real view around the snapped point.
void ShadowMap::Aim(platform::Vector3 direction, platform::Vector3 focus, float distance) {
  // The up vector switches near vertical, because lookAt's cross product vanishes when up and
  // direction are parallel, as for a light straight down.
  const platform::Vector3 dir = platform::Normalized(direction);
  // Any up that is not along the light.
  const platform::Vector3 up = std::abs(dir.y) > 0.99f ? platform::Vector3(0, 0, 1) : platform::Vector3(0, 1, 0);
  const float depth = distance * 3.0f;  // casters up to this far towards the light count
  // Whole texels: the box moves by the map's grid, never between its lines.
  const platform::Matrix4x4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  glm::vec4 centre = view * glm::vec4(focus, 1.0f);
  // World size of one texel: a distance of 32 gives 64 / 1024 = 0.0625, so a centre x of 1.30
  // snaps down to 20 texels, 1.25.
  const float texel = 2.0f * distance / static_cast<float>(SIZE);
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const glm::vec3 snapped = glm::vec3(glm::inverse(view) * centre);
  lightView_ = glm::lookAtLH(snapped - dir * depth, snapped, up);
  // The eye stands depth back from the focus and the far plane lies at twice that, so the box
  // reaches equally far before and behind the focus.
  const platform::Matrix4x4 projection = glm::orthoLH_NO(-distance, distance, -distance, distance, 0.0f, depth * 2.0f);
  lightViewProjection_ = projection * lightView_;
}

void ShadowMap::Begin() {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.Viewport(0, 0, SIZE, SIZE);
  // Clearing depth obeys the depth mask, so writes must be on before the clear.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_FRONT);  // the back faces' depth: lit faces do not shadow themselves
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(1.5f, 2.0f);
  gl_.UseProgram(program_.id());
}

void ShadowMap::Draw(const platform::Matrix4x4& model, GLuint vertexArray, GLsizei indexCount, GLenum indexType,
                     std::size_t indexOffset) {
  const platform::Matrix4x4 lightModel = lightViewProjection_ * model;
  gl_.UniformMatrix4fv(uLightModel_, 1, GL_FALSE, glm::value_ptr(lightModel));
  gl_.BindVertexArray(vertexArray);
  // With an index buffer bound in the vertex array, the pointer argument is a byte offset into
  // that buffer.
  gl_.DrawElements(GL_TRIANGLES, indexCount, indexType, reinterpret_cast<const void*>(indexOffset));
}

// The map's framebuffer, viewport and program stay bound, and depth testing and culling stay on,
// so the caller must set its own viewport as well as its target.
void ShadowMap::End() {
  gl_.BindVertexArray(0);
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.CullFace(GL_BACK);
}

}  // namespace render
