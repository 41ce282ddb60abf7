#include "app/UiDump.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/ScriptPlayer.h"
#include "platform/base/JsonText.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"

namespace app {

using platform::GameObject;
using platform::Rect;

namespace {

const char* KindOf(const platform::Component& c) {
  if (const auto* toggle = dynamic_cast<const platform::Toggle*>(&c)) return toggle->group() ? "option" : "toggle";
  if (dynamic_cast<const platform::Slider*>(&c)) return "slider";
  if (dynamic_cast<const platform::InputField*>(&c)) return "field";
  if (dynamic_cast<const platform::Button*>(&c)) return "button";
  return nullptr;
}

// The control on the object, if it is one that the dump lists.
const platform::Component* ControlOn(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->isActiveAndEnabled() && KindOf(*c)) return c.get();
  }
  return nullptr;
}

bool Drawn(const platform::Text& text) { return !text.text().empty() && text.color.a > 0.0f; }

Rect ScreenRectOf(const GameObject& o) {
  const auto* rt = dynamic_cast<const platform::RectTransform*>(o.transform());
  return rt ? rt->screenRect() : Rect{};
}

// Whether a text belongs to a control: the control or something under it holds the text.
bool InsideControl(const GameObject& textObject) {
  for (const GameObject* o = &textObject; o; o = o->parent()) {
    if (ControlOn(*o)) return true;
    if (o->GetComponent<platform::Canvas>()) break;
  }
  return false;
}

// The first drawn text under `scope` that is not inside another control, nearest to `near`.
const platform::Text* NearestLabel(const GameObject& scope, platform::Vector2 near) {
  const platform::Text* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const platform::Text* t : scope.GetComponentsInChildren<platform::Text>()) {
    if (!t->isActiveAndEnabled() || !Drawn(*t) || InsideControl(*t->gameObject())) continue;
    const platform::Vector2 d = ScreenRectOf(*t->gameObject()).center() - near;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = t;
    }
  }
  return best;
}

// A control's caption: its own text (one it draws; else one it holds unseen, as an icon
// button does for tools), else the label nearest to it in its item (its parent, then the
// parents above, never past the list of items or the canvas).
std::string CaptionOf(const GameObject& control) {
  const auto own = control.GetComponentsInChildren<platform::Text>();
  for (const platform::Text* t : own) {
    if (t->isActiveAndEnabled() && Drawn(*t)) return t->text();
  }
  for (const platform::Text* t : own) {
    if (t->isActiveAndEnabled() && !t->text().empty()) return t->text();
  }
  const platform::Vector2 centre = ScreenRectOf(control).center();
  for (const GameObject* o = control.parent(); o; o = o->parent()) {
    if (o->GetComponent<platform::Canvas>() || o->GetComponent<platform::ScrollRect>()) break;
    const GameObject* up = o->parent();
    const auto* view = up ? up->GetComponent<platform::ScrollRect>() : nullptr;
    if (view && view->content && view->content->gameObject() == o) break;
    if (const platform::Text* label = NearestLabel(*o, centre)) return label->text();
  }
  return {};
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float SLACK = 0.5f;  // a pixel's rounding
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
         inner.x + inner.width <= outer.x + outer.width + SLACK &&
         inner.y + inner.height <= outer.y + outer.height + SLACK;
}

bool Visible(const GameObject& o, const Rect& rect) {
  // Drawn at scale 0 (a popup that has not come in yet): nothing of it shows.
  if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
  const Rect screen{0.0f, 0.0f, static_cast<float>(platform::Screen::width()),
                    static_cast<float>(platform::Screen::height())};
  if (!Inside(rect, screen)) return false;
  for (const GameObject* up = o.parent(); up; up = up->parent()) {
    const auto* view = up->GetComponent<platform::ScrollRect>();
    if (view && view->isActiveAndEnabled() && !Inside(rect, view->viewportRect())) return false;
  }
  const GameObject* hit = platform::UIEventSystem::Raycast(rect.center());
  if (!hit) return true;
  const platform::Canvas* own = o.GetComponentInParent<platform::Canvas>();
  const platform::Canvas* top = hit->GetComponentInParent<platform::Canvas>();
  return own == top || !top || (own && top->sortingOrder <= own->sortingOrder);
}

