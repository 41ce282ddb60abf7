/*
 * Builds the menu's two built-in pages and ties their items to game events, the camera offsets,
 * the FPS overlay and the clipboard. Awake subscribes to the menu's initialised event, which
 * creates the pages, and Start subscribes to the factory's new-page event, which gathers pages in
 * allCurrentDebugPages. Copy and paste both walk that list, so its order decides which record
 * belongs to which page. Start has to run before the menu initialises, or the built-in pages are
 * not gathered.
 */
#include "debugmenu/DebugGeneric.h"

#include <exception>
#include <string>

#include "core/DefaultGameEventSystemManager.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/ForceReloadLevelEvent.h"
#include "debugmenu/DebugData.h"
#include "debugmenu/DebugMenuFactory.h"
#include "platform/base/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/runtime/Clipboard.h"
#include "platform/ui/Toast.h"

using platform::Bind;

namespace {
platform::Ref<DebugGeneric> instance;

void Dispatch(const auto& gameEvent) { DefaultGameEventSystemManager::DispatchOnBus(gameEvent); }
}  // namespace

DebugGeneric* DebugGeneric::Instance() { return instance.Get(); }

std::string DebugGeneric::Clipboard() { return platform::Clipboard::text(); }

void DebugGeneric::SetClipboard(const std::string& text) { platform::Clipboard::SetText(text); }

void DebugGeneric::Awake() {
  instance = this;
  if (DebugMenu* menu = debugMenu.Get()) {
    menu->OnDebugMenuInitialized.Subscribe(Bind<&DebugGeneric::OnDebugMenuInitializedHandler>(this));
  }
}

void DebugGeneric::Start() {
  if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
    factory->OnNewPageCreated.Subscribe(Bind<&DebugGeneric::OnNewPageCreatedHandler>(this));
    // Remembers that a factory was found, so OnDestroy unsubscribes only what was really
    // subscribed.
    subscribedToFactory = true;
  }
}

void DebugGeneric::OnDestroy() {
  if (DebugMenuFactory* factory = DebugMenuFactory::Instance(); factory && subscribedToFactory) {
    factory->OnNewPageCreated.Unsubscribe(Bind<&DebugGeneric::OnNewPageCreatedHandler>(this));
  }
  if (DebugMenu* menu = debugMenu.Get()) {
    menu->OnDebugMenuInitialized.Unsubscribe(Bind<&DebugGeneric::OnDebugMenuInitializedHandler>(this));
  }
}

void DebugGeneric::OnNewPageCreatedHandler(ReziDozivPage* newPage, platform::GameObject*) {
  // Pages are appended and not removed here; a destroyed page leaves a null reference that copy
  // and paste step over.
  allCurrentDebugPages.emplace_back(newPage);
}

void DebugGeneric::OnDebugMenuInitializedHandler() {
  // The order of these two calls is part of the document format: swapping them would send the
  // records of an already copied document to the wrong pages.
  CreateDefaultCameraDebugPage();
  CreateDefaultGenericDebugPage();
}

void DebugGeneric::CreateDefaultCameraDebugPage() {
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  if (!factory) return;
  cameraDebugSettings = factory->CreateDebugCategory(CAMERA_DEBUG_CATEGORY_NAME, false);
  if (ReziDozivPage* page = cameraDebugSettings.Get()) {
    // The camera item reports through these three setters, which is how its values become the
    // published offsets.
    factory->CreateCameraDebug(page, MAIN_CAMERA_DESCRIPTION, Bind<&DebugGeneric::SetMainCameraOffsetPosition>(this),
                               Bind<&DebugGeneric::SetMainCameraOffsetRotation>(this),
                               Bind<&DebugGeneric::SetMainCameraOffsetFOV>(this), true);
  }
}

void DebugGeneric::CreateDefaultGenericDebugPage() {
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  if (!factory) return;
  genericDebugSettings = factory->CreateDebugCategory(GENERIC_DEBUG_CATEGORY_NAME, true);
  ReziDozivPage* page = genericDebugSettings.Get();
  if (!page) return;
  factory->CreateDebugButton(page, "Reload Current Scene", Bind<&DebugGeneric::ReloadSceneHandler>(this));
  factory->CreateDebugButton(page, "Reset Player Prefs", Bind<&DebugGeneric::ResetPrefsHandler>(this));
  factory->CreateDebugButton(page, "Copy Settings", Bind<&DebugGeneric::CopyData>(this));
  factory->CreateDebugButton(page, "Paste Settings", Bind<&DebugGeneric::PasteData>(this));
  factory->CreateDebugButton(page, "Load Prev Level", Bind<&DebugGeneric::LoadPrevLevel>(this));
  factory->CreateDebugButton(page, "Load Next Level", Bind<&DebugGeneric::LoadNextLevel>(this));
  factory->CreateSwitchDebug(page, FPS_SWITCH_DESCRIPTION, Bind<&DebugGeneric::ToggleFPSCounter>(this), "", nullptr,
                             false);
}

