#pragma once
// ReziDozivPage: one page of the debug menu: a title, the page-number label ("2/3"), a scroll
// view whose item area holds the page's items, and close, next, previous (and reset) controls.
//
// The factory registers every value item with its page, kind by kind, in creation order, through
// the Register call of its kind (RegisterFloatInput, RegisterToggle, ...: the PageList of each
// entry of DebugItemKinds.h, which the page inherits); the page does not own them (they are
// scene objects under the item area) and keeps them by Ref, so an item destroyed by other code
// is skipped, never touched. Buttons, dividers and the
// options of an option group are not registered.
//
// SetPageData applies a snapshot by position, list by list in the kinds' apply order
// (ResetAllPageValues takes them in the same order); a list longer
// than the page's items of that kind, or an absent list, ends it with a failure, and what
// was applied before stays applied.

#include <string>
#include <vector>

#include "debugmenu/DebugItemKinds.h"
#include "debugmenu/DebugItemTools.h"
#include "debugmenu/DebugPageData.h"
#include "platform/base/Event.h"
#include "platform/base/Result.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

template <class... Kinds>
struct DebugPageItemLists : Kinds::PageList... {};

class ReziDozivPage : public platform::Component, public DebugItemKinds::Apply<DebugPageItemLists> {
 public:
  platform::Event<> OnCloseDebugRequested;
  platform::Event<> OnNextPageRequested;
  platform::Event<> OnPrevPageRequested;

  // Title; scrolling on or off (the scroll view stays visible). Called once by the factory.
  // A page without scrolling still scrolls while its items are taller than its scroll view
  // (a small or sideways screen), so that nothing is cut off out of reach.
  void Init(const std::string& pageDescription, bool useScroll = true);
  // The item area, parent of every item the factory creates on this page.
  platform::RectTransform* PageOptionContainer() const { return pageOptionsContainer.Get(); }
  // Stores the 1-based number; the label changes only with UpdatePagesCount.
  void UpdatePageIndex(int index) { pageIndex = index; }
  // Label: pageIndex "/" pagesCount ("2/3").
  void UpdatePagesCount(int pagesCount);

  // Raise their event if anyone subscribed; for the page's controls and scripts.
  void CloseDebug() { OnCloseDebugRequested.Raise(); }
  void NextPage() { OnNextPageRequested.Raise(); }
  void PrevPage() { OnPrevPageRequested.Raise(); }

  // A new snapshot of every registered item's value (the caller owns it).
  DebugPageData GetPageData() const;
  // Success when every record of the snapshot that has an item can be taken by it, else why
  // not (camera offsets that would make the camera unusable, ReziDozivCamera::CheckOffsets).
  // Checked for every page before a paste applies anything.
  [[nodiscard]] platform::Result<void> CheckPageData(const DebugPageData& newPageData) const;
  // Applies a snapshot; fails with what stopped it.
  [[nodiscard]] platform::Result<void> SetPageData(const DebugPageData& newPageData);
  // Every registered item back to its default; option groups to their first option.
  virtual void ResetAllPageValues();

  // Every item the factory made on this page (its tools), in creation order; a view page (a
  // list of other pages' items: search results, Favourites) has none of its own.
  void RegisterItemTools(DebugItemTools* item) { allItems.emplace_back(item); }
  const std::vector<platform::Ref<DebugItemTools>>& Items() const { return allItems; }
  bool IsView() const { return isView; }
  static constexpr float FOOTER_MARGIN = 24.0f;  // canvas units at each end of the footer

  // Makes this a view page; its Reset button goes, and Prev and Next too unless it pages.
  void MakeView(bool pages);
  // The page-number label's text, for a view that is not numbered.
  void ShowNumberText(const std::string& text);

  // The registered items of Kind, in registration order; they only grow.
  template <class Kind>
  const std::vector<platform::Ref<typename Kind::Item>>& Registered() const {
    return Kind::List(*this);
  }
  int PageIndex() const { return pageIndex; }
  std::string Title() const;
  std::string PageNumberText() const;

  void Awake() override;
  // After the layout groups, before the scroll view clamps: scrolling follows the overflow.
  void LateUpdate() override;
  static void Describe(platform::TypeDescription<ReziDozivPage>& type);

 private:
  platform::Ref<platform::Text> pageDescriptionLabel;  // template references
  platform::Ref<platform::Text> pageNumberLabel;
  platform::Ref<platform::RectTransform> pageOptionsContainer;
  platform::Ref<platform::ScrollRect> pageScrollRect;
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::Button> nextButton;
  platform::Ref<platform::Button> prevButton;
  platform::Ref<platform::Button> resetButton;
  std::vector<platform::Ref<DebugItemTools>> allItems;
  bool isView = false;
  bool useScroll = true;
  int pageIndex = 0;
};
