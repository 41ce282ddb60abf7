#pragma once
// GameRenderer: draws one frame of the current engine into a GameWindow, at frame step 9.
//
//   1. the 3D scene and the world-space texts, as Camera::main() sees them (SceneRenderer,
//      UiDrawer): into an off-screen target when the active Volume post-processes them,
//      otherwise straight into the window;
//   2. the post-processing pass from that target into the window (PostProcessPass), when
//      it changes anything;
//   3. the UI model on top (UiDrawer, drawn by Dear ImGui's OpenGL 3 backend);
//   4. the window presented.
// Nothing else is copied: with frame capture off (the default) the finished frame exists
// only in the window. With it on, every frame is read back just before it is shown and
// kept until the next, for ReadLastFrame and SaveScreenshot.
//
// Create() needs the window's context current (it is, from GameWindow::Open) and fails
// with a message when shaders or framebuffers cannot be made. The renderer must be
// destroyed before its window.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "render/GlApi.h"
#include "render/PngWriter.h"

struct ImFont;
struct ImDrawList;

namespace render {

class GameWindow;
class SceneRenderer;
class PostProcessPass;
class RenderTarget;
class UiDrawer;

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

  // Whether each frame is read back before it is shown. Costs a copy of the whole frame per
  // frame: for runs that take screenshots and for tests.
  void SetCaptureFrames(bool capture) { capture_ = capture; }
  bool captureFrames() const { return capture_; }
  // The last frame captured, rows from the top; empty when none was.
  Pixels ReadLastFrame() const;
  // Writes the last frame captured; false, with the reason, when none was or the file
  // cannot be written.
  [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error) const;

  const GlApi& gl() const { return gl_; }
  bool hasFont() const { return fontLoaded_; }
  int framesDrawn() const { return frames_; }
  // What the last frame held, for tests and the trace.
  int meshesDrawn() const { return meshes_; }
  int uiElementsDrawn() const { return uiElements_; }
  // Collider outline segments drawn by the last frame (Play Tools' "Show Colliders").
  int outlineSegmentsDrawn() const { return outlineSegments_; }
  // Whether the last frame went through the post-processing pass.
  bool postProcessed() const { return postProcessed_; }

 private:
  explicit GameRenderer(GameWindow& window);
  bool Init(std::string& error);

  GameWindow& window_;
  GlApi gl_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<PostProcessPass> post_;
  std::unique_ptr<RenderTarget> sceneTarget_;  // the 3D image, when it is post-processed
  std::unique_ptr<UiDrawer> ui_;
  std::unique_ptr<ImDrawList> worldTexts_;  // drawn into the 3D image, before post-processing
  ImFont* font_ = nullptr;
  bool fontLoaded_ = false;
  bool imguiContext_ = false;
  bool imguiPlatform_ = false;
  bool imguiRenderer_ = false;
  bool capture_ = false;
  // The last frame captured, as GL reads it: rows from the bottom.
  std::vector<std::uint8_t> captured_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
  int frames_ = 0;
  int meshes_ = 0;
  int uiElements_ = 0;
  int outlineSegments_ = 0;
  bool postProcessed_ = false;
};

}  // namespace render
