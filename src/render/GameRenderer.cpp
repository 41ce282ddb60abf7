#include "render/GameRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "render/GameWindow.h"
#include "render/PostProcessPass.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/UiDrawer.h"

namespace render {

namespace {

// Renders the given lists with the ImGui backend into the bound framebuffer.
void RenderLists(ImDrawList* const* lists, int count) {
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
  ImGui_ImplOpenGL3_RenderDrawData(&data);
}

}  // namespace

GameRenderer::GameRenderer(GameWindow& window) : window_(window) {}

std::unique_ptr<GameRenderer> GameRenderer::Create(GameWindow& window, std::string& error) {
  std::unique_ptr<GameRenderer> renderer(new GameRenderer(window));
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

bool GameRenderer::Init(std::string& error) {
  if (!gl_.Load(window_.gles(), error)) return false;
  scene_ = std::make_unique<SceneRenderer>(gl_);
  post_ = std::make_unique<PostProcessPass>(gl_);
  sceneTarget_ = std::make_unique<RenderTarget>(gl_, true);
  frameTarget_ = std::make_unique<RenderTarget>(gl_, false);
  if (!scene_->Init(error) || !post_->Init(error)) return false;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  imguiContext_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  for (const char* path : FONT_FILES) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) continue;
    font_ = io.Fonts->AddFontFromFileTTF(path, FONT_PIXELS);
    if (font_) {
      fontLoaded_ = true;
      break;
    }
  }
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
  if (!ImGui_ImplOpenGL3_Init(gl_.shaderVersion())) {
    error = "Dear ImGui's OpenGL 3 backend did not start";
    return false;
  }
  imguiRenderer_ = true;
  worldTexts_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  return true;
}

GameRenderer::~GameRenderer() {
  worldTexts_.reset();
  if (imguiRenderer_) ImGui_ImplOpenGL3_Shutdown();
  if (imguiPlatform_) ImGui_ImplSDL2_Shutdown();
  if (imguiContext_) ImGui::DestroyContext();
}

void GameRenderer::Render() {
  if (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_MINIMIZED) return;  // nothing would show
  const int width = window_.drawableWidth();
  const int height = window_.drawableHeight();
  std::string error;
  if (!sceneTarget_->Resize(width, height, error) || !frameTarget_->Resize(width, height, error)) {
    platform::Log::Error("cannot draw: {}", error);
    return;
  }

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  const float pixelsPerPoint = io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f;
  const UiDrawer drawer(font_, static_cast<float>(height), pixelsPerPoint);

  // 1. The 3D scene and the world texts.
  sceneTarget_->Bind();
  const platform::Camera* camera = scene_->Draw(width, height);
  meshes_ = scene_->drawnMeshes();
  worldTexts_->_ResetForNewFrame();
  worldTexts_->PushTextureID(io.Fonts->TexID);
  worldTexts_->PushClipRectFullScreen();
  if (camera) drawer.DrawWorldTexts(*worldTexts_, *camera);
  if (worldTexts_->VtxBuffer.Size > 0) {
    ImDrawList* lists[] = {worldTexts_.get()};
    RenderLists(lists, 1);
  }

  // 2. Post-processing into the frame target, 3. the UI over it.
  uiElements_ = drawer.DrawCanvases(*ImGui::GetBackgroundDrawList());
  ImGui::Render();
  frameTarget_->Bind();
  post_->Draw(sceneTarget_->colorTexture());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  // 4. To the window.
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_->framebuffer());
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  window_.Present();
  ++frames_;
}

Pixels GameRenderer::ReadLastFrame() const {
  Pixels pixels;
  if (frames_ == 0) return pixels;
  pixels.width = frameTarget_->width();
  pixels.height = frameTarget_->height();
  const auto rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(pixels.height));
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_->framebuffer());
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  pixels.rgba.resize(bottomUp.size());
  for (int row = 0; row < pixels.height; ++row) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)), rowBytes,
                pixels.rgba.begin() +
                    static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(pixels.height - 1 - row)));
  }
  return pixels;
}

bool GameRenderer::SaveScreenshot(const std::string& path, std::string& error) const {
  const Pixels pixels = ReadLastFrame();
  return PngWriter::Write(path, pixels, error);
}

}  // namespace render