// The background the object is drawn on: the nearest object above it with a drawn image.
std::optional<Rect> CardOf(const GameObject& o) {
  for (const GameObject* up = o.parent(); up; up = up->parent()) {
    if (up->GetComponent<platform::Canvas>()) break;
    const auto* image = up->GetComponent<platform::Image>();
    if (image && image->isActiveAndEnabled() && image->color.a > 0.0f) return ScreenRectOf(*up);
  }
  return std::nullopt;
}

// The part of the screen that the scroll views holding the object show: the innermost
// viewport cut by the outer ones.
std::optional<Rect> ViewOf(const GameObject& o) {
  std::optional<Rect> view;
  for (const GameObject* up = o.parent(); up; up = up->parent()) {
    const auto* scroll = up->GetComponent<platform::ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) continue;
    const Rect v = scroll->viewportRect();
    if (!view) {
      view = v;
      continue;
    }
    const float x0 = std::max(view->x, v.x), y0 = std::max(view->y, v.y);
    const float x1 = std::min(view->x + view->width, v.x + v.width);
    const float y1 = std::min(view->y + view->height, v.y + v.height);
    view = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return view;
}

// Whether the object is on a canvas that draws: every canvas above it enabled, one at least.
bool OnDrawnCanvas(const GameObject& o) {
  bool found = false;
  for (const GameObject* up = &o; up; up = up->parent()) {
    if (const auto* canvas = up->GetComponent<platform::Canvas>()) {
      if (!canvas->enabled()) return false;
      found = true;
    }
  }
  return found;
}

void AppendRect(std::string& out, const std::optional<Rect>& rect) {
  if (!rect) {
    out += "null";
    return;
  }
  out += '[';
  for (float v : {rect->x, rect->y, rect->width, rect->height}) {
    if (out.back() != '[') out += ',';
    platform::AppendJsonFloat(out, v);
  }
  out += ']';
}

}  // namespace

std::vector<UiControl> CollectUiControls() {
  std::vector<UiControl> controls;
  platform::ForEachGameObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || !OnDrawnCanvas(o)) return;
    if (const platform::Component* control = ControlOn(o)) {
      const Rect rect = ScreenRectOf(o);
      controls.push_back({KindOf(*control), CaptionOf(o), rect, Visible(o, rect), CardOf(o), ViewOf(o), &o});
      return;
    }
    // A gauge (a filled image: the health bar) is listed too, so that a layout check sees it.
    const auto* image = o.GetComponent<platform::Image>();
    if (image && image->isActiveAndEnabled() && image->type == platform::Image::Type::Filled && !InsideControl(o)) {
      const Rect rect = ScreenRectOf(o);
      controls.push_back({"bar", "", rect, Visible(o, rect), CardOf(o), ViewOf(o), &o});
      return;
    }
    const auto* text = o.GetComponent<platform::Text>();
    if (!text || !text->isActiveAndEnabled() || !Drawn(*text) || InsideControl(o)) return;
    const Rect rect = ScreenRectOf(o);
    controls.push_back({"label", text->text(), rect, Visible(o, rect), CardOf(o), ViewOf(o), &o});
  });
  return controls;
}

std::string UiControlsJson(const std::vector<UiControl>& controls) {
  std::string out = "[";
  for (const UiControl& c : controls) {
    if (out.size() > 1) out += ',';
    out += "{\"kind\":";
    platform::AppendJsonString(out, c.kind);
    out += ",\"text\":";
    platform::AppendJsonString(out, c.text);
    out += ",\"rect\":";
    AppendRect(out, c.rect);
    out += ",\"visible\":";
    out += c.visible ? "true" : "false";
    out += ",\"card\":";
    AppendRect(out, c.card);
    out += ",\"view\":";
    AppendRect(out, c.view);
    out += '}';
  }
  return out + "]";
}

void AddUiDump(ScriptPlayer& player) {
  player.AddDump("ui", [](platform::TraceEvent& line) {
    line.Raw("controls", UiControlsJson(CollectUiControls()));
    // The screen the rectangles are on: its pixels and its density, which set the 7 mm.
    std::string screen = "{\"width\":" + std::to_string(platform::Screen::width()) +
                         ",\"height\":" + std::to_string(platform::Screen::height()) + ",\"dpi\":";
    platform::AppendJsonFloat(screen, platform::Screen::dpi());
    line.Raw("screen", screen + "}");
  });
}

}  // namespace app
