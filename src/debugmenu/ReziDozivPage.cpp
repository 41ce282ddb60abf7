/*
 * Connects the page's controls to its events and copies item values to and from a snapshot. The
 * work on items is written once as templates over a kind, and the kind supplies the item type, the
 * record list and the Snapshot, Apply and Reset steps. Taking a snapshot visits the kinds one
 * after another, while applying and resetting go through them in the apply order. A paste is
 * expected to call CheckPageData first, since SetPageData does not undo a partial result.
 */
#include "debugmenu/ReziDozivPage.h"

#include <fmt/format.h>


namespace {

using ApplyOrder = DebugItemKinds::Apply<DebugItemKindsInApplyOrder>;

// Applies record k of Kind's list to its k-th registered item; an absent list, or a record
// without an item, ends it.
template <class Kind>
platform::Result<void> ApplyRecords(const DebugPageData& data,
                                    const std::vector<platform::Ref<typename Kind::Item>>& items) {
  using R = platform::Result<void>;
  // The list is optional, and absent is not the same as empty: an empty list succeeds and changes
  // nothing.
  const auto& records = data.RecordsOf<Kind>();
  if (!records) return R::Fail(fmt::format("the page record has no {} list", Kind::DOCUMENT_KEY));
  for (std::size_t k = 0; k < records->size(); ++k) {
    // Tested inside the loop, so earlier records are already applied when it fails. With 3 records
    // and 2 items, records 0 and 1 are applied and record 2 is reported. Fewer records than items
    // is no failure; the remaining items keep their values.
    if (k >= items.size()) {
      return R::Fail(
          fmt::format("{}[{}] has no item: the page has {} of that kind", Kind::DOCUMENT_KEY, k, items.size()));
    }
    // A destroyed item still uses up its record, which is dropped without an error.
    if (typename Kind::Item* item = items[k].Get()) Kind::Apply(*item, (*records)[k]);
  }
  return {};
}

}  // namespace

// Close, Next and Prev only raise the page's events, so nothing happens unless someone has
// subscribed to them; Reset is carried out by the page itself.
void ReziDozivPage::Awake() {
  if (platform::Button* button = closeButton.Get())
    button->onClick.Subscribe(platform::Bind<&ReziDozivPage::CloseDebug>(this));
  if (platform::Button* button = nextButton.Get())
    button->onClick.Subscribe(platform::Bind<&ReziDozivPage::NextPage>(this));
  if (platform::Button* button = prevButton.Get())
    button->onClick.Subscribe(platform::Bind<&ReziDozivPage::PrevPage>(this));
  if (platform::Button* button = resetButton.Get()) {
    button->onClick.Subscribe(platform::Bind<&ReziDozivPage::ResetAllPageValues>(this));
  }
}

// The flag is kept as well as applied, because LateUpdate reads it every frame.
void ReziDozivPage::Init(const std::string& pageDescription, bool scrolls) {
  if (platform::Text* label = pageDescriptionLabel.Get()) label->SetText(pageDescription);
  useScroll = scrolls;
  if (platform::ScrollRect* scroll = pageScrollRect.Get()) scroll->vertical = useScroll;
}

void ReziDozivPage::LateUpdate() {
  platform::ScrollRect* scroll = pageScrollRect.Get();
  // A page created with scrolling on stays as Init set it; only the others are adjusted below.
  if (!scroll || useScroll) return;
  // Decided anew each frame, so scrolling goes off again once the items fit: an offset of 40 turns
  // it on, 0 turns it off.
  scroll->vertical = scroll->maxScrollOffset() > 0.0f;
}

// UpdatePageIndex has to come first, or the label shows the old number; a page never numbered
// gives "0/3".
void ReziDozivPage::UpdatePagesCount(int pagesCount) {
  if (platform::Text* label = pageNumberLabel.Get()) label->SetText(fmt::format("{}/{}", pageIndex, pagesCount));
}

// One-way: nothing here clears isView or shows the hidden buttons again.
void ReziDozivPage::MakeView(bool pages) {
  isView = true;
  if (platform::Button* button = resetButton.Get()) button->gameObject()->SetActive(false);
  if (pages) return;
  if (platform::Button* button = prevButton.Get()) button->gameObject()->SetActive(false);
  if (platform::Button* button = nextButton.Get()) button->gameObject()->SetActive(false);
  // Without Prev and Next the footer's text ("3 found") has the footer's whole width.
  platform::Text* label = pageNumberLabel.Get();
  // Stretches the label between the footer's left and right edges; the negative size is then the
  // margin on both ends together, so a footer 1000 wide leaves 952. Only x is changed, which keeps
  // the height and vertical place. A missing label gives null and skips the block.
  if (auto* rect = label ? dynamic_cast<platform::RectTransform*>(label->transform()) : nullptr) {
    rect->anchorMin.x = 0.0f;
    rect->anchorMax.x = 1.0f;
    rect->sizeDelta.x = -2.0f * FOOTER_MARGIN;
    rect->anchoredPosition.x = 0.0f;
  }
}

