/*
 * Draws and presents one frame: the 3D scene, straight into the window or through an off-screen
 * target, then world texts and the UI at full resolution. Init sets up the GL table, the scene
 * passes, the ImGui context with its font, the SDL backend and the UI drawers, in that order,
 * since later steps use earlier ones. Render runs a whole ImGui frame inside each drawn frame and
 * records its counts for the accessors. When capture is on, it also keeps the pixels that
 * ReadLastFrame flips and SaveScreenshot writes.
 */
#include "render/GameRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/base/Log.h"
#include "platform/graphics/Camera.h"
#include "render/DrawDataRenderer.h"
#include "render/GameWindow.h"
#include "render/PostProcessPass.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/UiDrawer.h"

namespace render {

namespace {

// Renders the given lists into the bound framebuffer.
void RenderLists(DrawDataRenderer& renderer, ImDrawList* const* lists, int count) {
  // Wraps lists that are not part of ImGui's own frame in draw data of their own. The display size
  // and scale come from the SDL backend's NewFrame, so this must run after it.
  const ImGuiIO& io = ImGui::GetIO();
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = const_cast<ImDrawList**>(lists);
  data.CmdListsCount = count;
  for (int i = 0; i < count; ++i) {
    data.TotalVtxCount += lists[i]->VtxBuffer.Size;
    data.TotalIdxCount += lists[i]->IdxBuffer.Size;
  }
  data.DisplayPos = ImVec2(0.0f, 0.0f);
  data.DisplaySize = io.DisplaySize;
  data.FramebufferScale = io.DisplayFramebufferScale;
  renderer.Render(data);
}

}  // namespace

GameRenderer::GameRenderer(GameWindow& window) : window_(window) {}

// The square root is there because the scale applies to both sides: 3840x2160 has 8,294,400 pixels
// and gets about 0.38, which ScaledSide turns into 1461x822. The product is taken in double so
// that large sizes cannot overflow an int.
float GameRenderer::DefaultRenderScale(int width, int height) {
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  if (pixels <= MAX_SCENE_PIXELS) return 1.0f;
  return static_cast<float>(std::sqrt(MAX_SCENE_PIXELS / pixels));
}

int GameRenderer::ScaledSide(int side, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * static_cast<double>(scale))));
}

