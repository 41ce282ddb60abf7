// The UI controls in a real (hidden) window, on OpenGL and OpenGL ES, at 540x960 with a
// canvas laid out for 1080x1920: every control drawn where its model places it, and a
// mouse click and drag, sent through SDL's own event queue, working a toggle and a slider,
// and typed text and Return reaching a tapped field through SDL's text input.
// With TUMBLEKIN_SHOTS=DIR set, the screen is also written to DIR/controls-GL.png (GLES).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "render/RenderFixture.h"

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

namespace render_tests {

namespace {

constexpr Color PANEL{0.12f, 0.13f, 0.15f, 1.0f};
constexpr Color FIELD{0.96f, 0.96f, 0.97f, 1.0f};

class ControlsWindowTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<platform::Canvas>()->referenceResolution = {1080.0f, 1920.0f};
    Element("Panel", 0, 0, 1080, 1920)->AddComponent<platform::Image>()->color = PANEL;
  }

  // An element placed in canvas units from the lower-left corner of the reference screen.
  GameObject* Element(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, (parent ? parent : canvas)->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return go;
  }
  // A control with a hit area that draws nothing of its own.
  template <class T>
  T* Control(const char* name, float x, float y, float w, float h, Color background = Color::clear(),
             GameObject* parent = nullptr) {
    GameObject* go = Element(name, x, y, w, h, parent);
    go->AddComponent<platform::Image>()->color = background;
    return go->AddComponent<T>();
  }
  void Label(const char* text, float x, float y, float w, float h, GameObject* parent = nullptr) {
    auto* t = Element("Label", x, y, w, h, parent)->AddComponent<platform::Text>();
    t->SetText(text);
    t->fontSize = 40;
    t->alignment = platform::Text::Alignment::Left;
  }

  // A left-button event at a point of the drawable (pixels, origin bottom-left), in window
  // coordinates worked out independently of the window's own conversion.
  void PushMouse(Uint32 type, Vector2 pixels) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window->sdlWindow(), &windowW, &windowH);
    const int x =
        static_cast<int>(pixels.x * static_cast<float>(windowW) / static_cast<float>(window->drawableWidth()));
    const int y = static_cast<int>((static_cast<float>(window->drawableHeight()) - pixels.y) *
                                   static_cast<float>(windowH) / static_cast<float>(window->drawableHeight()));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window->sdlWindow());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A frame as a windowed run makes one: the window's events into the input, then the frame.
  void WindowFrame() {
    window->PumpEvents(*engine);
    Frame();
  }

  void SaveShot() {
    const char* dir = std::getenv("TUMBLEKIN_SHOTS");
    if (!dir) return;
    std::string error;
    const std::string path = std::string(dir) + "/controls-" + (GetParam() ? "GLES" : "GL") + ".png";
    EXPECT_TRUE(renderer->SaveScreenshot(path, error)) << error;
  }

  Rgb At(Vector2 p) const { return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }

  GameObject* canvas = nullptr;
};

