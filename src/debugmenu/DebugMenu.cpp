/*
 * Runs the debug menu: opens and closes its panel, turns pages and keeps one of them visible.
 * Pages arrive through the factory's event and land in two parallel vectors, page and container,
 * that share one index, currentPageIndex. Code that changes these vectors first drops the page
 * subscriptions, then edits both, then renumbers, which subscribes again. Update toggles the menu
 * from keys or touch, while LateUpdate keeps lower canvases hidden and the Favourites page in step
 * with the pins. Turning a page writes the index to Settings, and opening reads it back from
 * there.
 */
#include "debugmenu/DebugMenu.h"

#include <algorithm>

#include "debugmenu/DebugFavourites.h"
#include "debugmenu/DebugItemList.h"
#include "debugmenu/DebugMenuFactory.h"
#include "debugmenu/DebugMenuSearch.h"
#include "platform/data/Settings.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

using platform::Settings;

namespace {
platform::Ref<DebugMenu> instance;
constexpr int THREE_FINGERS = 3;
}  // namespace

DebugMenu* DebugMenu::Instance() { return instance.Get(); }

void DebugMenu::Awake() {
  CheckScriptingSymbols();
  instance = this;
  // The click is wired although the button was just hidden: CloseDebug activates the button, and
  // from then on a click opens the menu.
  if (platform::GameObject* button = debugButton.Get()) {
    if (auto* control = button->GetComponent<platform::Button>()) {
      control->onClick.Subscribe(platform::Bind<&DebugMenu::OpenDebug>(this));
    }
  }
}

void DebugMenu::CheckScriptingSymbols() {
  if (platform::GameObject* button = debugButton.Get()) button->SetActive(false);
}

// DebugMenuFactory sets its Instance in its own Awake, which has to have run by now: with no
// factory the subscription is skipped and new pages never reach the lists.
void DebugMenu::Start() {
  if (DebugFavourites* favourites = DebugFavourites::Instance()) {
    favourites->OnFavouritesChanged.Subscribe(platform::Bind<&DebugMenu::OnFavouritesChanged>(this));
  }
  Init();
}

void DebugMenu::Init() {
  // Subscribe before raising: listeners create their pages inside the event, and the factory
  // announces each page once, so a later subscription would miss them.
  ConfigureFactory();
  OnDebugMenuInitialized.Raise();
}

void DebugMenu::ConfigureFactory() {
  if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
    factory->OnNewPageCreated.Subscribe(platform::Bind<&DebugMenu::OnNewPageCreatedHandler>(this));
  }
}

void DebugMenu::OnDestroy() {
  if (DebugFavourites* favourites = DebugFavourites::Instance()) {
    favourites->OnFavouritesChanged.Unsubscribe(platform::Bind<&DebugMenu::OnFavouritesChanged>(this));
  }
  // Comes first among the remaining steps so that destroying an open menu does not leave the
  // game's canvases switched off.
  ShowHiddenCanvases();
  ClearPageListeners();
  if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
    factory->OnNewPageCreated.Unsubscribe(platform::Bind<&DebugMenu::OnNewPageCreatedHandler>(this));
  }
}

// Walks only the pages now in the list, so it has to run before a page is taken out; a page
// removed earlier would keep its subscriptions to this menu.
void DebugMenu::ClearPageListeners() {
  for (const auto& ref : allCurrentDebugPages) {
    if (ReziDozivPage* page = ref.Get()) {
      page->OnNextPageRequested.Unsubscribe(platform::Bind<&DebugMenu::HandleOnNextPage>(this));
      page->OnPrevPageRequested.Unsubscribe(platform::Bind<&DebugMenu::HandleOnPrevPage>(this));
      page->OnCloseDebugRequested.Unsubscribe(platform::Bind<&DebugMenu::CloseDebug>(this));
    }
  }
}

void DebugMenu::OnNewPageCreatedHandler(ReziDozivPage* newPage, platform::GameObject* pageContainer) {
  // Renumber subscribes to every listed page, so the old subscriptions go first; otherwise one tap
  // on Next would be handled once per page added since.
  ClearPageListeners();
  allCurrentDebugPagesContainer.emplace_back(pageContainer);
  allCurrentDebugPages.emplace_back(newPage);
  Renumber();
}

