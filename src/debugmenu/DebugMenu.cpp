#include "debugmenu/DebugMenu.h"

#include "debugmenu/DebugMenuFactory.h"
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
  if (platform::GameObject* button = debugButton.Get()) {
    if (auto* control = button->GetComponent<platform::Button>()) {
      control->onClick.Subscribe(platform::Bind<&DebugMenu::OpenDebug>(this));
    }
  }
}

void DebugMenu::CheckScriptingSymbols() {
  if (platform::GameObject* button = debugButton.Get()) button->SetActive(false);
}

void DebugMenu::Start() { Init(); }

void DebugMenu::Init() {
  ConfigureFactory();
  OnDebugMenuInitialized.Raise();
}

void DebugMenu::ConfigureFactory() {
  if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
    factory->OnNewPageCreated.Subscribe(platform::Bind<&DebugMenu::OnNewPageCreatedHandler>(this));
  }
}

void DebugMenu::OnDestroy() {
  ShowHiddenCanvases();
  ClearPageListeners();
  if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
    factory->OnNewPageCreated.Unsubscribe(platform::Bind<&DebugMenu::OnNewPageCreatedHandler>(this));
  }
}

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
  ClearPageListeners();
  allCurrentDebugPagesContainer.emplace_back(pageContainer);
  allCurrentDebugPages.emplace_back(newPage);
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
  OpenEasyebugHandler();
  OnOpenDebugHandler(true);
  HideCanvasesBelow();
}

void DebugMenu::CloseDebug() {
  RaiseOpened(false);
  if (platform::GameObject* button = debugButton.Get()) button->SetActive(true);
  CloseReziDozivDebugHandler();
  OnOpenDebugHandler(false);
  ShowHiddenCanvases();
}

void DebugMenu::HideCanvasesBelow() {
  const platform::Canvas* own = GetComponent<platform::Canvas>();
  if (!own) return;
  platform::ForEachGameObject([&](platform::GameObject& o) {
    auto* canvas = o.GetComponent<platform::Canvas>();
    if (!canvas || canvas == own || !canvas->enabled() || canvas->sortingOrder >= own->sortingOrder) return;
    if (o.parent() && o.parent()->GetComponentInParent<platform::Canvas>()) return;  // drawn with its root
    canvas->SetEnabled(false);
    hiddenCanvases.emplace_back(canvas);
  });
}

void DebugMenu::ShowHiddenCanvases() {
  for (const auto& ref : hiddenCanvases) {
    if (platform::Canvas* canvas = ref.Get()) canvas->SetEnabled(true);
  }
  hiddenCanvases.clear();
}

// After every Update, so that a canvas loaded under the open menu is never drawn.
void DebugMenu::LateUpdate() {
  if (open_) HideCanvasesBelow();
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

void DebugMenu::ShowPage(int index) {
  currentPageIndex = index;
  // Exactly one page shows, whatever was left active before (a page shown before the store
  // was emptied, or one shown by other code).
  for (std::size_t k = 0; k < allCurrentDebugPagesContainer.size(); ++k) {
    if (platform::GameObject* container = allCurrentDebugPagesContainer[k].Get()) {
      container->SetActive(k == static_cast<std::size_t>(index));
    }
  }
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
  const int count = static_cast<int>(allCurrentDebugPagesContainer.size());
  if (count == 0) return;
  if (currentPageIndex >= 0 && currentPageIndex < count) {
    if (platform::GameObject* shown = allCurrentDebugPagesContainer[static_cast<std::size_t>(currentPageIndex)].Get()) {
      shown->SetActive(false);
    }
  }
  currentPageIndex = ((currentPageIndex + step) % count + count) % count;
  Settings::SetInt(EASY_DEBUG_PAGE_PREF_KEY, currentPageIndex);
  OpenEasyebugHandler();
}

void DebugMenu::HandleOnNextPage() { Page(+1); }

void DebugMenu::HandleOnPrevPage() { Page(-1); }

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
  if (ThreeFingerTap() || key) {
    if (open_) {
      CloseDebug();
    } else {
      OpenDebug();
    }
  }
}

void DebugMenu::Describe(platform::TypeDescription<DebugMenu>& type) {
  type.Field("reziDozivContainer", &DebugMenu::reziDozivContainer)
      .Field("debugButton", &DebugMenu::debugButton)
      .Field("anim", &DebugMenu::anim)
      .Invokable<&DebugMenu::OpenDebug>("OpenDebug")
      .Invokable<&DebugMenu::CloseDebug>("CloseDebug");
}
