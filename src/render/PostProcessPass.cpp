/*
 * Draws a source texture over the whole viewport of the bound framebuffer, either through the
 * contrast and saturation shader or through a plain copy. Init() builds both programs; Draw()
 * reads the active volume's values afresh and picks one, by the same test that Needed() offers to
 * callers. The geometry comes from gl_VertexID, so there is no vertex buffer.
 */
#include "render/PostProcessPass.h"

#include "platform/graphics/Volume.h"

namespace render {

namespace {

// One triangle that covers the screen, made from the vertex index alone.
const char* const VERTEX_SHADER = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Contrast spreads values around mid-grey: at +20 the factor is 1.2 and 0.75 becomes 0.8.
// Saturation then works on the result, moving it from or towards its luminance; at -100 the factor
// is 0 and the picture is grey.
const char* const FRAGMENT_SHADER = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uContrast;    // 1 + contrast / 100
uniform float uSaturation;  // 1 + saturation / 100
out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  c = (c - 0.5) * uContrast + 0.5;
  float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = luminance + (c - luminance) * uSaturation;
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The scale-up alone, when no adjustment changes the colours: a plain texture copy, which
// a software rasteriser takes its fast path for.
const char* const COPY_SHADER = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

}  // namespace

PostProcessPass::~PostProcessPass() {
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
}

bool PostProcessPass::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error) ||
      !copy_.Build(gl_, VERTEX_SHADER, COPY_SHADER, error)) {
    return false;
  }
  uCopySource_ = copy_.Uniform("uSource");
  uSource_ = program_.Uniform("uSource");
  uContrast_ = program_.Uniform("uContrast");
  uSaturation_ = program_.Uniform("uSaturation");
  gl_.GenVertexArrays(1, &vertexArray_);  // core profiles draw nothing without one
  return true;
}

namespace {

struct Adjustments {
  float contrast = 0.0f;
  float saturation = 0.0f;
};

// No volume, or no colour adjustments in its profile, yields zeros, which count as no change.
Adjustments ActiveAdjustments() {
  Adjustments result;
  if (const platform::Volume* volume = platform::Volume::Active()) {
    if (const auto* adjustments = volume->Profile().colorAdjustments()) {
      result.contrast = adjustments->contrast();
      result.saturation = adjustments->saturation();
    }
  }
  return result;
}

}  // namespace

bool PostProcessPass::Needed() {
  const Adjustments a = ActiveAdjustments();
  return a.contrast != 0.0f || a.saturation != 0.0f;
}

void PostProcessPass::Draw(GLuint sourceTexture, bool smooth) {
  const auto [contrast, saturation] = ActiveAdjustments();
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_CULL_FACE);
  const bool adjust = contrast != 0.0f || saturation != 0.0f;
  gl_.UseProgram(adjust ? program_.id() : copy_.id());
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, sourceTexture);
  // Filtering is stored in the texture itself, so this changes the caller's texture for later
  // users too.
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  if (adjust) {
    gl_.Uniform1i(uSource_, 0);
    gl_.Uniform1f(uContrast_, 1.0f + contrast / 100.0f);
    gl_.Uniform1f(uSaturation_, 1.0f + saturation / 100.0f);
  } else {
    gl_.Uniform1i(uCopySource_, 0);
  }
  gl_.BindVertexArray(vertexArray_);
  // Vertices 0, 1, 2 land at (-1,-1), (3,-1), (-1,3), whose triangle covers the screen without a
  // diagonal seam.
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.BindVertexArray(0);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.UseProgram(0);
}

}  // namespace render