// Gives the pages their 1-based numbers and subscribes to their buttons. Call it only after
// ClearPageListeners. A destroyed page is skipped but still counted: with the second of three
// gone, the others read 1 and 3 of 3.
void DebugMenu::Renumber() {
  const int count = static_cast<int>(allCurrentDebugPages.size());
  for (int k = 0; k < count; ++k) {
    ReziDozivPage* page = allCurrentDebugPages[static_cast<std::size_t>(k)].Get();
    if (!page) continue;
    page->UpdatePageIndex(k + 1);
    page->UpdatePagesCount(count);
    page->OnNextPageRequested.Subscribe(platform::Bind<&DebugMenu::HandleOnNextPage>(this));
    page->OnPrevPageRequested.Subscribe(platform::Bind<&DebugMenu::HandleOnPrevPage>(this));
    page->OnCloseDebugRequested.Subscribe(platform::Bind<&DebugMenu::CloseDebug>(this));
  }
}

ReziDozivPage* DebugMenu::FavouritesPage() {
  // Built on first need and then kept, even while it is out of the lists, so that later pins reuse
  // the same page and container.
  if (!favouritesPage) {
    if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
      platform::GameObject* container = nullptr;
      favouritesPage = factory->CreateViewPage(DebugFavourites::PAGE_TITLE, true, container);
      favouritesContainer = container;
    }
  }
  return favouritesPage.Get();
}

DebugItemList* DebugMenu::FavouritesList() const {
  const ReziDozivPage* page = favouritesPage.Get();
  return page ? page->GetComponent<DebugItemList>() : nullptr;
}

// Compares whether there should be a Favourites page (wanted) with whether one is listed
// (favouritesListed) and acts only on a difference, so the call from LateUpdate usually ends
// early. On a difference it edits both vectors, moves the indexes by one and shows the page again
// if the menu is open and no search is showing.
void DebugMenu::RefreshFavourites(bool byTester) {
  const DebugFavourites* favourites = DebugFavourites::Instance();
  const bool wanted = favourites && !favourites->PinnedItems().empty();
  const bool searching = DebugMenuSearch::Instance() && DebugMenuSearch::Instance()->Showing();
  if (wanted == favouritesListed) {
    // A star tapped on the Favourites page itself: show what is pinned now.
    if (byTester && wanted && open_ && !searching && currentPageIndex == 0) ShowPage(0);
    return;
  }
  ReziDozivPage* page = wanted ? FavouritesPage() : favouritesPage.Get();
  // If the page could not be made, favouritesListed stays false and the next call tries again.
  if (!page) return;
  ClearPageListeners();
  // The page shown stays shown, and the remembered page stays the page it was, when the
  // Favourites page comes or goes in front of them.
  const int shift = wanted ? 1 : -1;
  if (wanted) {
    allCurrentDebugPages.insert(allCurrentDebugPages.begin(), platform::Ref<ReziDozivPage>(page));
    allCurrentDebugPagesContainer.insert(allCurrentDebugPagesContainer.begin(), favouritesContainer);
  } else {
    if (DebugItemList* list = FavouritesList()) list->ReturnAll();
    // ShowPage only reaches containers in the vector, so this one has to be hidden before it is
    // erased.
    if (platform::GameObject* container = favouritesContainer.Get()) container->SetActive(false);
    allCurrentDebugPages.erase(allCurrentDebugPages.begin());
    allCurrentDebugPagesContainer.erase(allCurrentDebugPagesContainer.begin());
  }
  favouritesListed = wanted;
  Renumber();
  // With page index 2 showing, a new Favourites page moves it to 3 and its removal moves it back
  // to 2. If Favourites itself was showing, 0 - 1 is raised to 0, the page that now comes first.
  currentPageIndex = std::max(0, currentPageIndex + shift);
  // Without a stored index there is nothing to move, and writing one would make a page remembered
  // that nobody paged to.
  if (byTester && Settings::HasKey(EASY_DEBUG_PAGE_PREF_KEY)) {
    Settings::SetInt(EASY_DEBUG_PAGE_PREF_KEY, std::max(0, Settings::GetInt(EASY_DEBUG_PAGE_PREF_KEY) + shift));
  }
  if (open_ && !searching && !allCurrentDebugPages.empty()) {
    // The upper limit matters when Favourites is the first page of an empty list: the index was
    // moved from 0 to 1, but the only page is 0.
    ShowPage(std::min(currentPageIndex, static_cast<int>(allCurrentDebugPages.size()) - 1));
  }
}

