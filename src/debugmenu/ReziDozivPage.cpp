#include "debugmenu/ReziDozivPage.h"

#include <fmt/format.h>

#include "debugmenu/DebugItemReset.h"

namespace {

// Each registered item's record, through the item's own snapshot operation.
template <class Record, class Item, class Snapshot>
std::vector<Record> Records(const std::vector<platform::Ref<Item>>& items, Snapshot snapshot) {
  std::vector<Record> records;
  records.reserve(items.size());
  for (const auto& ref : items) {
    if (const Item* item = ref.Get()) records.push_back(snapshot(*item));
  }
  return records;
}

// Applies record k to item k; an absent list, or a record without an item, ends it.
template <class Record, class Item, class Apply>
platform::Result<void> ApplyRecords(const char* list, const std::optional<std::vector<Record>>& records,
                                    const std::vector<platform::Ref<Item>>& items, Apply apply) {
  using R = platform::Result<void>;
  if (!records) return R::Fail(fmt::format("the page record has no {} list", list));
  for (std::size_t k = 0; k < records->size(); ++k) {
    if (k >= items.size()) {
      return R::Fail(fmt::format("{}[{}] has no item: the page has {} of that kind", list, k, items.size()));
    }
    if (Item* item = items[k].Get()) apply(*item, (*records)[k]);
  }
  return {};
}

// Runs the steps in order until one fails; that failure, or success.
template <class... Steps>
platform::Result<void> FirstFailure(Steps&&... steps) {
  platform::Result<void> result;
  (void)((result = steps()) && ...);
  return result;
}

template <class Item, class Reset>
void ResetAll(const std::vector<platform::Ref<Item>>& items, Reset reset) {
  for (const auto& ref : items) {
    if (Item* item = ref.Get()) reset(*item);
  }
}

}  // namespace

void ReziDozivPage::Awake() {
  if (platform::Button* button = closeButton.Get()) button->onClick.Subscribe(platform::Bind<&ReziDozivPage::CloseDebug>(this));
  if (platform::Button* button = nextButton.Get()) button->onClick.Subscribe(platform::Bind<&ReziDozivPage::NextPage>(this));
  if (platform::Button* button = prevButton.Get()) button->onClick.Subscribe(platform::Bind<&ReziDozivPage::PrevPage>(this));
  if (platform::Button* button = resetButton.Get()) {
    button->onClick.Subscribe(platform::Bind<&ReziDozivPage::ResetAllPageValues>(this));
  }
}

void ReziDozivPage::Init(const std::string& pageDescription, bool useScroll) {
  if (platform::Text* label = pageDescriptionLabel.Get()) label->SetText(pageDescription);
  if (platform::ScrollRect* scroll = pageScrollRect.Get()) scroll->vertical = useScroll;
}

void ReziDozivPage::UpdatePagesCount(int pagesCount) {
  if (platform::Text* label = pageNumberLabel.Get()) label->SetText(fmt::format("{}/{}", pageIndex, pagesCount));
}

void ReziDozivPage::MakeView(bool pages) {
  isView = true;
  if (platform::Button* button = resetButton.Get()) button->gameObject()->SetActive(false);
  if (pages) return;
  if (platform::Button* button = prevButton.Get()) button->gameObject()->SetActive(false);
  if (platform::Button* button = nextButton.Get()) button->gameObject()->SetActive(false);
}

void ReziDozivPage::ShowNumberText(const std::string& text) {
  if (platform::Text* label = pageNumberLabel.Get()) label->SetText(text);
}

std::string ReziDozivPage::Title() const {
  const platform::Text* label = pageDescriptionLabel.Get();
  return label ? label->text() : std::string();
}

std::string ReziDozivPage::PageNumberText() const {
  const platform::Text* label = pageNumberLabel.Get();
  return label ? label->text() : std::string();
}

DebugPageData ReziDozivPage::GetPageData() const {
  DebugPageData data;
  data.debugBoolData = Records<DebugBoolData>(allSwitches, [](const DebugToggle& i) { return i.GetDebugBoolData(); });
  data.debugColorData = Records<DebugColorData>(allColors, [](const DebugColor& i) { return i.GetDebugColorData(); });
  data.debugInputData = Records<DebugInputData>(allInputs, [](const DebugFloat& i) { return i.GetDebugFloatData(); });
  data.debugIntInputData = Records<DebugInputIntData>(allIntInputs, [](const DebugInt& i) { return i.GetDebugIntData(); });
  data.debugLabelInputData = Records<DebugLabelData>(allLabels, [](const DebugLabel& i) { return i.GetDebugLabelData(); });
  data.debugToggleGroupData =
      Records<DebugToggleGroupData>(allToggleGroups, [](const DebugToggleGroup& i) { return i.GetDebugGroupData(); });
  data.reziDozivCamerasData =
      Records<EasyCameraDebugData>(allDebugCameras, [](const ReziDozivCamera& i) { return i.GetCameraDebugData(); });
  return data;
}

