#pragma once
// DebugMenuFactory: the one entry point through which game code builds the debug menu. It
// creates pages (each inside a container object of its own, hidden) and items on a page from
// the templates, gives each value item a store and registers it with its page.
//
// Two call families:
//  - short calls (page and, for value items, an optional store) create, give the store and
//    register; the caller configures with the item's setters and completes with Finish(),
//    which loads the stored value:
//      auto* f = factory->CreateDebugInput(page);
//      f->SetItemDescription("Saturation")->OnValueChanged(cb)->SetMinClamp(-100)->Finish();
//  - full calls take description, callback, store, key part, limits, default and background
//    (as far as the kind has them) and initialise the item through its Init, which loads.
// A null store means the factory's shared default store of that type (all five write the
// settings store). A background of the all-zero colour means opaque white.
//
// Every item made on a page also gets a DebugItemTools: a star beside its label that pins it
// to the Favourites page, a long press on its label that resets it, the search's view of it.
//
// Every call returns the created object (null if its template failed to build, which the
// log names). Main thread only.

#include <memory>
#include <string>

#include "debugmenu/DebugButton.h"
#include "debugmenu/DebugDivider.h"
#include "debugmenu/ReziDozivPage.h"
#include "platform/base/Callback.h"
#include "platform/objects/Prefab.h"

class DebugMenuFactory : public platform::Component {
 public:
  using FloatStore = DebugFloat::Store;
  using IntStore = DebugInt::Store;
  using ColorStore = DebugColor::Store;
  using LabelStore = DebugLabel::Store;
  using BoolStore = DebugToggle::Store;

  // Raised for every new page, with its (hidden) container, before CreateDebugCategory returns.
  platform::Event<ReziDozivPage*, platform::GameObject*> OnNewPageCreated;

  // The last factory created; null until one exists or once it is destroyed.
  static DebugMenuFactory* Instance();

  DebugMenuFactory();

  // A page titled categoryName in a new hidden container "Debug Page Container <name>" under
  // the pages container.
  ReziDozivPage* CreateDebugCategory(const std::string& categoryName, bool useScroll = true);

  // A view page (search results, Favourites): built like a page, hidden, with a DebugItemList,
  // and not announced (no page list holds it, the copy document has no record of it). Prev
  // and Next stay only when `pages`.
  ReziDozivPage* CreateViewPage(const std::string& title, bool pages, platform::GameObject*& container);

  // Short calls.
  DebugFloat* CreateDebugInput(ReziDozivPage* page, FloatStore store = nullptr);
  DebugInt* CreateDebugInputInt(ReziDozivPage* page, IntStore store = nullptr);
  DebugColor* CreateColorDebug(ReziDozivPage* page, ColorStore store = nullptr);
  DebugToggleGroup* CreateDebugToggleGroup(ReziDozivPage* page, IntStore store = nullptr);
  DebugLabel* CreateDebugLabel(ReziDozivPage* page, LabelStore store = nullptr);
  DebugToggle* CreateSwitchDebug(ReziDozivPage* page, BoolStore store = nullptr);
  DebugDivider* CreateDebugMenuDivider(ReziDozivPage* page);
  DebugButton* CreateDebugButton(ReziDozivPage* page);
  // Registers the item, then loads its stored offsets (Init with the page's item area).
  ReziDozivCamera* CreateCameraDebug(ReziDozivPage* page);