std::unique_ptr<GameRenderer> GameRenderer::Create(GameWindow& window, std::string& error) {
  // The constructor is private, so make_unique cannot call it. If Init fails, the destructor
  // undoes just the steps that were completed.
  std::unique_ptr<GameRenderer> renderer(new GameRenderer(window));
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

bool GameRenderer::Init(std::string& error) {
  if (!gl_.Load(window_.gles(), error)) return false;
  scene_ = std::make_unique<SceneRenderer>(gl_);
  post_ = std::make_unique<PostProcessPass>(gl_);
  sceneTarget_ = std::make_unique<RenderTarget>(gl_, true);
  if (!scene_->Init(error) || !post_->Init(error)) return false;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Tells the destructor that there is a context to destroy; imguiPlatform_ does the same for the
  // SDL backend.
  imguiContext_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  for (const char* path : FONT_FILES) {
    std::error_code ignored;
    // With the error_code overload a missing or unreadable path gives false instead of throwing,
    // and the next one is tried.
    if (!std::filesystem::is_regular_file(path, ignored)) continue;
    // Latin and its supplement, and the debug menu's stars (U+2605, U+2606).
    static const ImWchar GLYPHS[] = {0x0020, 0x00FF, 0x2605, 0x2606, 0};
    // The atlas keeps the pointer to GLYPHS rather than a copy until it is built, so the array
    // must be static.
    font_ = io.Fonts->AddFontFromFileTTF(path, FONT_PIXELS, nullptr, GLYPHS);
    if (font_) {
      fontLoaded_ = true;
      break;
    }
  }
  // fontLoaded_ stays false here, so hasFont() tells the built-in font from a loaded file.
  if (!font_) {
    platform::Log::Warning("no UI font found (install fonts-dejavu-core); texts use the small built-in font");
    ImFontConfig config;
    config.SizePixels = 26.0f;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(window_.sdlWindow(), window_.glContext())) {
    error = "Dear ImGui's SDL2 backend did not start";
    return false;
  }
  imguiPlatform_ = true;
  drawData_ = std::make_unique<DrawDataRenderer>(gl_);
  if (!drawData_->Init(error)) return false;
  // Has to exist before the first Render: the atlas is uploaded once, and shapes added to it later
  // would be missing from the texture.
  ui_ = std::make_unique<UiDrawer>(font_);
  // Holds a pointer into the context's shared data, so it must be gone before the context is.
  worldTexts_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  return true;
}

// Order matters: the draw list and DrawDataRenderer both use the ImGui context, and the SDL
// backend must shut down before that context is destroyed.
GameRenderer::~GameRenderer() {
  worldTexts_.reset();
  drawData_.reset();
  if (imguiPlatform_) ImGui_ImplSDL2_Shutdown();
  if (imguiContext_) ImGui::DestroyContext();
}

// The early returns come before ImGui::NewFrame, so no ImGui frame is left open. They leave
// frames_ and the last captured image as they were.
void GameRenderer::Render() {
  if (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_MINIMIZED) return;  // nothing would show
  const int width = window_.drawableWidth();
  const int height = window_.drawableHeight();
  const float scale =
      renderScale_ && *renderScale_ > 0.0f && *renderScale_ <= 1.0f ? *renderScale_ : DefaultRenderScale(width, height);
  sceneWidth_ = ScaledSide(width, scale);
  sceneHeight_ = ScaledSide(height, scale);
  // Compares sizes, not the scale: 0.9999 of a 1000-pixel side rounds back to 1000 and needs no
  // scaling.
  const bool scaled = sceneWidth_ != width || sceneHeight_ != height;
  // The scene goes off-screen when it is drawn smaller, when post-processing changes it,
  // or when the window has no depth buffer to draw it with.
  const bool offScreen = scaled || PostProcessPass::Needed() || window_.depthBits() == 0;
  if (offScreen) {
    std::string error;
    if (!sceneTarget_->Resize(sceneWidth_, sceneHeight_, error)) {
      platform::Log::Error("cannot draw: {}", error);
      return;
    }
  }

  // The atlas must be built before ImGui::NewFrame, and the backend call between them sets the
  // display size and framebuffer scale read below.
  drawData_->NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  const float pixelsPerPoint = io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f;
  ui_->BeginFrame(static_cast<float>(height), pixelsPerPoint);

  // 1. The 3D scene, with the window's shape whatever the rounding of its scaled size.
  if (offScreen) {
    sceneTarget_->Bind();
  } else {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, width, height);
  }
  // The aspect comes from the window because rounding shifts it slightly: 1461x822 is 1.7774,
  // while 3840x2160 is 1.7778. The camera may be null, in which case texts and outlines are
  // skipped.
  const platform::Camera* camera = scene_->Draw(static_cast<float>(width) / static_cast<float>(height));
  meshes_ = scene_->drawnMeshes();
  meshDrawCalls_ = scene_->drawCalls();
  particles_ = scene_->drawnParticles();

  // 2. Post-processing and scaling into the window.
  if (offScreen) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, width, height);
    post_->Draw(sceneTarget_->colorTexture(), scaled);
  }
  // Also true when the pass only scaled the image or the window lacked a depth buffer.
  postProcessed_ = offScreen;

  // 3. At full resolution: the world texts and outlines (always in front of the scene),
  // then the UI over them.
  worldTexts_->_ResetForNewFrame();
  // A reset list has no texture or clip rectangle, and text drawn into it needs the font atlas as
  // its current texture.
  worldTexts_->PushTextureID(io.Fonts->TexID);
  worldTexts_->PushClipRectFullScreen();
  if (camera) ui_->DrawWorldTexts(*worldTexts_, *camera);
  outlineSegments_ = camera ? ui_->DrawColliderOutlines(*worldTexts_, *camera) : 0;
  if (worldTexts_->VtxBuffer.Size > 0) {
    ImDrawList* lists[] = {worldTexts_.get()};
    RenderLists(*drawData_, lists, 1);
  }
  // The background list belongs to ImGui's frame, so ImGui::Render collects it and puts it behind
  // any ImGui windows. It must be filled before that call.
  uiElements_ = ui_->DrawCanvases(*ImGui::GetBackgroundDrawList());
  ImGui::Render();
  drawData_->Render(*ImGui::GetDrawData());

  // 4. Kept when asked for, then shown.
  if (capture_) {
    captured_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, captured_.data());
    capturedWidth_ = width;
    capturedHeight_ = height;
  }
  window_.Present();
  ++frames_;
}

// Copies the capture upside down, because GL's first row is the bottom one: with height 1080, row
// 0 goes to row 1079. After capture is switched off, this still returns the last frame that was
// read.
Pixels GameRenderer::ReadLastFrame() const {
  Pixels pixels;
  if (capturedWidth_ == 0 || capturedHeight_ == 0) return pixels;
  pixels.width = capturedWidth_;
  pixels.height = capturedHeight_;
  const auto rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  pixels.rgba.resize(captured_.size());
  for (int row = 0; row < pixels.height; ++row) {
    std::copy_n(captured_.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)), rowBytes,
                pixels.rgba.begin() +
                    static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(pixels.height - 1 - row)));
  }
  return pixels;
}

bool GameRenderer::SaveScreenshot(const std::string& path, std::string& error) const {
  const Pixels pixels = ReadLastFrame();
  if (pixels.rgba.empty()) {
    error = "no frame was captured for " + path;
    return false;
  }
  return PngWriter::Write(path, pixels, error);
}

}  // namespace render
