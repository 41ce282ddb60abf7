#pragma once
// DebugItemTools: what every item of a page has beyond its own kind, added by the factory to
// the item's root when it creates the item on a page:
//   - its page and its label (the text that names it: the description, a button's caption);
//   - a star beside the label (a button showing "☆", or "★" while pinned) that pins the item
//     to the "Favourites" page or unpins it (DebugFavourites);
//   - a long press on the label: held LONG_PRESS_SECONDS of real time, the item goes back to
//     its default (ResetItemToDefault), alone, and a toast says so. Items without a value
//     (buttons, dividers) have nothing to reset;
//   - the search's view of it: every label in it, nested ones included (the options of an
//     option group, the captions and buttons of the camera item), but not its star nor the
//     texts that show values;
//   - borrowing: a view (search results, the Favourites page) may move the item into its own
//     list while it shows it, and puts it back where it was on its page.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"

class ReziDozivPage;

class DebugItemTools : public platform::Component,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler,
                       public platform::IPointerExitHandler {
 public:
  static constexpr float LONG_PRESS_SECONDS = 0.8f;
  static constexpr float STAR_SIZE = 110.0f;  // canvas units, square
  static constexpr float STAR_GAP = 12.0f;    // between the star and the label
  static constexpr const char* STAR_OFF = "\u2606";
  static constexpr const char* STAR_ON = "\u2605";

  // Called once by the factory. reset is empty for items without a value; the star is built
  // from starPrefab beside the label (nothing when it does not build).
  void Equip(ReziDozivPage* itemPage, platform::Text* itemLabel, std::function<void()> reset,
             std::function<bool(const platform::Text*)> showsValue, const platform::Prefab& starPrefab);

  ReziDozivPage* Page() const;
  std::string PageTitle() const;
  std::string Label() const;
  platform::Text* LabelText() const { return label.Get(); }
  platform::Button* Star() const { return star.Get(); }
  // Whether some label of the item holds the text, ignoring case (ASCII letters).
  bool Matches(std::string_view query) const;
  bool HasValue() const { return static_cast<bool>(reset_); }
  void ResetToDefault();
  // Shows the star as pinned or not.
  void ShowPinned(bool pinned);

  // Borrowing: remember where the item is (for every item to borrow first, so that no move
  // shifts another's place), then move it to the end of a view's list; back to its place.
  void RememberHome();
  void MoveInto(platform::Transform* list);
  void ReturnHome();
  bool Borrowed() const { return borrowed; }
  int HomeIndex() const { return homeIndex; }

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData&) override { pressing = false; }
  void OnPointerExit(platform::PointerEventData&) override { pressing = false; }
  void OnEnable() override;
  void Update() override;

 private:
  void OnStarClicked();
  void PlaceStar(platform::GameObject& starObject);

  platform::Ref<ReziDozivPage> page;
  platform::Ref<platform::Text> label;
  platform::Ref<platform::Button> star;
  platform::Ref<platform::Text> starGlyph;
  std::function<void()> reset_;
  std::function<bool(const platform::Text*)> showsValue_;
  bool pressing = false;
  float pressedAt = 0.0f;  // real seconds
  platform::Ref<platform::Transform> home;
  int homeIndex = 0;
  bool borrowed = false;
};
