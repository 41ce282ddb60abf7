#pragma once
// GameRenderer: draws one frame of the current engine into a GameWindow, at frame step 9.
//
//   1. the 3D scene as Camera::main() sees it (SceneRenderer): at the render scale, into
//      an off-screen target of that share of the window's size when it is below 1 or the
//      active Volume post-processes the scene, otherwise straight into the window;
//   2. the post-processing pass from that target into the window, scaling it up
//      (PostProcessPass), when it changes anything;
//   3. the world-space texts and collider outlines, then the UI model on top (UiDrawer,
//      drawn by DrawDataRenderer, which queries no GL state), at the window's full resolution;
//   4. the window presented.
// The render scale is chosen from the window's pixel count (DefaultRenderScale: at most
// MAX_SCENE_PIXELS drawn in 3D) unless SetRenderScale fixes it.
// Nothing else is copied: with frame capture off (the default) the finished frame exists
// only in the window. With it on, every frame is read back just before it is shown and
// kept until the next, for ReadLastFrame and SaveScreenshot.
//
// Create() needs the window's context current (it is, from GameWindow::Open) and fails
// with a message when shaders or framebuffers cannot be made. The renderer must be
// destroyed before its window.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "render/GlApi.h"
#include "render/PngWriter.h"

struct ImFont;
struct ImDrawList;

namespace render {

class DrawDataRenderer;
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
  // The most pixels the 3D scene is drawn with by default: a phone's screen of 1080x1920
  // draws its scene at 0.76 of its width and height.
  static constexpr double MAX_SCENE_PIXELS = 1.2e6;

  // The share of a width x height window's width and height the scene is drawn at by
  // default: 1 up to MAX_SCENE_PIXELS, then sqrt(MAX_SCENE_PIXELS / pixels).
  static float DefaultRenderScale(int width, int height);
  // The scene's size at that scale: each side rounded, at least 1.
  static int ScaledSide(int side, float scale);

  static std::unique_ptr<GameRenderer> Create(GameWindow& window, std::string& error);
  ~GameRenderer() override;
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  void Render() override;

  // Whether each frame is read back before it is shown. Costs a copy of the whole frame per
  // frame: for runs that take screenshots and for tests.
  void SetCaptureFrames(bool capture) { capture_ = capture; }
  // A fixed render scale, 0 < scale <= 1 (others are ignored); nullopt: the default for
  // the window's size.
  void SetRenderScale(std::optional<float> scale) { renderScale_ = scale; }
  // The scene's size in the last frame drawn.
  int sceneWidth() const { return sceneWidth_; }
  int sceneHeight() const { return sceneHeight_; }
  bool captureFrames() const { return capture_; }
  // The last frame captured, rows from the top; empty when none was.
  Pixels ReadLastFrame() const;
  // Writes the last frame captured; false, with the reason, when none was or the file
  // cannot be written.
  [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error) const;

  const GlApi& gl() const { return gl_; }
  // What draws Dear ImGui's draw data; for tools that build their own ImGui frames.
  DrawDataRenderer& drawData() { return *drawData_; }
  bool hasFont() const { return fontLoaded_; }
  int framesDrawn() const { return frames_; }
  // What the last frame held, for tests and the trace.
  int meshesDrawn() const { return meshes_; }
  // Draw calls of the scene's main pass in the last frame (static meshes go merged).
  int meshDrawCalls() const { return meshDrawCalls_; }
  // Particles drawn in the last frame (emitters out of view draw none).
  int particlesDrawn() const { return particles_; }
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
  std::unique_ptr<RenderTarget> sceneTarget_;  // the 3D image, when it is scaled or post-processed
  std::unique_ptr<UiDrawer> ui_;
  std::unique_ptr<DrawDataRenderer> drawData_;
  std::unique_ptr<ImDrawList> worldTexts_;  // drawn into the 3D image, before post-processing
  ImFont* font_ = nullptr;
  bool fontLoaded_ = false;
  bool imguiContext_ = false;
  bool imguiPlatform_ = false;
  bool capture_ = false;
  std::optional<float> renderScale_;
  int sceneWidth_ = 0;
  int sceneHeight_ = 0;
  int meshDrawCalls_ = 0;
  // The last frame captured, as GL reads it: rows from the bottom.
  std::vector<std::uint8_t> captured_;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
  int frames_ = 0;
  int meshes_ = 0;
  int particles_ = 0;
  int uiElements_ = 0;
  int outlineSegments_ = 0;
  bool postProcessed_ = false;
};

}  // namespace render
