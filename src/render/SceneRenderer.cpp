/*
 * Draws one frame of the scene as the main camera sees it. Collect() turns the active mesh
 * renderers into items_, with static ones merged into batches; DrawShadows() renders the casters
 * among them into the shadow map; Order() culls against the view and fills order_ with indices
 * sorted near to far; Draw() then runs the lit pass, the sky and the particles. These steps share
 * items_ and must keep this order. Init() has to succeed first, and the caller's framebuffer and
 * viewport are the target.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/objects/Objects.h"
#include "render/MeshData.h"

namespace render {

namespace {

// Normals use their own matrix because uModel would tilt them under uneven scaling. vLight is the
// point in the light's clip space, which the fragment shader maps from -1..1 to 0..1 to look up
// the shadow map.
const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
void main() {
  vNormal = uNormal * aNormal;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// The plain formula, colour * (ambient + light * diffuse), and what the light and the
// camera add to it when set: shadows, sky fill, rim light, distance fog.
const char* const FRAGMENT_SHADER = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uShading;    // shadow strength (0: no shadows), sky fill, rim light
uniform vec3 uFog;        // start, end, density (no fog while end <= start)
uniform vec3 uFogColor;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  if (uShading.x > 0.0 && diffuse > 0.0) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
      float lit = texture(uShadowMap, p);
      diffuse *= 1.0 - uShading.x * (1.0 - lit);
    }
  }
  vec3 ambient = uAmbient * (1.0 + uShading.y * n.y);
  vec3 c = uColor.rgb * (ambient + uLightColor * diffuse);
  vec3 toEye = uCameraPosition - vWorld;
  float distance = length(toEye);
  if (uShading.z > 0.0) {
    float edge = 1.0 - max(dot(n, toEye / max(distance, 1e-4)), 0.0);
    c += uLightColor * (uShading.z * edge * edge * edge * (1.0 - max(n.y, 0.0)));
  }
  if (uFog.y > uFog.x) c = mix(c, uFogColor, uFog.z * smoothstep(uFog.x, uFog.y, distance));
  fragColor = vec4(c, uColor.a);
}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    if (m.vertexArray) gl_.DeleteVertexArrays(1, &m.vertexArray);
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
  }
}

bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error) || !particles_.Init(error) ||
      !shadowMap_.Init(error) || !sky_.Init(error)) {
    return false;
  }
  uModel_ = program_.Uniform("uModel");
  uViewProjection_ = program_.Uniform("uViewProjection");
  uNormal_ = program_.Uniform("uNormal");
  uColor_ = program_.Uniform("uColor");
  uLightDirection_ = program_.Uniform("uLightDirection");
  uLightColor_ = program_.Uniform("uLightColor");
  uAmbient_ = program_.Uniform("uAmbient");
  uLightViewProjection_ = program_.Uniform("uLightViewProjection");
  uShading_ = program_.Uniform("uShading");
  uFog_ = program_.Uniform("uFog");
  uFogColor_ = program_.Uniform("uFogColor");
  uCameraPosition_ = program_.Uniform("uCameraPosition");
  uShadowMap_ = program_.Uniform("uShadowMap");

  for (std::size_t kind = 0; kind < KINDS; ++kind) {
    // The kind's number indexes meshData_, meshes_ and LOCAL_HALF_SIZE alike, so their order has
    // to follow PrimitiveType. The CPU copy is kept because Collect() hands it to the static
    // batches.
    meshData_[kind] = MeshData::Build(static_cast<platform::PrimitiveType>(kind));
    const MeshData& data = meshData_[kind];
    GpuMesh& m = meshes_[kind];
    gl_.GenVertexArrays(1, &m.vertexArray);
    gl_.BindVertexArray(m.vertexArray);
    gl_.GenBuffers(1, &m.vertexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &m.indexBuffer);
    // The index buffer binding belongs to the bound vertex array, so drawing later needs only the
    // array. DescribeMeshVertices() also relies on the array buffer bound above.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    DescribeMeshVertices(gl_);
    gl_.BindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  return true;
}

const platform::Camera* SceneRenderer::Draw(float aspect) {
  drawn_ = 0;
  drawCalls_ = 0;
  drawnParticles_ = 0;
  const platform::Camera* camera = platform::Camera::main();
  const platform::Light* light = camera ? platform::Light::Active() : nullptr;
  const bool shadows = light && light->shadows && light->shadowStrength > 0.0f;
  if (camera) Collect();
  if (shadows) DrawShadows(*camera, *light);

  // Cleared even with no camera, to black, so an old image does not stay on screen. This comes
  // after the shadow pass, once the caller's framebuffer is bound again.
  const platform::Color background = camera ? camera->backgroundColor : platform::Color::black();
  gl_.ClearColor(background.r, background.g, background.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return nullptr;

  const platform::Matrix4x4 viewProjection = camera->projectionMatrix(aspect) * camera->worldToCameraMatrix();
  // Without an active light the scene is lit in white from straight above, and zero shading turns
  // shadows, sky fill and rim light off in the shader.
  platform::Vector3 lightDirection = platform::Vectors::down;
  platform::Vector3 lightColor{1.0f};
  platform::Vector3 ambient{0.35f, 0.37f, 0.42f};
  platform::Vector3 shading{0.0f};
  if (light) {
    lightDirection = platform::Normalized(light->transform()->forward());
    lightColor = platform::Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
    ambient = {light->ambientColor.r, light->ambientColor.g, light->ambientColor.b};
    shading = {shadows ? light->shadowStrength : 0.0f, light->skyFill, light->rimLight};
  }
  const platform::Vector3 fog{camera->fogStart, camera->fogEnd, camera->fogDensity};
  const platform::Vector3 fogColor{background.r, background.g, background.b};
  const platform::Vector3 eye = camera->transform()->position();

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  gl_.FrontFace(GL_CW);  // see MeshData: outward faces are clockwise on screen
  gl_.Disable(GL_BLEND);
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.UniformMatrix4fv(uLightViewProjection_, 1, GL_FALSE, glm::value_ptr(shadowMap_.lightViewProjection()));
  gl_.Uniform3fv(uLightDirection_, 1, glm::value_ptr(lightDirection));
  gl_.Uniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
  gl_.Uniform3fv(uAmbient_, 1, glm::value_ptr(ambient));
  gl_.Uniform3fv(uShading_, 1, glm::value_ptr(shading));
  gl_.Uniform3fv(uFog_, 1, glm::value_ptr(fog));
  gl_.Uniform3fv(uFogColor_, 1, glm::value_ptr(fogColor));
  gl_.Uniform3fv(uCameraPosition_, 1, glm::value_ptr(eye));
  gl_.ActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
  gl_.BindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
  // Unit 0 is made active again so that later texture bindings do not replace the shadow map.
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.Uniform1i(uShadowMap_, SHADOW_UNIT);

  Order(viewProjection, eye);
  GLuint boundArray = 0;
  for (const std::uint32_t index : order_) {
    const DrawItem& item = items_[index];
    gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
    gl_.UniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(item.normal));
    gl_.Uniform4fv(uColor_, 1, item.color);
    if (item.vertexArray != boundArray) {
      gl_.BindVertexArray(item.vertexArray);
      boundArray = item.vertexArray;
    }
    gl_.DrawElements(GL_TRIANGLES, item.indexCount, item.indexType, reinterpret_cast<const void*>(item.indexOffset));
    drawn_ += item.meshes;
    ++drawCalls_;
  }
  gl_.BindVertexArray(0);
  gl_.UseProgram(0);
  gl_.ActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.Disable(GL_CULL_FACE);
  // The sky follows the opaque items while the depth test is still on, and precedes the particles,
  // which blend with the colour already there.
  if (SkyRenderer::Wanted(*camera)) sky_.Draw(*camera, viewProjection);
  gl_.Disable(GL_DEPTH_TEST);
  drawnParticles_ = particles_.Draw(*camera, viewProjection);
  return camera;
}

namespace {

// Half the size of each primitive's box in its own space (see MeshRenderer.h), by kind.
constexpr platform::Vector3 LOCAL_HALF_SIZE[] = {
    {0.5f, 0.5f, 0.5f},  // Sphere
    {0.5f, 1.0f, 0.5f},  // Capsule
    {0.5f, 1.0f, 0.5f},  // Cylinder
    {0.5f, 0.5f, 0.5f},  // Cube
    {5.0f, 0.0f, 5.0f},  // Plane
};

}  // namespace

// Rebuilds items_ in traversal order, static batches last; Order() uses an item's index to settle
// ties.
void SceneRenderer::Collect() {
  items_.clear();  // keeps its memory: no allocation once it has grown
  static_.Begin();
  platform::ForEachGameObject([&](platform::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {
      const auto* r = dynamic_cast<const platform::MeshRenderer*>(component.get());
      if (!r || !r->isActiveAndEnabled()) continue;
      const auto kind = static_cast<std::size_t>(r->mesh);
      if (kind >= meshes_.size()) continue;
      // Static renderers only register here; their items are made from the batches that are ready
      // after End().
      if (r->isStatic) {
        static_.Add(*r);
        continue;
      }
      DrawItem& item = items_.emplace_back();
      const GpuMesh& m = meshes_[kind];
      item.vertexArray = m.vertexArray;
      item.indexCount = m.indexCount;
      item.model = o.transform()->localToWorldMatrix();
      const glm::mat3 linear(item.model);
      // A flattened object (a scale of 0 on an axis) has no inverse; its own matrix
      // still points the normals the right way for what little of it shows.
      item.normal = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
      item.color[0] = r->color.r;
      item.color[1] = r->color.g;
      item.color[2] = r->color.b;
      item.color[3] = r->color.a;
      item.castShadows = r->castShadows;
      // The box around the transformed one: |M| times the mesh's half size.
      const platform::Vector3 half = LOCAL_HALF_SIZE[kind];
      // The primitives are centred on their own origin, so the matrix's translation is the box's
      // centre.
      item.centre = platform::Vector3(item.model[3]);
      // A unit cube turned 45 degrees about y has columns with 0.707 in x and z, so its half size
      // becomes 0.707, 0.5, 0.707.
      item.halfSize = glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    }
  });
  static_.End(meshData_);
  for (const StaticBatches::Batch& batch : static_.batches()) {
    DrawItem& item = items_.emplace_back();
    item.vertexArray = static_.vertexArray();
    item.indexCount = batch.indexCount;
    item.indexType = GL_UNSIGNED_INT;
    item.indexOffset = batch.indexOffset;
    std::copy(std::begin(batch.color), std::end(batch.color), item.color);
    item.castShadows = batch.castShadows;
    item.meshes = batch.meshes;
    item.centre = batch.centre;
    item.halfSize = batch.halfSize;
  }
}

void SceneRenderer::Order(const platform::Matrix4x4& viewProjection, platform::Vector3 eye) {
  // The view's six planes (rows of the clip matrix added and taken), each n . p + d >= 0
  // inside; a box is out when it lies wholly behind one of them.
  const glm::mat4 m = glm::transpose(viewProjection);
  // Clip space keeps -w <= x, y, z <= w, so each pair is w + axis and w - axis: left and right,
  // bottom and top, near and far.
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  order_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    DrawItem& item = items_[i];
    bool inside = true;
    for (const glm::vec4& plane : planes) {
      const glm::vec3 n(plane);
      // How far the box extends along n: half size (1, 2, 3) and n = (1, 0, 0) give 1, so it is
      // dropped once its centre is more than 1 behind the plane. Both sides scale with n, so n
      // needs no normalising. The test may keep a box that is just outside a corner of the view.
      const float reach = glm::dot(glm::abs(n), item.halfSize);
      if (glm::dot(n, item.centre) + plane.w < -reach) {
        inside = false;
        break;
      }
    }
    if (!inside) continue;
    // Squared distance from the eye to the box's nearest point, 0 when the eye is inside: 5 from
    // the centre along x with a half size of 2 gives 3, stored as 9. Sorting needs no root.
    const glm::vec3 outside = glm::max(glm::abs(eye - item.centre) - item.halfSize, glm::vec3(0.0f));
    item.distance = glm::dot(outside, outside);
    order_.push_back(static_cast<std::uint32_t>(i));
  }
  // Nearest first; ties keep the hierarchy order, so coplanar faces are settled as before.
  // (std::sort: stable_sort would take a buffer from the heap every frame.)
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Comparing the index last makes the order total, so an unstable sort still gives one fixed
    // result for the same items.
    const float da = items_[a].distance, db = items_[b].distance;
    return da < db || (da == db && a < b);
  });
}

void SceneRenderer::DrawShadows(const platform::Camera& camera, const platform::Light& light) {
  // The focus: where the view's centre meets the ground, not too far ahead.
  const platform::Vector3 eye = camera.transform()->position();
  const platform::Vector3 forward = platform::Normalized(camera.transform()->forward());
  // The floor of 1 also keeps the division by distance below from reaching 0.
  const float distance = std::max(light.shadowDistance, 1.0f);
  float along = distance;
  // The ray reaches y = 0 at -eye.y / forward.y: from height 10 with forward.y = -0.5 that is 20
  // units along. Views that are level, rising or barely falling keep the plain distance, as the
  // quotient would be huge or negative.
  if (forward.y < -0.05f) along = std::min(-eye.y / forward.y, 2.0f * distance);
  shadowMap_.Aim(light.transform()->forward(), eye + forward * along, distance);

  GLint framebuffer = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  // Saved because the shadow pass draws to another target; Draw() clears and renders right after
  // this into whatever its caller had bound.
  gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  gl_.GetIntegerv(GL_VIEWPORT, viewport);
  shadowMap_.Begin();
  // Draw() sets the winding only after this pass, so it is set here too.
  gl_.FrontFace(GL_CW);
  const platform::Matrix4x4& lightBox = shadowMap_.lightViewProjection();
  // items_ rather than order_: a caster outside the camera's view can still throw a shadow into
  // it.
  for (const DrawItem& item : items_) {
    // Casters outside the light's box (most of a long level) are left out: the sphere
    // around the mesh's box, projected into the box's -1..1.
    if (!item.castShadows) continue;
    const glm::vec4 centre = lightBox * glm::vec4(item.centre, 1.0f);
    // This takes the box to span distance on either side of its focus, so dividing turns world
    // units into box units: radius 2 with distance 40 gives a reach of 1.05. Comparing x and y
    // without dividing by w relies on an orthographic projection.
    const float reach = 1.0f + glm::length(item.halfSize) / distance;
    if (std::abs(centre.x) > reach || std::abs(centre.y) > reach) continue;
    shadowMap_.Draw(item.model, item.vertexArray, item.indexCount, item.indexType, item.indexOffset);
  }
  shadowMap_.End();
  gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  gl_.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace render
