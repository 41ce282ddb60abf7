#pragma once
// DebugMenuSearch: the "Search" field at the top of the menu. While it holds text, the menu
// shows one list instead of its page: every item of every page (views excluded) that has a
// label holding the text, ignoring case, nested labels included (an option of an option group,
// a button of the camera item), in page order, each under its page's title. It filters as the
// tester types (every change of the field's text). Clearing the field shows the page that was
// shown before; closing the menu clears it.
//
// The list is a view page ("Search results", its number label saying how many were found)
// built through the factory and not announced, so no page list or copy document holds it.

#include <string>

#include "debugmenu/ReziDozivPage.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/InputField.h"


class DebugMenuSearch : public platform::Component {
 public:
  static constexpr const char* RESULTS_TITLE = "Search results";

  static DebugMenuSearch* Instance();

  // Shows the items matching `query`, or the page again when it is empty.
  void Filter(const std::string& query);
  bool Showing() const { return showing; }
  ReziDozivPage* ResultsPage() const { return results.Get(); }
  // Empties the field (which shows the page again).
  void Clear();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<DebugMenuSearch>& type) {
    type.Required("searchField", &DebugMenuSearch::searchField);
  }

 private:
  void OnTextChanged(const std::string& text) { Filter(text); }
  void OnMenuOpened(bool open);
  ReziDozivPage* Results();

  platform::Ref<platform::InputField> searchField;  // template reference
  platform::Ref<ReziDozivPage> results;
  platform::Ref<platform::GameObject> resultsContainer;
  bool showing = false;
  bool closing = false;
};