TEST_P(ControlsWindowTest, EveryControlIsDrawnWhereItsModelPlacesIt) {
  Label("Sound", 60, 1660, 500, 110);
  auto* on = Control<platform::Toggle>("On", 60, 1660, 960, 110);
  on->SetIsOnWithoutNotify(true);
  Label("Music", 60, 1530, 500, 110);
  auto* off = Control<platform::Toggle>("Off", 60, 1530, 960, 110);
  auto* group = canvas->AddComponent<platform::ToggleGroup>();
  auto* check = Control<platform::Toggle>("Check", 60, 1400, 300, 110);
  check->style = platform::Toggle::Style::Checkbox;
  check->SetIsOnWithoutNotify(true);
  Label("Easy", 180, 1400, 200, 110);
  auto* radio = Control<platform::Toggle>("Radio", 560, 1400, 300, 110);
  radio->style = platform::Toggle::Style::Radio;
  radio->SetIsOnWithoutNotify(true);
  radio->SetGroup(group);
  Label("Hard", 680, 1400, 200, 110);
  auto* slider = Control<platform::Slider>("Slider", 60, 1260, 960, 110);
  slider->SetValue(0.3f);
  auto* field = Control<platform::InputField>("Field", 60, 1120, 460, 110, FIELD);
  field->SetText("12.5");
  auto* focused = Control<platform::InputField>("Focused", 560, 1120, 460, 110, FIELD);
  focused->placeholder = "name";
  focused->ActivateInputField();
  auto* picker = Control<platform::ColorPicker>("Picker", 60, 420, 960, 640);
  picker->SetColor({1, 0, 0, 1});
  auto* fps = Element("Fps", 60, 1790, 520, 120)->AddComponent<platform::FpsCounter>();
  auto* view = Control<platform::ScrollRect>("View", 60, 60, 960, 320, {0.2f, 0.21f, 0.24f, 1});
  GameObject* content = Element("Content", 0, 0, 0, 0, view->gameObject());
  auto* contentRect = content->GetComponent<RectTransform>();
  contentRect->anchorMin = {0, 1};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1};
  content->AddComponent<platform::VerticalLayoutGroup>()->spacing = 10;
  view->content = contentRect;
  for (const char* row : {"Row 1", "Row 2", "Row 3", "Row 4"}) {
    GameObject* item = Element("Item", 0, 0, 0, 110, content);
    item->AddComponent<platform::Image>()->color = {0.3f, 0.32f, 0.36f, 1};
    Label(row, 20, 0, 400, 110, item);
  }
  Frame();
  Frame();
  Capture();
  SaveShot();

  // Touch targets: 44 canvas units at the reference resolution at least.
  for (const auto* c : std::initializer_list<const platform::Component*>{on, check, slider, field}) {
    EXPECT_GE(c->gameObject()->GetComponent<RectTransform>()->rect().height, 44.0f);
  }
  // The switch that is on: its track in onColor, the knob at the right; the other in offColor.
  const Rect onMark = on->markRect();
  EXPECT_TRUE(Near(At({onMark.x + onMark.height * 0.25f, onMark.center().y}), Bytes(on->onColor), 6));
  EXPECT_TRUE(Near(At({onMark.x + onMark.width - onMark.height * 0.5f, onMark.center().y}), {250, 250, 250}, 6));
  const Rect offMark = off->markRect();
  EXPECT_TRUE(
      Near(At({offMark.x + offMark.width - offMark.height * 0.25f, offMark.center().y}), Bytes(off->offColor), 6));
  EXPECT_TRUE(Near(At({onMark.x - 20, onMark.center().y}), Bytes(PANEL), 3));
  // The check box filled with onColor, the radio's dot too.
  const Rect box = check->markRect();
  EXPECT_TRUE(Near(At({box.x + box.width * 0.2f, box.y + box.height * 0.8f}), Bytes(check->onColor), 6));
  EXPECT_TRUE(Near(At(radio->markRect().center()), Bytes(radio->onColor), 6));
  // The slider: filled up to the handle, plain track after it, the handle on the value.
  const Rect track = slider->trackRect();
  const Vector2 handle = slider->handleCenter();
  const float r = slider->handleRadius();
  EXPECT_NEAR(handle.x, track.x + 0.3f * track.width, 0.5f);
  EXPECT_TRUE(Near(At({(track.x + handle.x - r) * 0.5f, track.center().y}), Bytes(slider->fillColor), 6));
  EXPECT_TRUE(
      Near(At({(handle.x + r + track.x + track.width) * 0.5f, track.center().y}), Bytes(slider->trackColor), 6));
  EXPECT_TRUE(Near(At(handle), Bytes(slider->handleColor), 6));
  // The field's text in textColor inside it; the focused field's outline in focusColor.
  const Rect fieldRect = field->gameObject()->GetComponent<RectTransform>()->screenRect();
  int ink = 0;
  for (int y = static_cast<int>(fieldRect.y); y < static_cast<int>(fieldRect.y + fieldRect.height); ++y) {
    for (int x = static_cast<int>(fieldRect.x); x < static_cast<int>(fieldRect.x + fieldRect.width); ++x) {
      ink += Near(PixelAt(x, y), Bytes(field->textColor), 40) ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 60);
  const Rect focusRect = focused->gameObject()->GetComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(Near(At({focusRect.center().x, focusRect.y + 1.0f}), Bytes(focused->focusColor), 50));
  // The picker: pure red at the square's top right, black along its bottom, the hue strip
  // from red through cyan in the middle, the alpha strip opaque red at its right end.
  using Area = platform::ColorPicker::Area;
  const Rect sv = picker->AreaRect(Area::SaturationValue);
  EXPECT_TRUE(Near(At({sv.x + sv.width - 3, sv.y + sv.height - 3}), {255, 0, 0}, 12));
  EXPECT_TRUE(Near(At({sv.x + 40, sv.y + 1}), {0, 0, 0}, 6));
  EXPECT_TRUE(Near(At({sv.x + 2, sv.y + sv.height - 2}), {255, 255, 255}, 12));
  const Rect hue = picker->AreaRect(Area::Hue);
  EXPECT_TRUE(Near(At({hue.center().x, hue.center().y}), {0, 255, 255}, 12));
  const Rect alpha = picker->AreaRect(Area::Alpha);
  EXPECT_TRUE(Near(At({alpha.x + alpha.width - 12, alpha.center().y}), {255, 0, 0}, 16));
  // The FPS panel's dark background, and the scroll view's rows cut at its edge.
  const Rect fpsRect = fps->gameObject()->GetComponent<RectTransform>()->screenRect();
  const Rgb fpsBackground = At({fpsRect.x + fpsRect.width - 4, fpsRect.y + fpsRect.height - 4});
  EXPECT_LT(fpsBackground.r + fpsBackground.g + fpsBackground.b, 3 * 40);
  const Rect viewRect = view->viewportRect();
  EXPECT_TRUE(Near(At({viewRect.center().x, viewRect.y - 3}), Bytes(PANEL), 3));
  EXPECT_TRUE(
      Near(At({viewRect.center().x + 100, viewRect.y + viewRect.height - 4}), Bytes({0.3f, 0.32f, 0.36f, 1}), 3));
}

