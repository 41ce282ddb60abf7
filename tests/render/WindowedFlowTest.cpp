// The game's flow in a real (hidden) window, in this process, on OpenGL and OpenGL ES: the
// success popup drawn where the UI model places it, a mouse click on its button, sent as
// SDL events through the window, advancing the level exactly as a script's press does, and
// the figure drawn running and drawn collapsed where the model puts its limbs.

#include <functional>

#include <SDL.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "app/ScriptPlayer.h"
#include "gameplay/Player.h"
#include "gameplay/Ragdoll.h"
#include "platform/graphics/Camera.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"
#include "support/FlowTrace.h"
#include "support/Process.h"
#include "support/VirtualDisplay.h"

using testing::ElementsAreArray;
using testing_support::FlowEvents;
using testing_support::ScratchDir;

namespace render_tests {

namespace {

constexpr const char* SETTLE = "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n";
// The first level starts under the title: tap it away and let it go.
constexpr const char* START =
    "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n";
// The success popup waits for the collapse before it comes in: 2 s sees it whole.
constexpr const char* OPEN_POPUP = "{\"invoke\":\"GameManager.OpenSuccessPopup\"}\n{\"seconds\":2}\n";

// A windowed run as main.cpp makes one, with a hidden window: frames are drawn by the real
// renderer, window events are taken by the real window, and a test can queue mouse events
// into SDL's own queue and look at the model and the last frame when the run ends.
class GameHost final : public app::FrameHost {
 public:
  explicit GameHost(bool gles) {
    render::WindowSettings settings;
    settings.gles = gles;
    settings.hidden = true;
    settings.paced = false;
    window_ = render::GameWindow::Open(settings, error);
    if (window_) renderer_ = render::GameRenderer::Create(*window_, error);
    if (renderer_) renderer_->SetCaptureFrames(true);
  }
  ~GameHost() override {
    renderer_.reset();
    window_.reset();
  }
  bool ready() const { return renderer_ != nullptr; }

  void Attach(platform::Engine& engine) override {
    engine_ = &engine;
    engine.SetRenderer(renderer_.get());
    platform::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  }
  bool PumpEvents() override {
    ++frame_;
    for (auto it = queued_.begin(); it != queued_.end();) {
      if (it->first > frame_) {
        ++it;
        continue;
      }
      SDL_PushEvent(&it->second);
      it = queued_.erase(it);
    }
    return window_->PumpEvents(*engine_);
  }
  float WaitForNextFrame() override {
    const float measured = window_->WaitForNextFrame();
    return fixedFrames ? platform::Engine::HEADLESS_FRAME_TIME : measured;
  }
  void Finish() override {
    if (atFinish) atFinish();
    lastFrame = renderer_->ReadLastFrame();
    engine_->SetRenderer(nullptr);
  }

  // A left click at a point of the drawable (pixels, origin bottom-left), as a mouse makes
  // one: the pointer moves there and presses in the next frame, and lets go `holdFrames`
  // frames later. The point is turned into window coordinates (points from the top-left)
  // independently of the window's own conversion.
  void Click(platform::Vector2 pixels, int holdFrames) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &windowW, &windowH);
    const float toPointsX = static_cast<float>(windowW) / static_cast<float>(window_->drawableWidth());
    const float toPointsY = static_cast<float>(windowH) / static_cast<float>(window_->drawableHeight());
    const int x = static_cast<int>(pixels.x * toPointsX);
    const int y = static_cast<int>((static_cast<float>(window_->drawableHeight()) - pixels.y) * toPointsY);
    const Uint32 id = SDL_GetWindowID(window_->sdlWindow());

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x;
    move.motion.y = y;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = id;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = x;
    press.button.y = y;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    queued_.emplace_back(frame_ + 1, move);
    queued_.emplace_back(frame_ + 1, press);
    queued_.emplace_back(frame_ + 1 + holdFrames, release);
  }

  std::string error;
  std::function<void()> atFinish;  // with the run's engine and objects still there
  bool fixedFrames = false;        // every frame 1/60 s of game time, as headless: a repeatable run
  render::Pixels lastFrame;

