// The window's events as the engine sees them: pointers in drawable pixels from the
// bottom-left, touches numbered from the first, keys, pause, and the system clipboard.

#include <SDL.h>
#include <gmock/gmock.h>

#include "platform/objects/Objects.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Input.h"
#include "render/RenderFixture.h"
#include "render/SdlClipboard.h"
#include "support/Recorder.h"

using platform::PointerPhase;

namespace render_tests {

namespace {

// The tests hand made-up SDL events straight to the window, run a frame and read what the engine's
// input, pause state or clipboard then holds. Events sent between two frames are seen together, in
// order, in the next one, so where a test calls Frame decides which events share a frame.
class WindowTest : public RenderFixture {
 protected:
  // HandleEvent returns false when the game should end, so an event that is merely ignored must
  // still return true. A failed assert here leaves only this helper; the calling test goes on.
  void Send(const SDL_Event& event) { ASSERT_TRUE(window->HandleEvent(event, *engine)); }
  // The zeroed event leaves `which` at 0, which is not SDL_TOUCH_MOUSEID, so the press counts as
  // one from a real mouse.
  void Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Send(e);
  }
  // SDL gives touch positions as fractions of the window from its top left corner, not in points
  // as for the mouse.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    Send(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Send(e);
  }
  // The comparison is exact, floats included, so the tests use positions that convert to whole
  // pixels. The stream operator makes a failed match readable.
  struct Seen {
    int id;
    PointerPhase phase;
    float x, y;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
      return out << "{" << s.id << ", " << static_cast<int>(s.phase) << ", " << s.x << ", " << s.y << "}";
    }
  };
  // Each call runs one frame, so a test calls it once per batch of events; input queries made
  // right after it refer to that same frame.
  std::vector<Seen> PointerEventsOfNextFrame() {
    Frame();
    std::vector<Seen> seen;
    for (const auto& e : platform::Input::pointerEvents()) seen.push_back({e.id, e.phase, e.position.x, e.position.y});
    return seen;
  }

  testing_support::CallLog log;  // outlives the objects, which TearDown destroys
};

TEST_P(WindowTest, TheMouseIsThePrimaryPointerInPixelsFromTheBottomLeft) {
  // The window is 540x960 points; its drawable has as many pixels (no high-DPI scaling
  // under a virtual display), so a point at y from the top is pixel 960 - y from the bottom.
  ASSERT_EQ(window->drawableHeight(), 960);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 200;
  Send(move);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 210);
  // From the top, 200 becomes 960 - 200 = 760 and 210 becomes 750. No motion is sent before the
  // release, so its new position comes from the button event itself.
  EXPECT_THAT(PointerEventsOfNextFrame(),
              testing::ElementsAre(Seen{0, PointerPhase::Move, 100, 760}, Seen{0, PointerPhase::Down, 100, 760},
                                   Seen{0, PointerPhase::Up, 110, 750}));
  // The press and the release fell within one frame, and the release is still reported in it.
  EXPECT_TRUE(platform::Input::GetMouseButtonUp(0));
  EXPECT_EQ(platform::Input::mousePosition(), platform::Vector3(110, 750, 0));

  // The right and middle buttons are keys; mouse events that SDL made from touches are not
  // taken twice.
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEBUTTONDOWN;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  synthetic.button.button = SDL_BUTTON_LEFT;
  Send(synthetic);
  // Empty for both reasons at once: the right button makes no pointer event, and the left press
  // marked as coming from a touch is dropped.
  EXPECT_TRUE(PointerEventsOfNextFrame().empty());
  EXPECT_TRUE(platform::Input::GetKeyDown(platform::KeyCode::Mouse1));
  EXPECT_FALSE(platform::Input::GetMouseButton(0));
}

TEST_P(WindowTest, TheFirstTouchIsThePrimaryPointerAndIdsAreReused) {
  Finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 72, 0.25f, 0.5f);
  Finger(SDL_FINGERMOTION, 71, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 71, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 73, 1.0f, 1.0f);    // takes the id the first finger freed
  Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);  // a finger never seen going down is ignored
  // The first finger lands at 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720. Finger 72 keeps id 1
  // while 71 lifts and 73 takes over id 0; the fraction 1.0 maps to the far edge, 540 and 0.
  EXPECT_THAT(PointerEventsOfNextFrame(),
              testing::ElementsAre(Seen{0, PointerPhase::Down, 270, 720}, Seen{1, PointerPhase::Down, 135, 480},
                                   Seen{0, PointerPhase::Move, 270, 480}, Seen{0, PointerPhase::Up, 270, 480},
                                   Seen{0, PointerPhase::Down, 540, 0}));
  // Fingers 72 and 73 are still down; 71 has lifted and 99 was never counted.
  EXPECT_EQ(platform::Input::touchCount(), 2);
}