TEST_P(ControlsWindowTest, AClickAndADragThroughSdlsQueueWorkAToggleAndASlider) {
  auto* toggle = Control<platform::Toggle>("Toggle", 60, 1500, 960, 110);
  auto* slider = Control<platform::Slider>("Slider", 60, 1200, 960, 110);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  Frame();

  const Vector2 knob = toggle->markRect().center();
  PushMouse(SDL_MOUSEMOTION, knob);
  PushMouse(SDL_MOUSEBUTTONDOWN, knob);
  WindowFrame();
  PushMouse(SDL_MOUSEBUTTONUP, knob);
  WindowFrame();
  EXPECT_TRUE(toggle->isOn());

  const platform::Rect track = slider->trackRect();
  const Vector2 from = slider->handleCenter();
  PushMouse(SDL_MOUSEMOTION, from);
  PushMouse(SDL_MOUSEBUTTONDOWN, from);
  WindowFrame();
  EXPECT_TRUE(slider->isPressed());
  for (int i = 1; i <= 5; ++i) {
    PushMouse(SDL_MOUSEMOTION, {from.x + track.width * 0.7f * static_cast<float>(i) / 5.0f, from.y + 2});
    WindowFrame();
  }
  Capture();
  // Pressed: the ring around the handle shows.
  const Vector2 handle = slider->handleCenter();
  EXPECT_FALSE(Near(At({handle.x, handle.y + slider->handleRadius() * 1.2f}), Bytes(PANEL), 3));
  PushMouse(SDL_MOUSEBUTTONUP, {from.x + track.width * 0.7f, from.y + 2});
  WindowFrame();
  EXPECT_NEAR(slider->value(), 7.0f, 0.05f);
  EXPECT_EQ(values.size(), 5u);
  EXPECT_FALSE(slider->isPressed());
}

TEST_P(ControlsWindowTest, ATappedFieldStartsSdlsTextInputAndTakesItsTextAndReturn) {
  auto* field = Control<platform::InputField>("Field", 60, 1200, 600, 110, FIELD);
  field->SetTextWithoutNotify("old");
  std::vector<std::string> ends;
  field->onEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());

  const Vector2 at = field->gameObject()->GetComponent<RectTransform>()->screenRect().center();
  PushMouse(SDL_MOUSEMOTION, at);
  PushMouse(SDL_MOUSEBUTTONDOWN, at);
  PushMouse(SDL_MOUSEBUTTONUP, at);
  WindowFrame();
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(window->sdlWindow());
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "4\xC3\xA9");  // "4é": UTF-8 as SDL sends it
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = text.text.windowID;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_BACKSPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "2");
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  key.key.keysym.sym = SDLK_RETURN;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  WindowFrame();
  EXPECT_EQ(field->text(), "42");
  EXPECT_EQ(ends, std::vector<std::string>{"42"});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

INSTANTIATE_TEST_SUITE_P(Api, ControlsWindowTest, ::testing::Values(false, true), ApiName);

}  // namespace

}  // namespace render_tests
