#pragma once
// DrawDataRenderer: draws Dear ImGui's draw data (the UI, the world texts, the debug menu)
// into the bound framebuffer with the renderer's own GL table.
//
// It sets every piece of state it needs and reads none back: a query of GL state is a
// round trip to the GPU process in a browser, which waits there for the whole frame's
// drawing so far. It leaves blending, scissoring, depth test and culling off and nothing
// bound, which is what the scene's passes expect (each sets the rest of its own state).
//
// Textures are GL texture names in ImTextureID; the font atlas is uploaded by NewFrame on
// first use, after everything that adds to the atlas (the baked round shapes) has built it.
// Commands carry a vertex offset (ImGuiBackendFlags_RendererHasVtxOffset), so a draw list
// may hold more than 65,536 vertices with 16-bit indices.

#include <string>

#include "render/GlApi.h"
#include "render/ShaderProgram.h"

struct ImDrawData;

namespace render {

class DrawDataRenderer {
 public:
  explicit DrawDataRenderer(const GlApi& gl) : gl_(gl) {}
  ~DrawDataRenderer();
  DrawDataRenderer(const DrawDataRenderer&) = delete;
  DrawDataRenderer& operator=(const DrawDataRenderer&) = delete;

  // Compiles the program and makes the buffers; tells ImGui what this renderer supports.
  // Needs a current ImGui context. False, with the reason in error.
  [[nodiscard]] bool Init(std::string& error);
  // Before ImGui::NewFrame: uploads the font atlas the first time.
  void NewFrame();
  void Render(const ImDrawData& data);

 private:
  void SetVertexLayout(unsigned vertexOffset);

  const GlApi& gl_;
  ShaderProgram program_;
  GLint uProjection_ = -1, uTexture_ = -1;
  GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0, fontTexture_ = 0;
};

}  // namespace render
