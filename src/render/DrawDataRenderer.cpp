/*
 * Turns ImGui draw lists into indexed GL draws. Init builds one program, one vertex array and a
 * vertex and an index buffer, which Render refills for each draw list in turn. NewFrame uploads
 * the font atlas once and stores its GL name in the atlas as texture id; that id comes back in the
 * draw commands, where Render binds it. Init has to succeed before Render, and NewFrame has to run
 * before commands that use the atlas are recorded.
 */
#include "render/DrawDataRenderer.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace render {

namespace {

// The three locations must match the attribute indices and member order in SetVertexLayout.
const char* const VERTEX_SHADER = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Atlas texels are white with the glyph's coverage in alpha, so multiplying tints text with the
// vertex colour. Plain shapes sample a white texel and keep their colour.
const char* const FRAGMENT_SHADER = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Undoes the cast NewFrame makes when it stores the texture name; a null id gives 0, GL's "no
// texture".
GLuint TextureName(ImTextureID id) { return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(id)); }

}  // namespace

// Names still 0 are skipped, so this also works after an Init that failed early. The GL context
// must still be current.
DrawDataRenderer::~DrawDataRenderer() {
  if (fontTexture_) {
    gl_.DeleteTextures(1, &fontTexture_);
    // The atlas belongs to ImGui and may outlive this object, so it must not keep the deleted
    // name. GetIO needs a context, hence the check.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
  }
  if (vertices_) gl_.DeleteBuffers(1, &vertices_);
  if (indices_) gl_.DeleteBuffers(1, &indices_);
  if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
}

bool DrawDataRenderer::Init(std::string& error) {
  if (!program_.Build(gl_, VERTEX_SHADER, FRAGMENT_SHADER, error)) return false;
  uProjection_ = program_.Uniform("uProjection");
  uTexture_ = program_.Uniform("uTexture");
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &vertices_);
  gl_.GenBuffers(1, &indices_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);  // kept by the vertex array
  for (GLuint attribute = 0; attribute < 3; ++attribute) gl_.EnableVertexAttribArray(attribute);
  // The attribute pointers refer to the buffer bound to GL_ARRAY_BUFFER at this moment, so
  // vertices_ has to be bound first.
  SetVertexLayout(0);
  // Unbound before anything else, because a change to the index buffer binding would otherwise be
  // recorded in this vertex array.
  gl_.BindVertexArray(0);
  gl_.BindBuffer(GL_ARRAY_BUFFER, 0);

  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "tumblekin";
  // Without this flag ImGui does not split large lists by vertex offset, and 16-bit indices could
  // not reach past 65,536 vertices.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  return true;
}

// Points the attributes at the vertex that index 0 should mean, which stands in for a base-vertex
// draw call. With ImGui's default 20-byte vertex, offset 1000 makes base 20,000 bytes. Needs the
// vertex array and vertices_ bound.
void DrawDataRenderer::SetVertexLayout(unsigned vertexOffset) {
  const std::size_t base = static_cast<std::size_t>(vertexOffset) * sizeof(ImDrawVert);
  const auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
  constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
  // GL_TRUE maps the colour bytes from 0..255 to 0..1.
  gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

void DrawDataRenderer::NewFrame() {
  if (fontTexture_) return;
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Builds the atlas if nothing has yet. The early return above means that glyphs added after this
  // upload never reach the texture.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  gl_.GenTextures(1, &fontTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, fontTexture_);
  gl_.SampleClamped(GL_LINEAR);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
}

void DrawDataRenderer::Render(const ImDrawData& data) {
  const ImVec2 scale = data.FramebufferScale;
  const int width = static_cast<int>(data.DisplaySize.x * scale.x);
  const int height = static_cast<int>(data.DisplaySize.y * scale.y);
  // Leaves before any GL state is touched; a positive size also keeps the projection's divisions
  // away from zero.
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;

  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // and an opaque target stays at 1.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, width, height);

  // Points to clip space, y down: the display rectangle fills the viewport.
  const float left = data.DisplayPos.x;
  const float right = data.DisplayPos.x + data.DisplaySize.x;
  const float top = data.DisplayPos.y;
  const float bottom = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, as GL expects. For an 800x600 display at the origin, point (0, 0) lands at
  // (-1, 1) and (800, 600) at (1, -1).
  const float projection[16] = {2.0f / (right - left),
                                0.0f,
                                0.0f,
                                0.0f,
                                0.0f,
                                2.0f / (top - bottom),
                                0.0f,
                                0.0f,
                                0.0f,
                                0.0f,
                                -1.0f,
                                0.0f,
                                (right + left) / (left - right),
                                (top + bottom) / (bottom - top),
                                0.0f,
                                1.0f};
  gl_.UseProgram(program_.id());
  gl_.Uniform1i(uTexture_, 0);
  gl_.UniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vertexArray_);
  // The vertex array brings back the index buffer but not this binding, which BufferData below
  // needs.
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertices_);

  constexpr GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // Mirrors what is bound, starting from the explicit bind to 0, so that consecutive commands with
  // the same texture bind it once.
  GLuint boundTexture = 0;
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                   list.VtxBuffer.Data, GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                   list.IdxBuffer.Data, GL_STREAM_DRAW);
    // Each list's offsets count from its own first vertex, and the list before may have left the
    // layout at another offset.
    unsigned vertexOffset = 0;
    SetVertexLayout(0);
    for (const ImDrawCmd& command : list.CmdBuffer) {
      if (command.UserCallback != nullptr || command.ElemCount == 0) continue;  // none are made
      // The clip rectangle in framebuffer pixels, y up for the scissor.
      const float x0 = (command.ClipRect.x - data.DisplayPos.x) * scale.x;
      const float y0 = (command.ClipRect.y - data.DisplayPos.y) * scale.y;
      const float x1 = (command.ClipRect.z - data.DisplayPos.x) * scale.x;
      const float y1 = (command.ClipRect.w - data.DisplayPos.y) * scale.y;
      // An empty rectangle would draw nothing, and a negative size is a GL error in Scissor.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL counts rows from the bottom, so the lower edge y1 becomes the origin: with height 600,
      // a clip from 100 to 200 starts at 400 and is 100 high.
      gl_.Scissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                  static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      const GLuint texture = TextureName(command.GetTexID());
      if (texture != boundTexture) {
        gl_.BindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
      if (command.VtxOffset != vertexOffset) {
        vertexOffset = command.VtxOffset;
        SetVertexLayout(vertexOffset);
      }
      // IdxOffset counts indices while GL wants bytes: 300 becomes 600 with 16-bit indices.
      gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(command.IdxOffset) * sizeof(ImDrawIdx)));
    }
  }

  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Disable(GL_BLEND);
  gl_.BindTexture(GL_TEXTURE_2D, 0);
  gl_.BindVertexArray(0);
  gl_.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl_.UseProgram(0);
}

}  // namespace render
