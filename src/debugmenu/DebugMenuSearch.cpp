/*
 * Turns each change of the search field into a filtered list laid over the menu, and undoes it
 * when the text goes. Filter does both halves: a query collects matching items and hands them to
 * the results page's DebugItemList, while an empty query returns them and hides that page.
 * `showing` carries the state between calls, so the menu's own page is hidden once per search,
 * however many letters follow.
 */
#include "debugmenu/DebugMenuSearch.h"

#include "debugmenu/DebugItemList.h"
#include "debugmenu/DebugItemTools.h"
#include "debugmenu/DebugMenu.h"
#include "debugmenu/DebugMenuFactory.h"
#include "debugmenu/ReziDozivPage.h"

namespace {
platform::Ref<DebugMenuSearch> instance;
}  // namespace

DebugMenuSearch* DebugMenuSearch::Instance() { return instance.Get(); }

void DebugMenuSearch::Awake() {
  instance = this;
  if (platform::InputField* field = searchField.Get()) {
    field->onValueChanged.Subscribe(platform::Bind<&DebugMenuSearch::OnTextChanged>(this));
  }
}

void DebugMenuSearch::Start() {
  if (DebugMenu* menu = DebugMenu::Instance()) {
    menu->OnDebugMenuOpened.Subscribe(platform::Bind<&DebugMenuSearch::OnMenuOpened>(this));
  }
}

void DebugMenuSearch::OnDestroy() {
  if (DebugMenu* menu = DebugMenu::Instance()) {
    menu->OnDebugMenuOpened.Unsubscribe(platform::Bind<&DebugMenuSearch::OnMenuOpened>(this));
  }
}

// `closing` is up only while Clear runs, so this relies on SetText raising onValueChanged before
// it returns.
void DebugMenuSearch::OnMenuOpened(bool open) {
  if (open) return;
  closing = true;  // the page is not shown again on its way out
  Clear();
  closing = false;
}

void DebugMenuSearch::Clear() {
  // Emptying a filled field reaches Filter through onValueChanged. An empty or absent field has no
  // change to report, so Filter is called directly, which also ends a search started from code.
  if (platform::InputField* field = searchField.Get(); field && !field->text().empty()) {
    field->SetText("");
  } else {
    Filter("");
  }
}

ReziDozivPage* DebugMenuSearch::Results() {
  // Built at the first query and then kept; if the factory is absent, the next query tries again.
  if (!results) {
    if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) {
      platform::GameObject* container = nullptr;
      results = factory->CreateViewPage(RESULTS_TITLE, false, container);
      resultsContainer = container;
      if (ReziDozivPage* page = results.Get()) {
        if (DebugMenu* menu = DebugMenu::Instance()) {
          page->OnCloseDebugRequested.Subscribe(platform::Bind<&DebugMenu::CloseDebug>(menu));
        }
      }
    }
  }
  return results.Get();
}

void DebugMenuSearch::Filter(const std::string& query) {
  DebugMenu* menu = DebugMenu::Instance();
  if (query.empty()) {
    if (!showing) return;
    showing = false;
    if (ReziDozivPage* page = results.Get()) page->GetComponent<DebugItemList>()->ReturnAll();
    if (platform::GameObject* container = resultsContainer.Get()) container->SetActive(false);
    if (menu && menu->Open() && !closing) menu->ShowCurrentPage();
    return;
  }
  ReziDozivPage* page = Results();
  if (!page || !menu) return;
  if (!showing) {
    menu->HideShownPage();
    showing = true;
  }
  auto* list = page->GetComponent<DebugItemList>();
  // Typing "a" and then "ab" returns the items of "a" before those of "ab" are listed.
  list->ReturnAll();
  std::vector<DebugItemTools*> found;
  for (const auto& ref : menu->AllCurrentDebugPages()) {
    const ReziDozivPage* p = ref.Get();
    if (!p || p->IsView()) continue;
    for (const auto& item : p->Items()) {
      if (DebugItemTools* tools = item.Get(); tools && tools->Matches(query)) {
        found.push_back(tools);
      }
    }
  }
  list->Show(found);
  // Without a match the page still appears, reading "0 found".
  page->ShowNumberText(std::to_string(found.size()) + " found");
  if (platform::GameObject* container = resultsContainer.Get()) container->SetActive(true);
}