// Leaves currentPageIndex alone, which is what lets ShowCurrentPage bring the same page back.
void DebugMenu::HideShownPage() {
  for (const auto& ref : allCurrentDebugPagesContainer) {
    if (platform::GameObject* container = ref.Get()) container->SetActive(false);
  }
  if (DebugItemList* list = FavouritesList()) list->ReturnAll();
}

void DebugMenu::ShowCurrentPage() {
  const int count = static_cast<int>(allCurrentDebugPages.size());
  // ShowPage does not check its index, so the range is checked here; with no pages nothing
  // happens.
  if (currentPageIndex >= 0 && currentPageIndex < count) ShowPage(currentPageIndex);
}

void DebugMenu::RaiseOpened(bool isOpen) {
  platform::TraceEvent("debug_menu").Bool("open", isOpen);
  OnDebugMenuOpened.Raise(isOpen);
}

void DebugMenu::SetOpen(bool isOpen) {
  RaiseOpened(isOpen);
  OnOpenDebugHandler(isOpen);
}

void DebugMenu::OpenDebug() {
  RaiseOpened(true);
  if (platform::GameObject* button = debugButton.Get()) button->SetActive(false);
  // Runs before the page is chosen, because the remembered index is checked against the final page
  // count. Open is still false here, so this only updates the lists and shows nothing.
  RefreshFavourites(false);
  OpenEasyebugHandler();
  OnOpenDebugHandler(true);
  HideCanvasesBelow();
}

void DebugMenu::CloseDebug() {
  RaiseOpened(false);
  if (platform::GameObject* button = debugButton.Get()) button->SetActive(true);
  if (DebugItemList* list = FavouritesList()) list->ReturnAll();  // items are home while closed
  CloseReziDozivDebugHandler();
  OnOpenDebugHandler(false);
  ShowHiddenCanvases();
}

void DebugMenu::HideCanvasesBelow() {
  const platform::Canvas* own = GetComponent<platform::Canvas>();
  if (!own) return;
  platform::ForEachGameObject([&](platform::GameObject& o) {
    auto* canvas = o.GetComponent<platform::Canvas>();
    // Canvases already off are not recorded, so closing does not switch on something the game had
    // hidden itself. It also keeps the repeated calls from LateUpdate from listing a canvas again.
    // An equal sorting order is left alone.
    if (!canvas || canvas == own || !canvas->enabled() || canvas->sortingOrder >= own->sortingOrder) return;
    if (o.parent() && o.parent()->GetComponentInParent<platform::Canvas>()) return;  // drawn with its root
    canvas->SetEnabled(false);
    hiddenCanvases.emplace_back(canvas);
  });
}

void DebugMenu::ShowHiddenCanvases() {
  for (const auto& ref : hiddenCanvases) {
    // A canvas destroyed while the menu was open, such as one from an unloaded level, gives null
    // and is skipped.
    if (platform::Canvas* canvas = ref.Get()) canvas->SetEnabled(true);
  }
  hiddenCanvases.clear();
}

// After every Update, so that a canvas loaded under the open menu is never drawn.
void DebugMenu::LateUpdate() {
  if (!open_) return;
  HideCanvasesBelow();
  RefreshFavourites(false);  // a pinned item made while the menu is open
}

void DebugMenu::OpenEasyebugHandler() {
  if (platform::GameObject* panel = reziDozivContainer.Get()) panel->SetActive(true);
  const int count = static_cast<int>(allCurrentDebugPages.size());
  if (count > 0) {
    // The remembered page; the first one when none is remembered or the remembered index is
    // not a page of this run (negative, or stored when there were more pages).
    int index = 0;
    if (Settings::HasKey(EASY_DEBUG_PAGE_PREF_KEY)) {
      const int stored = Settings::GetInt(EASY_DEBUG_PAGE_PREF_KEY);
      if (stored >= 0 && stored < count) index = stored;
    }
    ShowPage(index);
  }
  if (platform::Animator* animator = anim.Get()) animator->SetBool(MENU_ANIMATOR_PARAMETER, true);
}