void DebugGeneric::SetMainCameraOffsetPosition(platform::Vector3 value) {
  // Stored before the event is raised, so a listener that reads the property sees the new value,
  // and one that subscribes later, as DebugCamera does in Start, can still fetch it.
  mainCameraOffsetPosition_ = value;
  OnMainPositionChanged.Raise(value);
}

void DebugGeneric::SetMainCameraOffsetRotation(platform::Vector3 value) {
  mainCameraOffsetRotation_ = value;
  OnMainRotationChanged.Raise(value);
}

void DebugGeneric::SetMainCameraOffsetFOV(float value) {
  mainCameraOffsetFOV_ = value;
  OnMainFOVChanged.Raise(value);
}

void DebugGeneric::ResetPrefsHandler() {
  // This empties the whole store, not just the menu's values. The stored favourites go too, but
  // DebugFavourites keeps its list in memory and writes it back at the next pin or unpin.
  platform::Settings::DeleteAll();
  platform::Toast::Show(RESET_TOAST);
}

void DebugGeneric::ReloadSceneHandler() { Dispatch(ForceReloadLevelEvent{}); }

void DebugGeneric::LoadPrevLevel() {
  // The level shift is dispatched ahead of the reload, so that the reload comes after the level
  // was changed.
  Dispatch(ForceOverrideUserLevelEvent(-1));
  Dispatch(ForceReloadLevelEvent{});
}

void DebugGeneric::LoadNextLevel() {
  Dispatch(ForceOverrideUserLevelEvent(+1));
  Dispatch(ForceReloadLevelEvent{});
}

void DebugGeneric::ToggleFPSCounter(bool t) {
  if (platform::GameObject* container = fpsGraphContainer.Get()) container->SetActive(t);
}

void DebugGeneric::CopyData() {
  DebugData data;
  for (const auto& ref : allCurrentDebugPages) {
    // A destroyed page gets no record, so the document holds one record per live page, without
    // gaps.
    if (const ReziDozivPage* page = ref.Get()) data.pagesData.push_back(page->GetPageData());
  }
  SetClipboard(platform::Json::Write(data));
  platform::Toast::Show(COPY_TOAST);
}

void DebugGeneric::PasteData() {
  platform::Result<void> applied;
  // An exception is turned into a failed result, so it is logged and shown in the same way as a
  // document that is refused.
  try {
    applied = ApplyDocument(Clipboard());
  } catch (const std::exception& e) {  // out of memory, or a store that fails
    applied = platform::Result<void>::Fail(e.what());
  }
  if (!applied) {
    // The log's error line and the toast carry the fixed text; the actual cause goes to the info
    // line.
    platform::Log::Error("{}", PASTE_ERROR);
    platform::Log::Info("paste stopped: {}", applied.error());
    platform::Toast::Show(PASTE_ERROR);
  } else {
    platform::Toast::Show(PASTE_TOAST);
  }
}

// Works in two passes over the live pages: the first only checks the records, the second applies
// them. A value refused by the check therefore leaves all pages untouched, while a failure in the
// second pass keeps what earlier pages took.
platform::Result<void> DebugGeneric::ApplyDocument(const std::string& text) {
  using R = platform::Result<void>;
  auto document = platform::Json::Read<DebugData>(text);
  if (!document) return R::Fail(document);
  const std::vector<DebugPageData>& records = document.value().pagesData;
  // Values that no item can take refuse the whole paste before anything is applied.
  std::size_t checked = 0;
  for (const auto& ref : allCurrentDebugPages) {
    const ReziDozivPage* page = ref.Get();
    if (!page) continue;
    // Too few records only end the check; the second pass reports them. With three pages and two
    // records, both records are checked, pages 1 and 2 are applied, and page 3 then fails.
    if (checked >= records.size()) break;
    if (auto accepted = page->CheckPageData(records[checked]); !accepted) {
      // Messages count pages from 1 and skip destroyed ones, so the number is the record's
      // position in the document.
      return R::Fail("page " + std::to_string(checked + 1) + ": " + accepted.error());
    }
    ++checked;
  }
  std::size_t k = 0;
  for (const auto& ref : allCurrentDebugPages) {
    ReziDozivPage* page = ref.Get();
    if (!page) continue;  // copy leaves destroyed pages out too
    if (k >= records.size()) {
      return R::Fail("the document has " + std::to_string(records.size()) + " page records, fewer than the pages");
    }
    if (auto applied = page->SetPageData(records[k]); !applied) {
      return R::Fail("page " + std::to_string(k + 1) + ": " + applied.error());
    }
    // Advances for live pages only: with the second of three pages destroyed, record 0 goes to the
    // first page and record 1 to the third.
    ++k;
  }
  return {};
}

void DebugGeneric::Describe(platform::TypeDescription<DebugGeneric>& type) {
  type.Required("debugMenu", &DebugGeneric::debugMenu)
      .Required("fpsGraphContainer", &DebugGeneric::fpsGraphContainer)
      .Invokable<&DebugGeneric::CopyData>("CopyData")
      .Invokable<&DebugGeneric::PasteData>("PasteData")
      .Invokable<&DebugGeneric::ReloadSceneHandler>("ReloadSceneHandler")
      .Invokable<&DebugGeneric::ResetPrefsHandler>("ResetPrefsHandler");
}
