#pragma once
// GameRenderer: draws one frame of the current engine into a GameWindow, at frame step 9.
//
//   1. the 3D scene and the world-space texts into an off-screen target (SceneRenderer,
//      UiDrawer), as Camera::main() sees them;
//   2. the post-processing pass into a second off-screen target (PostProcessPass);
//   3. the UI model on top (UiDrawer, drawn by Dear ImGui's OpenGL 3 backend);
//   4. that target copied to the window, which is then presented.
// The second target keeps the last frame, so ReadLastFrame and SaveScreenshot return what
// the window showed, at any time after a frame.
//
// Create() needs the window's context current (it is, from GameWindow::Open) and fails
// with a message when shaders or framebuffers cannot be made. The renderer must be
// destroyed before its window.

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "render/GlApi.h"
#include "render/PngWriter.h"

struct ImFont;
struct ImDrawList;

namespace render {

class GameWindow;
class SceneRenderer;
class PostProcessPass;
class RenderTarget;

class GameRenderer : public platform::FrameRenderer {
 public:
  // Fonts tried in order for the UI; Dear ImGui's own font when none can be read.
  static constexpr const char* FONT_FILES[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  static constexpr float FONT_PIXELS = 48.0f;  // size the glyphs are rasterised at

  static std::unique_ptr<GameRenderer> Create(GameWindow& window, std::string& error);
  ~GameRenderer() override;
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  void Render() override;

  // The last frame drawn, rows from the top; empty before the first frame.
  Pixels ReadLastFrame() const;
  [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error) const;

  const GlApi& gl() const { return gl_; }
  bool hasFont() const { return fontLoaded_; }
  int framesDrawn() const { return frames_; }
  // What the last frame held, for tests and the trace.
  int meshesDrawn() const { return meshes_; }
  int uiElementsDrawn() const { return uiElements_; }

 private:
  explicit GameRenderer(GameWindow& window);
  bool Init(std::string& error);

  GameWindow& window_;
  GlApi gl_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<PostProcessPass> post_;
  std::unique_ptr<RenderTarget> sceneTarget_;
  std::unique_ptr<RenderTarget> frameTarget_;
  std::unique_ptr<ImDrawList> worldTexts_;  // drawn into the 3D image, before post-processing
  ImFont* font_ = nullptr;
  bool fontLoaded_ = false;
  bool imguiContext_ = false;
  bool imguiPlatform_ = false;
  bool imguiRenderer_ = false;
  int frames_ = 0;
  int meshes_ = 0;
  int uiElements_ = 0;
};

}  // namespace render