// The index must be valid for both vectors. Besides switching the containers it fills the
// Favourites list when that page shows, and on any other page gives the borrowed items back.
void DebugMenu::ShowPage(int index) {
  currentPageIndex = index;
  // Exactly one page shows, whatever was left active before (a page shown before the store
  // was emptied, or one shown by other code).
  for (std::size_t k = 0; k < allCurrentDebugPagesContainer.size(); ++k) {
    if (platform::GameObject* container = allCurrentDebugPagesContainer[k].Get()) {
      container->SetActive(k == static_cast<std::size_t>(index));
    }
  }
  if (DebugItemList* list = FavouritesList()) {
    if (favouritesListed && index == 0) {
      list->Show(DebugFavourites::Instance()->PinnedItems());
    } else {
      list->ReturnAll();
    }
  }
  // The title and numbers are gathered only when a trace is wanted. If the page object is gone,
  // the number falls back to index + 1.
  if (platform::TraceEvent::Wanted()) {
    const ReziDozivPage* page = allCurrentDebugPages[static_cast<std::size_t>(index)].Get();
    platform::TraceEvent("debug_page")
        .String("title", page ? page->Title() : std::string())
        .Int("number", page ? page->PageIndex() : index + 1)
        .Int("count", static_cast<long long>(allCurrentDebugPages.size()));
  }
}

void DebugMenu::CloseReziDozivDebugHandler() {
  if (platform::GameObject* panel = reziDozivContainer.Get()) panel->SetActive(false);
}

void DebugMenu::Page(int step) {
  // May insert or remove page 1 and move currentPageIndex, so it has to come before the count is
  // read.
  RefreshFavourites(false);
  const int count = static_cast<int>(allCurrentDebugPagesContainer.size());
  if (count == 0) return;
  if (currentPageIndex >= 0 && currentPageIndex < count) {
    if (platform::GameObject* shown = allCurrentDebugPagesContainer[static_cast<std::size_t>(currentPageIndex)].Get()) {
      shown->SetActive(false);
    }
  }
  // Adding count keeps the remainder from being negative. With 4 pages, Prev from 0 gives (-1 + 4)
  // % 4 = 3, and Next from 3 gives (0 + 4) % 4 = 0.
  currentPageIndex = ((currentPageIndex + step) % count + count) % count;
  // Must be stored before the next call, which takes the page from Settings and not from
  // currentPageIndex.
  Settings::SetInt(EASY_DEBUG_PAGE_PREF_KEY, currentPageIndex);
  OpenEasyebugHandler();
}

void DebugMenu::HandleOnNextPage() { Page(+1); }

void DebugMenu::HandleOnPrevPage() { Page(-1); }

// Fires in the frame where a finger goes down while at least three are touching, then stays quiet
// until all are lifted. Lifting one finger and tapping it again while two rest does not toggle the
// menu a second time.
bool DebugMenu::ThreeFingerTap() {
  if (platform::Input::touchCount() == 0) tapHeld = false;
  if (tapHeld || platform::Input::touchCount() < THREE_FINGERS) return false;
  for (const platform::PointerEvent& e : platform::Input::pointerEvents()) {
    if (e.phase == platform::PointerPhase::Down) {
      tapHeld = true;
      return true;
    }
  }
  return false;
}

void DebugMenu::Update() {
  // The backquote is a character too: while a text field has focus it types, not toggles.
  const bool key = platform::Input::GetKeyDown(platform::KeyCode::F3) ||
                   (platform::Input::GetKeyDown(platform::KeyCode::BackQuote) && !platform::InputField::focused());
  // ThreeFingerTap stands first so that it runs in every frame, even when a key was pressed; it
  // has to see the frame without touches to release tapHeld.
  if (ThreeFingerTap() || key) {
    if (open_) {
      CloseDebug();
    } else {
      OpenDebug();
    }
  }
}

void DebugMenu::Describe(platform::TypeDescription<DebugMenu>& type) {
  type.Required("reziDozivContainer", &DebugMenu::reziDozivContainer)
      .Required("debugButton", &DebugMenu::debugButton)
      .Required("anim", &DebugMenu::anim)
      .Invokable<&DebugMenu::OpenDebug>("OpenDebug")
      .Invokable<&DebugMenu::CloseDebug>("CloseDebug");
}