 private:
  std::unique_ptr<render::GameWindow> window_;
  std::unique_ptr<render::GameRenderer> renderer_;  // destroyed before the window
  platform::Engine* engine_ = nullptr;
  int frame_ = 0;
  std::vector<std::pair<int, SDL_Event>> queued_;
};

Rgb At(const render::Pixels& frame, int x, int y) {  // y from the bottom
  const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - y) * static_cast<std::size_t>(frame.width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

// The pixels of a rectangle that are within `tolerance` of a colour: how many, and the
// centre of the box that holds them.
struct Ink {
  int count = 0;
  float centerX = 0.0f, centerY = 0.0f;
};
Ink InkIn(const render::Pixels& frame, platform::Rect r, Rgb color, int tolerance) {
  Ink ink;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(frame.height, static_cast<int>(r.y + r.height)); ++y) {
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(frame.width, static_cast<int>(r.x + r.width)); ++x) {
      if (!Near(At(frame, x, y), color, tolerance)) continue;
      ++ink.count;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (ink.count > 0) {
    ink.centerX = static_cast<float>(minX + maxX + 1) * 0.5f;
    ink.centerY = static_cast<float>(minY + maxY + 1) * 0.5f;
  }
  return ink;
}

class WindowedFlowTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (const std::string why = testing_support::EnsureDisplay(); !why.empty()) GTEST_SKIP() << why;
  }

  // One run of the game with the script; "click" steps click the button of that caption
  // with the mouse. Returns the exit code.
  int Run(GameHost& host, const std::string& name, const std::string& script) {
    app::Options options;
    options.gles = GetParam();
    options.seed = 3;
    options.assets = testing_support::AssetsFolder();
    options.prefs = dir.File(name + ".db");
    options.trace = dir.File(name + ".jsonl");
    options.script = dir.Write(name + ".script", script);
    app::Runner runner(options);
    runner.SetHost(&host);
    runner.script().AddStep("click", [&host](const nlohmann::json& step) {
      const std::string caption = step["click"].get<std::string>();
      const platform::Button* button = app::ScriptPlayer::FindButton(caption);
      if (!button) return app::ScriptPlayer::StepResult::Fail("no button reads " + caption);
      host.Click(button->gameObject()->GetComponent<platform::RectTransform>()->screenRect().center(), 3);
      return app::ScriptPlayer::StepResult();
    });
    return runner.Run();
  }

  ScratchDir dir;
};

