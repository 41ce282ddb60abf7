/*
 * Lends items to a view page and takes them back. Show ends the previous loan before starting
 * another, and ReturnAll also runs on destruction. Items and captions are held by Ref, and those
 * whose Ref gives null are skipped.
 */
#include "debugmenu/DebugItemList.h"

#include <algorithm>

#include "debugmenu/DebugItemTools.h"
#include "debugmenu/DebugMenuFactory.h"
#include "debugmenu/ReziDozivPage.h"
#include "platform/objects/Objects.h"

void DebugItemList::Show(const std::vector<DebugItemTools*>& items) {
  ReturnAll();
  auto* page = GetComponent<ReziDozivPage>();
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  if (!page || !factory) return;
  // Every place is recorded before the first move, since each move shifts the siblings after it.
  for (DebugItemTools* item : items) item->RememberHome();
  for (DebugItemTools* item : items) {
    if (DebugDivider* caption = factory->CreateDebugMenuDivider(page, item->PageTitle())) {
      captions.emplace_back(caption->gameObject());
    }
    item->MoveInto(page->PageOptionContainer());
    borrowed.emplace_back(item);
  }
}

void DebugItemList::ReturnAll() {
  // Back in the order of their places, so that each lands where it was among its page's items.
  std::vector<DebugItemTools*> items;
  for (const auto& ref : borrowed) {
    if (DebugItemTools* item = ref.Get()) items.push_back(item);
  }
  borrowed.clear();
  // With B and C lent from A B C D, returning C first would give A D C, then A B D C.
  std::stable_sort(items.begin(), items.end(),
                   [](const DebugItemTools* a, const DebugItemTools* b) { return a->HomeIndex() < b->HomeIndex(); });
  for (DebugItemTools* item : items) item->ReturnHome();
  for (const auto& ref : captions) {
    if (platform::GameObject* caption = ref.Get()) platform::DestroyImmediate(caption);
  }
  captions.clear();
}
