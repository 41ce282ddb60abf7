#pragma once
// DebugMenu: the debug menu shell: the open button, the menu panel, and the pages that the
// item factory creates. It shows one page at a time, pages forwards and backwards with
// wrap-around, remembers the page last paged to ("ReziDozivOpenPageNumber", written only by
// paging), numbers the pages, and tells the game when the menu opens and closes.
//
// Open state: the shell is the only writer of Open. It raises OnDebugMenuOpened first and sets
// Open only at the end of opening or closing, so a listener still sees the old value while the
// event runs. Neither OpenDebug nor CloseDebug checks the current state.
//
// Opening: the build gate hides the open button at start, so the menu also opens, and closes
// again when open, with F3, the backquote key (unless a text field has focus, where it types)
// or a tap of three fingers at once; scripts call
// {"invoke":"DebugMenu.OpenDebug"} and "DebugMenu.CloseDebug". Trace: debug_menu {open} as
// OnDebugMenuOpened is raised, debug_page {title, number, count} whenever a page is shown.
//
// Above everything: while the menu is open, every other root canvas of a lower sorting order
// (the HUD, popups, hints, the fade) is switched off, those that appear while it is open (a
// level loaded under it) included, so that nothing of the game's UI shows through the menu's
// gaps or above its dim; closing switches them on again, and what opened under the menu works
// from then on. The 3D scene (and its world texts) still shows where a page leaves room.
//
// Favourites: while DebugFavourites has a pinned item that exists, its "Favourites" page (a
// view page of the pinned items) is page 1 and the others follow; it goes when the last pin
// does. The page shown stays shown when it comes or goes, and when a star made it so, the
// remembered page index moves with its page, so that reopening shows the same page.
//
// Start-up: before its first frame the shell subscribes to the factory (DebugMenuFactory's
// Instance) and raises OnDebugMenuInitialized, on which the built-in pages are created; pages
// created later are appended and renumber every page.

#include <vector>

#include "debugmenu/ReziDozivPage.h"
#include "platform/animation/Animator.h"
#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Canvas.h"

class DebugItemList;

class DebugMenu : public platform::Component {
 public:
  static constexpr const char* EASY_DEBUG_PAGE_PREF_KEY = "ReziDozivOpenPageNumber";
  static constexpr const char* MENU_ANIMATOR_PARAMETER = "reziDozivMenu";

  platform::Event<bool> OnDebugMenuOpened;   // true on opening, false on closing
  platform::Event<> OnDebugMenuInitialized;  // once, when connected to the factory

  // The last menu created; null until one exists or once it is destroyed. Never cleared.
  static DebugMenu* Instance();

  bool Open() const { return open_; }
  // 0 while the menu is open, 1 otherwise.
  float DebugTime() const { return open_ ? 0.0f : 1.0f; }

  // Raise OnDebugMenuOpened(true), hide the open button, show the panel and a page, Open.
  void OpenDebug();
  // Raise OnDebugMenuOpened(false), show the open button, hide the panel, not Open.
  void CloseDebug();
  // Hide the shown page, show the next (previous) one, wrapping around; remembers its index.
  void HandleOnNextPage();
  void HandleOnPrevPage();
  // Shows the panel and the remembered page, and hides every other page: the first page when
  // none is remembered or the remembered index is not a page of this run (so that the menu
  // never opens empty, without a Close button). Sets "reziDozivMenu" on the animator.
  void OpenEasyebugHandler();
  // Hides the panel (the shown page stays active inside it).
  void CloseReziDozivDebugHandler();

  const std::vector<platform::Ref<ReziDozivPage>>& AllCurrentDebugPages() const { return allCurrentDebugPages; }
  int CurrentPageIndex() const { return currentPageIndex; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<DebugMenu>& type);

  // The search shows its results instead of the page: it hides the page shown (returning the
  // Favourites page's items), and shows the current page again once the field is cleared.
  void HideShownPage();
  void ShowCurrentPage();

 protected:
  // The open state alone, without the panel: raises OnDebugMenuOpened(isOpen) (and its trace
  // line), then sets Open. For tests of the state's readers.
  void SetOpen(bool isOpen);

 private:
  void CheckScriptingSymbols();
  void ConfigureFactory();
  void Init();
  void ClearPageListeners();
  void OnNewPageCreatedHandler(ReziDozivPage* newPage, platform::GameObject* pageContainer);
  void OnOpenDebugHandler(bool isOpen) { open_ = isOpen; }
  void RaiseOpened(bool isOpen);
  void ShowPage(int index);
  void Renumber();
  // Lists the Favourites page first while it holds an item, and takes it out when it holds
  // none; byTester: a star did it, so the remembered page index moves with its page.
  void RefreshFavourites(bool byTester);
  void OnFavouritesChanged() { RefreshFavourites(true); }
  ReziDozivPage* FavouritesPage();
  DebugItemList* FavouritesList() const;
  void Page(int step);
  bool ThreeFingerTap();
  void HideCanvasesBelow();
  void ShowHiddenCanvases();

  bool open_ = false;
  platform::Ref<platform::GameObject> reziDozivContainer;  // scene references
  platform::Ref<platform::GameObject> debugButton;
  platform::Ref<platform::Animator> anim;
  std::vector<platform::Ref<ReziDozivPage>> allCurrentDebugPages;                  // creation order
  std::vector<platform::Ref<platform::GameObject>> allCurrentDebugPagesContainer;  // same order
  int currentPageIndex = 0;
  bool tapHeld = false;                         // a three-finger tap fired and not all fingers are up yet
  platform::Ref<ReziDozivPage> favouritesPage;  // a view page, made when first needed
  platform::Ref<platform::GameObject> favouritesContainer;
  bool favouritesListed = false;                                // it is page 1 of the lists above
  std::vector<platform::Ref<platform::Canvas>> hiddenCanvases;  // switched off while open
};