platform::Result<void> ReziDozivPage::CheckPageData(const DebugPageData& data) const {
  if (!data.reziDozivCamerasData) return {};
  const auto& records = *data.reziDozivCamerasData;
  for (std::size_t k = 0; k < records.size() && k < allDebugCameras.size(); ++k) {
    const ReziDozivCamera* item = allDebugCameras[k].Get();
    if (!item) continue;
    if (auto checked = item->CheckOffsets(records[k].position, records[k].rotation, records[k].fov); !checked) {
      return platform::Result<void>::Fail(fmt::format("reziDozivCamerasData[{}]: {}", k, checked.error()));
    }
  }
  return {};
}

platform::Result<void> ReziDozivPage::SetPageData(const DebugPageData& data) {
  return FirstFailure(
      [&] {
        return ApplyRecords("debugToggleGroupData", data.debugToggleGroupData, allToggleGroups,
                            [](DebugToggleGroup& i, const DebugToggleGroupData& r) { i.UpdateValue(r.data); });
      },
      [&] {
        return ApplyRecords("debugColorData", data.debugColorData, allColors,
                            [](DebugColor& i, const DebugColorData& r) { i.UpdateValue(r.data); });
      },
      [&] {
        return ApplyRecords("debugInputData", data.debugInputData, allInputs,
                            [](DebugFloat& i, const DebugInputData& r) { i.UpdateValue(r.data, true); });
      },
      [&] {
        return ApplyRecords("debugIntInputData", data.debugIntInputData, allIntInputs,
                            [](DebugInt& i, const DebugInputIntData& r) { i.UpdateValue(r.data, true); });
      },
      [&] {
        return ApplyRecords("debugLabelInputData", data.debugLabelInputData, allLabels,
                            [](DebugLabel& i, const DebugLabelData& r) { i.UpdateValue(r.data); });
      },
      [&] {
        return ApplyRecords("debugBoolData", data.debugBoolData, allSwitches,
                            [](DebugToggle& i, const DebugBoolData& r) { i.UpdateValue(r.data, true); });
      },
      [&] {
        return ApplyRecords(
            "reziDozivCamerasData", data.reziDozivCamerasData, allDebugCameras,
            [](ReziDozivCamera& i, const EasyCameraDebugData& r) { i.UpdateValue(r.position, r.rotation, r.fov); });
      });
}

void ReziDozivPage::ResetAllPageValues() {
  const auto reset = [](auto& item) { ResetItemToDefault(item); };
  ResetAll(allToggleGroups, reset);
  ResetAll(allColors, reset);
  ResetAll(allInputs, reset);
  ResetAll(allIntInputs, reset);
  ResetAll(allLabels, reset);
  ResetAll(allSwitches, reset);
  ResetAll(allDebugCameras, reset);
}

void ReziDozivPage::Describe(platform::TypeDescription<ReziDozivPage>& type) {
  type.Field("pageDescriptionLabel", &ReziDozivPage::pageDescriptionLabel)
      .Field("pageNumberLabel", &ReziDozivPage::pageNumberLabel)
      .Field("pageOptionsContainer", &ReziDozivPage::pageOptionsContainer)
      .Field("pageScrollRect", &ReziDozivPage::pageScrollRect)
      .Field("closeButton", &ReziDozivPage::closeButton)
      .Field("nextButton", &ReziDozivPage::nextButton)
      .Field("prevButton", &ReziDozivPage::prevButton)
      .Field("resetButton", &ReziDozivPage::resetButton)
      .Invokable<&ReziDozivPage::NextPage>("NextPage")
      .Invokable<&ReziDozivPage::PrevPage>("PrevPage")
      .Invokable<&ReziDozivPage::CloseDebug>("CloseDebug")
      .Invokable<&ReziDozivPage::ResetAllPageValues>("ResetAllPageValues");
}