TEST_P(WindowedFlowTest, TheSuccessPopupShowsItsTextAndButtonWhereTheModelPlacesThem) {
  GameHost host(GetParam());
  ASSERT_TRUE(host.ready()) << host.error;
  // What the model says, read at the end of the run, when the last frame is on screen.
  struct Element {
    platform::Rect rect;
    Rgb color;
  };
  Element title{}, button{}, label{}, panel{};
  bool found = false;
  host.atFinish = [&] {
    const platform::Button* b = app::ScriptPlayer::FindButton("Continue");
    const platform::Text* titleText = nullptr;
    for (const platform::Text* text : platform::FindObjectsOfType<platform::Text>()) {
      if (text->text() == "Level 1 Completed!") titleText = text;
    }
    if (!b || !titleText) return;
    const auto* buttonImage = b->gameObject()->GetComponent<platform::Image>();
    const auto* labelText = b->gameObject()->GetComponentInChildren<platform::Text>();
    const auto* panelImage = b->gameObject()->parent()->GetComponent<platform::Image>();
    title = {titleText->rectTransform()->screenRect(), Bytes(titleText->color)};
    button = {buttonImage->rectTransform()->screenRect(), Bytes(buttonImage->color)};
    label = {labelText->rectTransform()->screenRect(), Bytes(labelText->color)};
    panel = {panelImage->rectTransform()->screenRect(), Bytes(panelImage->color)};
    found = true;
  };
  ASSERT_EQ(Run(host, "popup", std::string(START) + OPEN_POPUP), 0);
  ASSERT_TRUE(found) << "no success popup with its title and Continue button at the end of the run";
  const render::Pixels& frame = host.lastFrame;
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);

  // The button: its colour all over its rectangle, inside the panel.
  const platform::Rect b = button.rect;
  const int inset = 3;
  for (const auto& [x, y] :
       {std::pair{b.x + inset, b.y + inset}, std::pair{b.x + b.width - inset, b.y + inset},
        std::pair{b.x + inset, b.y + b.height - inset}, std::pair{b.x + b.width - inset, b.y + b.height - inset}}) {
    EXPECT_TRUE(Near(At(frame, static_cast<int>(x), static_cast<int>(y)), button.color)) << x << ", " << y;
  }
  // Just outside it, the panel.
  EXPECT_TRUE(Near(At(frame, static_cast<int>(b.x) - inset, static_cast<int>(b.center().y)), panel.color));
  EXPECT_TRUE(Near(At(frame, static_cast<int>(b.x + b.width) + inset, static_cast<int>(b.center().y)), panel.color));
  EXPECT_TRUE(Near(At(frame, static_cast<int>(b.center().x), static_cast<int>(b.y + b.height) + inset), panel.color));

  // The texts: their glyphs inside their rectangles, centred there (the label is centred on
  // the button, the title on its own rectangle), and nothing of the title's colour between
  // the two. Glyph ink is a few pixels off the line box's middle, hence the tolerance.
  const Ink caption = InkIn(frame, label.rect, label.color, 24);
  EXPECT_GT(caption.count, 300);
  EXPECT_NEAR(caption.centerX, label.rect.center().x, 4.0f);
  EXPECT_NEAR(caption.centerY, label.rect.center().y, 6.0f);
  const Ink heading = InkIn(frame, title.rect, title.color, 24);
  EXPECT_GT(heading.count, 500);
  EXPECT_NEAR(heading.centerX, title.rect.center().x, 4.0f);
  EXPECT_NEAR(heading.centerY, title.rect.center().y, 6.0f);
  const platform::Rect between{panel.rect.x, b.y + b.height + 2, panel.rect.width, title.rect.y - (b.y + b.height) - 4};
  ASSERT_GT(between.height, 10.0f);
  EXPECT_EQ(InkIn(frame, between, title.color, 24).count, 0);
}

TEST_P(WindowedFlowTest, AMouseClickOnContinueAdvancesTheLevelAsAScriptedPressDoes) {
  const std::string after = std::string(SETTLE) + "{\"frames\":2}\n";
  {
    GameHost host(GetParam());
    ASSERT_TRUE(host.ready()) << host.error;
    ASSERT_EQ(Run(host, "press", std::string(START) + OPEN_POPUP + "{\"press\":\"Continue\"}\n" + after), 0);
  }
  {
    GameHost host(GetParam());
    ASSERT_TRUE(host.ready()) << host.error;
    ASSERT_EQ(Run(host, "click", std::string(START) + OPEN_POPUP + "{\"click\":\"Continue\"}\n" + after), 0);
  }
  const std::vector<std::string> expected = {"scene Startup",
                                             "open TapToStartPopup",
                                             "LevelLoadedEvent",
                                             "scene Level1",
                                             "fade_out_completed",
                                             "open Level 1 Completed!",
                                             "SuccessPopupClosedEvent",
                                             "ForceOverrideUserLevelEvent 1",
                                             "set UserData {\"currentLevel\":1}",
                                             "ForceReloadLevelEvent",
                                             "fade_in_completed",
                                             "LevelLoadedEvent",
                                             "scene Level2",
                                             "fade_out_completed"};
  EXPECT_THAT(FlowEvents(dir.File("press.jsonl")), ElementsAreArray(expected));
  EXPECT_THAT(FlowEvents(dir.File("click.jsonl")), ElementsAreArray(expected));
}

