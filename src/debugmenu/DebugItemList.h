#pragma once
// DebugItemList: the list of a view page (search results, Favourites): it shows items of the
// menu's pages by borrowing them into the view's item area, each under a caption with its
// page's title, and puts every one back on its own page, where it was, when it stops.
//
// The items stay the same objects, so everything about them works as on their page (values,
// stores, copy and paste, the star, the long press); a view only changes where they are drawn.

#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class DebugItemTools;
class ReziDozivPage;

class DebugItemList : public platform::Component {
 public:
  // Returns what it shows, then borrows `items` in that order, each after its page's title.
  void Show(const std::vector<DebugItemTools*>& items);
  // Every borrowed item back to its page; the captions go.
  void ReturnAll();
  int Count() const { return static_cast<int>(borrowed.size()); }

  void OnDestroy() override { ReturnAll(); }

 private:
  std::vector<platform::Ref<DebugItemTools>> borrowed;  // in the order shown
  std::vector<platform::Ref<platform::GameObject>> captions;
};
