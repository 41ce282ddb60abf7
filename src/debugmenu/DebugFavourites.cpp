/*
 * Keeps the list of pinned items and finds the live items that the pins name. Awake loads the list
 * from the settings store; Toggle changes it, saves it, refreshes the stars and then raises the
 * event. Pins hold names rather than references, so each lookup goes through the pages that the
 * menu has now.
 */
#include "debugmenu/DebugFavourites.h"

#include <algorithm>

#include "debugmenu/DebugItemTools.h"
#include "debugmenu/DebugMenu.h"
#include "platform/base/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"

namespace {
platform::Ref<DebugFavourites> instance;

bool Same(const DebugFavourites::Pin& pin, const DebugItemTools& item) {
  return pin.item == item.Label() && pin.page == item.PageTitle();
}
}  // namespace

DebugFavourites* DebugFavourites::Instance() { return instance.Get(); }

void DebugFavourites::Awake() {
  instance = this;
  Load();
}

void DebugFavourites::Load() {
  // Cleared first, so both early returns leave no pins.
  pins_ = {};
  if (!platform::Settings::HasKey(PREF_KEY)) return;
  auto read = platform::Json::Read<Pins>(platform::Settings::GetString(PREF_KEY));
  if (!read) {
    platform::Log::Warning("Debug menu: the stored favourites ({}) do not read ({}); none are pinned", PREF_KEY,
                           read.error());
    return;
  }
  pins_ = std::move(read.value());
}

void DebugFavourites::Save() const { platform::Settings::SetString(PREF_KEY, platform::Json::Write(pins_)); }

bool DebugFavourites::IsPinned(const DebugItemTools& item) const {
  return std::any_of(pins_.pins.begin(), pins_.pins.end(), [&](const Pin& pin) { return Same(pin, item); });
}

void DebugFavourites::Toggle(DebugItemTools& item) {
  // Read before the list changes, since the stars below need the opposite of the old state.
  const bool pinned = IsPinned(item);
  if (pinned) {
    std::erase_if(pins_.pins, [&](const Pin& pin) { return Same(pin, item); });
  } else {
    pins_.pins.push_back({item.PageTitle(), item.Label()});
  }
  Save();
  // Items that share page title and label share one pin, so their stars change together.
  for (DebugItemTools* other : AllItems()) {
    if (other->Label() == item.Label() && other->PageTitle() == item.PageTitle()) other->ShowPinned(!pinned);
  }
  OnFavouritesChanged.Raise();
}

std::vector<DebugItemTools*> DebugFavourites::AllItems() {
  std::vector<DebugItemTools*> items;
  const DebugMenu* menu = DebugMenu::Instance();
  if (!menu) return items;
  for (const auto& ref : menu->AllCurrentDebugPages()) {
    const ReziDozivPage* page = ref.Get();
    // Destroyed pages read null and are passed over like views.
    if (!page || page->IsView()) continue;
    for (const auto& item : page->Items()) {
      if (DebugItemTools* tools = item.Get()) items.push_back(tools);
    }
  }
  return items;
}

std::vector<DebugItemTools*> DebugFavourites::PinnedItems() const {
  std::vector<DebugItemTools*> pinned;
  if (pins_.pins.empty()) return pinned;
  const std::vector<DebugItemTools*> all = AllItems();
  // Pins form the outer loop to give pin order: pins A, B over items B, A, A yield A, A, B. A pin
  // without a live item adds nothing but stays stored.
  for (const Pin& pin : pins_.pins) {
    for (DebugItemTools* item : all) {
      if (Same(pin, *item)) pinned.push_back(item);
    }
  }
  return pinned;
}