// Where the model puts the figure's limbs at the end of a run, on screen and in the world.
struct Limb {
  std::string name;
  platform::Vector3 world;
  platform::Vector2 screen;
};
std::vector<Limb> FigureLimbs() {
  std::vector<Limb> limbs;
  const Player* player = platform::FindObjectOfType<Player>();
  const platform::Camera* camera = platform::Camera::main();
  if (!player || !camera) return limbs;
  for (const char* path :
       {"Pelvis", "Pelvis/Chest/Head", "Pelvis/LeftUpperLeg/LeftLowerLeg", "Pelvis/RightUpperLeg/RightLowerLeg"}) {
    const platform::Transform* bone = player->transform();
    std::string rest = path;
    while (bone && !rest.empty()) {
      const auto slash = rest.find('/');
      bone = bone->Find(rest.substr(0, slash));
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    if (!bone) continue;
    const auto* capsule = bone->gameObject()->GetComponent<platform::CapsuleCollider>();
    const platform::Vector3 world = bone->TransformPoint(capsule ? capsule->center : platform::Vector3(0.0f));
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    limbs.push_back({path, world, {screen.x, screen.y}});
  }
  return limbs;
}

// Whether a pixel around the point has the hue of the limb: the skin of the head, the blue
// of the trousers (lit and shaded, or dimmed behind a popup's backdrop).
bool LimbDrawn(const render::Pixels& frame, const Limb& limb) {
  const bool head = limb.name.ends_with("Head");
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const Rgb c = At(frame, static_cast<int>(limb.screen.x) + dx, static_cast<int>(limb.screen.y) + dy);
      if (head ? (c.r > c.g && c.g > c.b && c.r - c.b > 30) : (c.b > c.r + 25 && c.b > c.g + 15)) return true;
    }
  }
  return false;
}

TEST_P(WindowedFlowTest, TheFigureIsDrawnRunningAndThenCollapsed) {
  const std::string running = std::string(START) + "{\"seconds\":1}\n";
  std::vector<Limb> upright, fallen;
  bool ragdoll = false;
  platform::Rect panel{};
  render::Pixels runFrame, deadFrame;
  {
    GameHost host(GetParam());
    ASSERT_TRUE(host.ready()) << host.error;
    host.fixedFrames = true;
    host.atFinish = [&] { upright = FigureLimbs(); };
    ASSERT_EQ(Run(host, "run", running), 0);
    runFrame = host.lastFrame;
  }
  {
    GameHost host(GetParam());
    ASSERT_TRUE(host.ready()) << host.error;
    host.fixedFrames = true;
    host.atFinish = [&] {
      fallen = FigureLimbs();
      const Player* player = platform::FindObjectOfType<Player>();
      ragdoll = player && player->ragdoll && player->ragdoll->IsActive();
      // The popup's panel: what holds its Continue button.
      if (const platform::Button* button = app::ScriptPlayer::FindButton("Continue")) {
        panel = button->gameObject()->parent()->GetComponent<platform::RectTransform>()->screenRect();
      }
    };
    ASSERT_EQ(Run(host, "dead", running + "{\"key\":\"K\"}\n{\"seconds\":2}\n"), 0);
    deadFrame = host.lastFrame;
  }
  ASSERT_EQ(upright.size(), 4u);
  ASSERT_EQ(fallen.size(), 4u);
  EXPECT_GT(upright[1].world.y, 1.4f) << "running, the head is up";
  for (const Limb& limb : upright) EXPECT_TRUE(LimbDrawn(runFrame, limb)) << "running: " << limb.name;

  EXPECT_TRUE(ragdoll);
  EXPECT_LT(fallen[0].world.y, 0.5f) << "the pelvis is down";
  EXPECT_LT(fallen[1].world.y, 0.6f) << "the head is down";
  int seen = 0;
  for (const Limb& limb : fallen) {
    if (panel.Contains(limb.screen)) continue;  // behind the popup
    ++seen;
    EXPECT_TRUE(LimbDrawn(deadFrame, limb)) << "collapsed: " << limb.name;
  }
  EXPECT_GE(seen, 2) << "the fallen figure lies in view";
}

INSTANTIATE_TEST_SUITE_P(Api, WindowedFlowTest, ::testing::Values(false, true), ApiName);

}  // namespace

}  // namespace render_tests