  // Full calls. Note the argument order: the switch and colour calls take the key part before
  // the store, the float, integer and text calls the store before the key part.
  DebugFloat* CreateDebugInput(ReziDozivPage* page, const std::string& valueName,
                               platform::Callback<void(float)> onValueChanged, FloatStore saveStrategy = nullptr,
                               const std::string& prefKey = "", float incrementalValue = 0.1f, float minClamp = 0.0f,
                               float maxClamp = 100.0f, float defaultValue = 0.0f,
                               platform::Color backgroundColor = platform::Color::clear());
  DebugInt* CreateDebugInputInt(ReziDozivPage* page, const std::string& valueName,
                                platform::Callback<void(int)> onValueChanged, IntStore saveStrategy = nullptr,
                                const std::string& prefKey = "", int incrementalValue = 0, int minClamp = 0,
                                int maxClamp = 100, int defaultValue = 0,
                                platform::Color backgroundColor = platform::Color::clear());
  DebugLabel* CreateDebugLabel(ReziDozivPage* page, const std::string& valueName,
                               platform::Callback<void(std::string)> onValueChanged, LabelStore saveStrategy = nullptr,
                               const std::string& prefKey = "", const std::string& defaultValue = "",
                               platform::Color backgroundColor = platform::Color::clear());
  DebugToggle* CreateSwitchDebug(ReziDozivPage* page, const std::string& valueName,
                                 platform::Callback<void(bool)> onValueChanged, const std::string& prefKey = "",
                                 BoolStore saveStrategy = nullptr, bool defaultValue = false);
  DebugColor* CreateColorDebug(ReziDozivPage* page, const std::string& valueName,
                               platform::Callback<void(platform::Color)> onColorChanged, platform::Color defaultColor,
                               const std::string& prefKey = "", ColorStore saveStrategy = nullptr);
  DebugToggleGroup* CreateDebugToggleGroup(ReziDozivPage* page, const std::string& valueName,
                                           const std::string& prefKey = "", IntStore saveStrategy = nullptr);
  ReziDozivCamera* CreateCameraDebug(ReziDozivPage* page, const std::string& cameraDescription,
                                     platform::Callback<void(platform::Vector3)> onPositionChanged,
                                     platform::Callback<void(platform::Vector3)> onRotationChanged,
                                     platform::Callback<void(float)> onFovChanged, bool bottomCameraSetting = false);
  DebugDivider* CreateDebugMenuDivider(ReziDozivPage* page, const std::string& description, float spacing = 0.0f);
  DebugButton* CreateDebugButton(ReziDozivPage* page, const std::string& valueName, platform::Action onButtonClicked);
  // An option added to the group (no page involved, not registered).
  DebugToggleGroupToken* CreateDebugToggleGroupToken(DebugToggleGroup* toggleGroup, const std::string& valueName,
                                                     platform::Action onOptionEnabled);

  // The shared default stores.
  const ColorStore& ColorPrefsDataGatherer() const { return colorPrefsDataGatherer; }
  const LabelStore& StringPrefsDataGatherer() const { return stringPrefsDataGatherer; }
  const FloatStore& FloatPrefsDataGatherer() const { return floatPrefsDataGatherer; }
  const BoolStore& BoolPrefsDataGatherer() const { return boolPrefsDataGatherer; }
  const IntStore& IntPrefsDataGatherer() const { return intPrefsDataGatherer; }

  void Awake() override;
  static void Describe(platform::TypeDescription<DebugMenuFactory>& type);

 private:
  // The item template instantiated in the page's item area; null when it does not build.
  template <class T>
  T* InstantiateItem(const platform::Prefab& prefab, ReziDozivPage* page);
  // A page in a new hidden container; null when the template does not build.
  ReziDozivPage* BuildPage(const std::string& categoryName, bool useScroll, platform::GameObject*& container);
  // Gives an item of a page (not of a view) its tools: star, long press, search, borrowing.
  template <class T>
  void Equip(T* item, ReziDozivPage* page, bool hasValue);

  platform::Ref<platform::Transform> reziDozivPagesContainer;  // scene references
  platform::Prefab reziDozivPagePrefab;
  platform::Prefab toggleGroupPrefab;
  platform::Prefab debugSwitchPrefab;
  platform::Prefab debugButtonPrefab;
  platform::Prefab debugIntPrefab;
  platform::Prefab debugFloatPrefab;
  platform::Prefab debugLabelPrefab;
  platform::Prefab debugDividerPrefab;
  platform::Prefab colorPrefab;
  platform::Prefab reziDozivCameraPrefab;
  platform::Prefab favouriteStarPrefab;  // the star beside every item's label
  ColorStore colorPrefsDataGatherer;
  LabelStore stringPrefsDataGatherer;
  FloatStore floatPrefsDataGatherer;
  BoolStore boolPrefsDataGatherer;
  IntStore intPrefsDataGatherer;
};
