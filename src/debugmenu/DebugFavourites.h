#pragma once
// DebugFavourites: the items a tester pinned with their star, shown together on the
// "Favourites" page, which the shell lists first while it holds an item.
//
// A pin names an item by its page's title and its label, so it finds the item again after a
// restart (and every item of that name on that page). The pins are kept, in the order they
// were made, in the settings store under "DebugFavourites" as the JSON serializer's text of
// {"pins":[{"page":"Tumblekin","item":"Sensibility"},...]}, written at every pin and unpin.
// A stored text that does not read as pins is logged with its key and read as no pins; it
// stays as it is until the next pin writes a new one.
//
// It lives on the menu object; Instance() is the last one created (null once destroyed).

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class DebugItemTools;

class DebugFavourites : public platform::Component {
 public:
  static constexpr const char* PAGE_TITLE = "Favourites";
  static constexpr const char* PREF_KEY = "DebugFavourites";

  struct Pin {
    std::string page;
    std::string item;
    template <class Fields>
    static void JsonFields(Fields& f) {
      f("page", &Pin::page);
      f("item", &Pin::item);
    }
  };
  struct Pins {
    std::vector<Pin> pins;
    template <class Fields>
    static void JsonFields(Fields& f) {
      f("pins", &Pins::pins);
    }
  };

  platform::Event<> OnFavouritesChanged;  // after a star pinned or unpinned an item

  static DebugFavourites* Instance();

  bool IsPinned(const DebugItemTools& item) const;
  // Pins the item, or unpins it when it is pinned; stores the pins; shows every star of that
  // name; raises OnFavouritesChanged.
  void Toggle(DebugItemTools& item);
  // The pinned items that exist now, in the order they were pinned (pages' own items only).
  std::vector<DebugItemTools*> PinnedItems() const;
  const std::vector<Pin>& pins() const { return pins_.pins; }

  void Awake() override;

  static void Describe(platform::TypeDescription<DebugFavourites>&) {}

 private:
  void Load();
  void Save() const;
  // The items of every page of the menu (views excluded), in page order.
  static std::vector<DebugItemTools*> AllItems();

  Pins pins_;
};