TEST_P(WindowTest, KeysArriveByTheirCodesWithoutRepeats) {
  Key(SDL_KEYDOWN, SDLK_k);
  Key(SDL_KEYDOWN, SDLK_F1);
  Frame();
  EXPECT_TRUE(platform::Input::GetKeyDown(platform::KeyCode::K));
  EXPECT_TRUE(platform::Input::GetKeyDown(platform::KeyCode::F1));
  Key(SDL_KEYDOWN, SDLK_k, true);  // held: SDL repeats it
  Frame();
  // GetKeyDown holds for the frame of the press only, and a repeat must not set it again, while
  // GetKey stays true until the key is released.
  EXPECT_FALSE(platform::Input::GetKeyDown(platform::KeyCode::K));
  EXPECT_TRUE(platform::Input::GetKey(platform::KeyCode::K));
  Key(SDL_KEYUP, SDLK_k);
  Frame();
  EXPECT_TRUE(platform::Input::GetKeyUp(platform::KeyCode::K));

  struct Case {
    SDL_Keycode sdl;
    platform::KeyCode code;
  };
  const Case table[] = {{SDLK_a, platform::KeyCode::A},
                        {SDLK_z, platform::KeyCode::Z},
                        {SDLK_0, platform::KeyCode::Alpha0},
                        {SDLK_F2, platform::KeyCode::F2},
                        {SDLK_F12, platform::KeyCode::F12},
                        {SDLK_ESCAPE, platform::KeyCode::Escape},
                        {SDLK_LEFT, platform::KeyCode::LeftArrow},
                        {SDLK_RETURN, platform::KeyCode::Return},
                        {SDLK_LSHIFT, platform::KeyCode::LeftShift},
                        {SDLK_SPACE, platform::KeyCode::Space}};
  for (const auto& c : table) EXPECT_EQ(render::KeyCodeFromSdl(c.sdl), c.code) << c.sdl;
  // A key without a counterpart gives no value instead of some default code, which would arrive as
  // a wrong key.
  EXPECT_EQ(render::KeyCodeFromSdl(SDLK_CAPSLOCK), std::nullopt);
}

TEST_P(WindowTest, FocusLossAndMinimisingPauseUntilBothHaveEnded) {
  platform::GameObject::Create("Game")->AddComponent<testing_support::Recorder>(&log);
  Frame();
  // Drops what creating the object and its first frame logged, so that the log starts at the loss
  // of focus.
  log.clear();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Focus and minimising have to be tracked apart: with a single flag, the focus coming back would
  // resume the game here. The minimising before it must not add a second pause either.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: still paused
  Frame();
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  Frame();
  // The recorder logs other calls as well; only pauses and resumes matter here, and their order is
  // kept.
  std::erase_if(log, [](const std::string& s) { return s != "Game.Pause" && s != "Game.Resume"; });
  EXPECT_THAT(log, testing::ElementsAre("Game.Pause", "Game.Resume"));
  EXPECT_FALSE(platform::Application::isPaused());
}

TEST_P(WindowTest, ClosingTheWindowEndsThePump) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Called directly, since Send asserts the opposite result.
  EXPECT_FALSE(window->HandleEvent(quit, *engine));
}

TEST_P(WindowTest, TheSystemClipboardKeepsWhatWasCopied) {
  platform::Clipboard::SetBackend(std::make_unique<render::SdlClipboard>());
  // Holds quotes, brackets and a two-byte UTF-8 character, and has to come back byte for byte.
  const std::string document = "{\"pagesData\":[{\"debugInputData\":[]}]} caf\xC3\xA9";
  platform::Clipboard::SetText(document);
  EXPECT_EQ(platform::Clipboard::text(), document);
}

// Runs each test twice, with false for OpenGL and true for OpenGL ES.
INSTANTIATE_TEST_SUITE_P(Api, WindowTest, ::testing::Values(false, true), ApiName);

}  // namespace

}  // namespace render_tests
