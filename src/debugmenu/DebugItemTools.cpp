/*
 * Gives an item its star, its long-press reset, its search match and its loan to a view. Equip
 * must come first, as it stores the page, label and callbacks that the rest reads. A press only
 * records its start; Update measures the hold and fires the reset. A loan runs from RememberHome
 * through MoveInto to ReturnHome, with the borrowed flag guarding both ends.
 */
#include "debugmenu/DebugItemTools.h"

#include <algorithm>
#include <cctype>

#include "debugmenu/DebugFavourites.h"
#include "debugmenu/ReziDozivPage.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toast.h"

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view query) {
  // Without this, std::search would find an empty query at the start of any non-empty text.
  if (query.empty()) return false;
  // tolower is undefined for negative values, which UTF-8 bytes become where char is signed.
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), query.begin(), query.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// What carries the label: the button that holds it (a button item's), else the label itself.
platform::GameObject* CarrierOf(platform::GameObject& root, platform::GameObject& labelObject) {
  // The walk stops below the item's root, so a button on the root itself is not taken as the
  // carrier.
  for (platform::GameObject* o = &labelObject; o && o != &root; o = o->parent()) {
    if (o->GetComponent<platform::Button>()) return o;
  }
  return &labelObject;
}

}  // namespace

void DebugItemTools::Equip(ReziDozivPage* itemPage, platform::Text* itemLabel, std::function<void()> reset,
                           std::function<bool(const platform::Text*)> showsValue, const platform::Prefab& starPrefab) {
  page = itemPage;
  label = itemLabel;
  reset_ = std::move(reset);
  showsValue_ = std::move(showsValue);
  // Without a label the item keeps its page and reset but gets no star.
  if (!itemLabel) return;
  // Beside the carrier, in its parent: where a layout group of the item places the
  // carrier's row, the star and the narrowed carrier stay inside that row.
  platform::GameObject* carrier = CarrierOf(*gameObject(), *itemLabel->gameObject());
  platform::Transform* starParent = carrier->parent() ? carrier->parent()->transform() : transform();
  platform::GameObject* starObject = platform::Instantiate(starPrefab, starParent);
  if (!starObject) return;
  star = starObject->GetComponent<platform::Button>();
  starGlyph = starObject->GetComponentInChildren<platform::Text>(true);
  if (platform::Button* button = star.Get())
    button->onClick.Subscribe(platform::Bind<&DebugItemTools::OnStarClicked>(this));
  PlaceStar(*starObject);
  ShowPinned(false);
}

// At the left edge of what carries the label (the label, or the button that holds it),
// centred on it, and that carrier made narrower by the star and a gap.
void DebugItemTools::PlaceStar(platform::GameObject& starObject) {
  platform::GameObject* carrierObject = CarrierOf(*gameObject(), *label->gameObject());
  auto* carrier = carrierObject ? dynamic_cast<platform::RectTransform*>(carrierObject->transform()) : nullptr;
  auto* rect = dynamic_cast<platform::RectTransform*>(starObject.transform());
  if (!carrier || !rect) return;
  // Read before the carrier is narrowed, because the star takes the carrier's old left edge. With
  // offsetMin.x 20 the star spans 20 to 130 and the carrier then starts at 20 + 110 + 12 = 142.
  const platform::Vector2 offsetMin = carrier->offsetMin();
  const platform::Vector2 offsetMax = carrier->offsetMax();
  const float middle = (carrier->anchorMin.y + carrier->anchorMax.y) * 0.5f;
  // Both anchors share one point, so sizeDelta is the star's actual size and does not stretch with
  // the parent.
  rect->anchorMin = {carrier->anchorMin.x, middle};
  rect->anchorMax = {carrier->anchorMin.x, middle};
  rect->pivot = {0.0f, 0.5f};
  rect->sizeDelta = {STAR_SIZE, STAR_SIZE};
  rect->anchoredPosition = {offsetMin.x, (offsetMin.y + offsetMax.y) * 0.5f};
  carrier->SetOffsetMin({offsetMin.x + STAR_SIZE + STAR_GAP, offsetMin.y});
}

ReziDozivPage* DebugItemTools::Page() const { return page.Get(); }

std::string DebugItemTools::PageTitle() const {
  const ReziDozivPage* p = page.Get();
  return p ? p->Title() : std::string();
}

std::string DebugItemTools::Label() const {
  const platform::Text* t = label.Get();
  return t ? t->text() : std::string();
}

bool DebugItemTools::Matches(std::string_view query) const {
  for (const platform::Text* t : gameObject()->GetComponentsInChildren<platform::Text>(true)) {
    // showsValue_ is tested first because calling an empty std::function throws.
    if (t == starGlyph.Get() || (showsValue_ && showsValue_(t))) continue;
    if (ContainsIgnoringCase(t->text(), query)) return true;
  }
  return false;
}

void DebugItemTools::ResetToDefault() {
  if (!reset_) return;
  reset_();
  platform::Toast::Show(Label() + " reset to its default");
}

void DebugItemTools::ShowPinned(bool pinned) {
  if (platform::Text* glyph = starGlyph.Get()) glyph->SetText(pinned ? STAR_ON : STAR_OFF);
}

void DebugItemTools::OnEnable() {
  if (const DebugFavourites* favourites = DebugFavourites::Instance()) ShowPinned(favourites->IsPinned(*this));
}

void DebugItemTools::OnStarClicked() {
  if (DebugFavourites* favourites = DebugFavourites::Instance()) favourites->Toggle(*this);
}

void DebugItemTools::OnPointerDown(platform::PointerEventData& eventData) {
  const platform::Text* t = label.Get();
  const auto* rect = t ? dynamic_cast<const platform::RectTransform*>(t->transform()) : nullptr;
  // The press counts only when it starts on the label's own rectangle and the item has something
  // to reset.
  pressing = HasValue() && rect && rect->screenRect().Contains(eventData.position);
  pressedAt = platform::Time::unscaledTime();
}

void DebugItemTools::Update() {
  // The small tolerance keeps float rounding in the subtraction from delaying the reset by a
  // frame. Clearing pressing first gives one reset per hold.
  if (pressing && platform::Time::unscaledTime() - pressedAt >= LONG_PRESS_SECONDS - 1e-4f) {
    pressing = false;
    ResetToDefault();
  }
}

void DebugItemTools::RememberHome() {
  // MoveInto calls this again after the list has already done so; by then earlier moves may have
  // shifted the index, so the first record stands.
  if (borrowed) return;
  home = transform()->parent();
  homeIndex = transform()->GetSiblingIndex();
  borrowed = true;
}

void DebugItemTools::MoveInto(platform::Transform* list) {
  if (!list) return;
  RememberHome();
  transform()->SetParent(list, false);
  transform()->SetAsLastSibling();
}

void DebugItemTools::ReturnHome() {
  if (!borrowed) return;
  borrowed = false;
  // If the home is gone, the item stays where it is but no longer counts as borrowed.
  if (platform::Transform* parent = home.Get()) {
    transform()->SetParent(parent, false);
    // The item is already counted among the children here, so the last valid index is childCount -
    // 1: a remembered 5 among 3 children becomes 2.
    transform()->SetSiblingIndex(std::min(homeIndex, parent->childCount() - 1));
  }
}