void ReziDozivPage::ShowNumberText(const std::string& text) {
  if (platform::Text* label = pageNumberLabel.Get()) label->SetText(text);
}

// The label is the only place the title is kept, so without it the answer is an empty string.
std::string ReziDozivPage::Title() const {
  const platform::Text* label = pageDescriptionLabel.Get();
  return label ? label->text() : std::string();
}

std::string ReziDozivPage::PageNumberText() const {
  const platform::Text* label = pageNumberLabel.Get();
  return label ? label->text() : std::string();
}

// Receives the whole list of kinds as a pack and runs TakeKind for each, so a kind added to that
// list is included without a change here.
template <class... Kinds>
struct DebugPageSnapshot {
  static void Take(const ReziDozivPage& page, DebugPageData& data) { (TakeKind<Kinds>(page, data), ...); }

  template <class Kind>
  static void TakeKind(const ReziDozivPage& page, DebugPageData& data) {
    const auto& items = page.Registered<Kind>();
    // Creates the list even when the page has no item of this kind; left absent, it would make
    // SetPageData fail on the snapshot.
    auto& records = data.RecordsOf<Kind>().emplace();
    records.reserve(items.size());
    for (const auto& ref : items) {
      if (const typename Kind::Item* item = ref.Get()) records.push_back(Kind::Snapshot(*item));
    }
  }
};

DebugPageData ReziDozivPage::GetPageData() const {
  DebugPageData data;
  DebugItemKinds::Apply<DebugPageSnapshot>::Take(*this, data);
  return data;
}

// Only cameras have values that can be refused, so a snapshot without a camera list passes.
// Nothing is changed.
platform::Result<void> ReziDozivPage::CheckPageData(const DebugPageData& data) const {
  if (!data.reziDozivCamerasData) return {};
  const auto& records = *data.reziDozivCamerasData;
  const auto& cameras = Registered<ReziDozivCameraKind>();
  // Stops at the shorter list: with 3 records and 2 cameras, records 0 and 1 are checked. The
  // surplus record is not reported here but by SetPageData.
  for (std::size_t k = 0; k < records.size() && k < cameras.size(); ++k) {
    const ReziDozivCamera* item = cameras[k].Get();
    if (!item) continue;
    if (auto checked = item->CheckOffsets(records[k].position, records[k].rotation, records[k].fov); !checked) {
      return platform::Result<void>::Fail(fmt::format("reziDozivCamerasData[{}]: {}", k, checked.error()));
    }
  }
  return {};
}

platform::Result<void> ReziDozivPage::SetPageData(const DebugPageData& data) {
  platform::Result<void> result;
  ApplyOrder::Each([&]<class Kind>(Kind) {
    result = ApplyRecords<Kind>(data, Registered<Kind>());
    // Returning false ends the walk, which also keeps the first failure from being overwritten by
    // the next kind's result.
    return result.ok();
  });
  return result;
}

void ReziDozivPage::ResetAllPageValues() {
  ApplyOrder::Each([&]<class Kind>(Kind) {
    for (const auto& ref : Registered<Kind>()) {
      if (typename Kind::Item* item = ref.Get()) Kind::Reset(*item);
    }
    // Resetting cannot fail, so the walk goes on through every kind.
    return true;
  });
}

// The quoted names are separate from the C++ members, so renaming a member leaves the name used
// from outside unchanged.
void ReziDozivPage::Describe(platform::TypeDescription<ReziDozivPage>& type) {
  type.Required("pageDescriptionLabel", &ReziDozivPage::pageDescriptionLabel)
      .Required("pageNumberLabel", &ReziDozivPage::pageNumberLabel)
      .Required("pageOptionsContainer", &ReziDozivPage::pageOptionsContainer)
      .Required("pageScrollRect", &ReziDozivPage::pageScrollRect)
      .Required("closeButton", &ReziDozivPage::closeButton)
      .Required("nextButton", &ReziDozivPage::nextButton)
      .Required("prevButton", &ReziDozivPage::prevButton)
      .Required("resetButton", &ReziDozivPage::resetButton)
      .Invokable<&ReziDozivPage::NextPage>("NextPage")
      .Invokable<&ReziDozivPage::PrevPage>("PrevPage")
      .Invokable<&ReziDozivPage::CloseDebug>("CloseDebug")
      .Invokable<&ReziDozivPage::ResetAllPageValues>("ResetAllPageValues");
}
