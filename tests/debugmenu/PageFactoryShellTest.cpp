// Pages, the factory's page and item calls, and the shell: snapshots and their application,
// resets, paging with wrap-around, the remembered page, renumbering, opening and closing.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debugmenu/DebugMenuFixture.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"

using platform::Settings;
using testing::HasSubstr;
using testing_support::DebugMenuFixture;

namespace {

// The tests drive real menu objects and compare what items, pages and the settings store hold
// afterwards. One fixture builds a single page of mixed items and checks its snapshots, their
// application, its reset and the factory calls that fill it. The other builds three pages and
// takes the menu through paging, opening, closing and injected input. Both rely on the base
// fixture for the factory, the menu and the engine, and frames must be run before injected input
// is acted on.
class PageTest : public DebugMenuFixture {
 protected:
  PageTest() {
    page = Page();
    // The name is built before the new item is appended, so the list size serves as the suffix: F0
    // starts at 1, F1 at 2 and F2 at 3. Later checks rely on both the names and these values.
    for (float v : {1.0f, 2.0f, 3.0f}) {
      floats.push_back(
          factory->CreateDebugInput(page, "F" + std::to_string(floats.size()), nullptr, nullptr, "", 1, 0, 100, v));
    }
    label = factory->CreateDebugLabel(page, "L", nullptr, nullptr, "", "text");
    toggle = factory->CreateSwitchDebug(page, "T", nullptr);
    factory->CreateDebugButton(page, "Button", nullptr);
    factory->CreateDebugMenuDivider(page, "Divider", 10);
  }
  ReziDozivPage* page = nullptr;
  std::vector<DebugFloat*> floats;
  DebugLabel* label = nullptr;
  DebugToggle* toggle = nullptr;
};

TEST_F(PageTest, EmptyPageSnapshotHasSevenEmptyLists) {
  const DebugPageData data = Page("Empty")->GetPageData();
  EXPECT_EQ(platform::Json::Write(data),
            R"({"debugToggleGroupData":[],"reziDozivCamerasData":[],"debugInputData":[],"debugIntInputData":[],)"
            R"("debugLabelInputData":[],"debugColorData":[],"debugBoolData":[]})");
}

TEST_F(PageTest, SnapshotRestoresTheValuesItWasTakenWithAndLeavesOutButtonsAndDividers) {
  const DebugPageData taken = page->GetPageData();
  // The whole text is compared, so the order of the keys and the number format count too. The
  // button and the divider on this page leave no entry anywhere.
  EXPECT_EQ(platform::Json::Write(taken),
            R"({"debugToggleGroupData":[],"reziDozivCamerasData":[],"debugInputData":[{"data":1},{"data":2},)"
            R"({"data":3}],"debugIntInputData":[],"debugLabelInputData":[{"data":"text"}],"debugColorData":[],)"
            R"("debugBoolData":[{"data":false}]})");
  // Each value is moved away from its snapshot first; otherwise the checks below would also pass
  // if applying the snapshot did nothing.
  floats[0]->UpdateValue(50, true);
  label->UpdateValue("changed");
  toggle->UpdateValue(true, true);
  const auto applied = page->SetPageData(taken);
  EXPECT_TRUE(applied.ok()) << applied.error();
  EXPECT_EQ(floats[0]->CurrentValue(), 1.0f);
  EXPECT_EQ(label->CurrentValue(), "text");
  EXPECT_FALSE(toggle->CurrentValue());
  // Applying a snapshot also writes to the store, under the kind's prefix followed by the item's
  // name: DebugFloat and F0 give DebugFloatF0.
  EXPECT_EQ(Settings::GetFloat("DebugFloatF0"), 1.0f);
}

// A list shorter than the page's items is fine and the remaining items keep their values. A
// surplus entry or an absent list is an error, and it ends the application at that kind: what was
// applied earlier stays, and later kinds are untouched.
TEST_F(PageTest, ShortLongAndMissingListsApplyWhatHasAnItem) {
  struct Case {
    const char* name;
    const char* document;
    std::vector<float> floatsAfter;
    const char* labelAfter;
    bool fails;
  };
  // In the long case three floats take 7, 8 and 9, the fourth entry has no item, and so the label
  // never gets its y. In the missing case the colour list is absent, and colours come before
  // floats, so the 4 is not applied.
  const Case cases[] = {
      {"short",
       R"({"debugToggleGroupData":[],"debugColorData":[],"debugInputData":[{"data":9}],)"
       R"("debugIntInputData":[],"debugLabelInputData":[{"data":"x"}],"debugBoolData":[],)"
       R"("reziDozivCamerasData":[]})",
       {9, 2, 3},
       "x",
       false},
      {"long",
       R"({"debugToggleGroupData":[],"debugColorData":[],"debugInputData":[{"data":7},{"data":8},)"
       R"({"data":9},{"data":10}],"debugIntInputData":[],"debugLabelInputData":[{"data":"y"}]})",
       {7, 8, 9},
       "text",
       true},
      {"missing", R"({"debugToggleGroupData":[],"debugInputData":[{"data":4}]})", {1, 2, 3}, "text", true},
  };
  for (const Case& c : cases) {
    // The cases share one page, so each must start from 1, 2, 3 and the original text, whatever
    // the case before it left behind.
    for (std::size_t i = 0; i < floats.size(); ++i) floats[i]->UpdateValue(static_cast<float>(i + 1), true);
    label->UpdateValue("text");
    // Reading accepts a document without some of the lists; it is the page that reports them when
    // the data is applied.
    auto data = platform::Json::Read<DebugPageData>(c.document);
    ASSERT_TRUE(data) << data.error();
    const auto applied = page->SetPageData(data.value());
    EXPECT_EQ(!applied.ok(), c.fails) << c.name << ": " << applied.error();
    for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(floats[i]->CurrentValue(), c.floatsAfter[i]) << c.name;
    EXPECT_EQ(label->CurrentValue(), c.labelAfter) << c.name;
  }
}

TEST_F(PageTest, ResetReturnsEveryItemToItsDefaultAndGroupsToTheirFirstOption) {
  DebugToggleGroup* group = factory->CreateDebugToggleGroup(page, "G");
  for (const char* o : {"a", "b", "c"}) factory->CreateDebugToggleGroupToken(group, o, nullptr);
  // The group gets a default of 2 and a current value of 1, so that a reset to 0 can come from
  // neither of them.
  group->SetDefaultValue(2);
  group->UpdateValue(1);
  floats[1]->UpdateValue(60, true);
  toggle->UpdateValue(true, true);
  // The default is changed after the value, and the reset uses the new one: F1 was created with 2,
  // now holds 60 and ends at 5.
  floats[1]->SetDefaultValue(5);
  page->ResetAllPageValues();
  EXPECT_EQ(group->CurrentValue(), 0);
  EXPECT_EQ(floats[1]->CurrentValue(), 5.0f);
  EXPECT_FALSE(toggle->CurrentValue());
}

// A paste and a reset take the kinds in one fixed order (option groups, colours, floats,
// integers, labels, switches, cameras), which is what the listeners hear and the trace shows.
TEST_F(PageTest, PasteAndResetTakeTheKindsInTheirFixedOrder) {
  ReziDozivPage* mixed = Page("Mixed");
  std::vector<std::string> heard;
  // Repeats in a row are kept as one entry, because a camera has three callbacks that may all
  // speak. A kind that comes back after another one is recorded again, so interleaved kinds would
  // still fail the comparison.
  const auto hear = [&heard](const char* kind) {
    if (heard.empty() || heard.back() != kind) heard.emplace_back(kind);
  };
  // The items are created in exactly the reverse of the expected order, from camera to group, so
  // the order of creation cannot pass for the fixed order of the kinds.
  auto* camera = factory->CreateCameraDebug(
      mixed, "C", [&](platform::Vector3) { hear("camera"); }, [&](platform::Vector3) { hear("camera"); },
      [&](float) { hear("camera"); });
  factory->CreateSwitchDebug(mixed, "T", [&](bool) { hear("switch"); });
  factory->CreateDebugLabel(
      mixed, "L", [&](std::string) { hear("label"); }, nullptr, "", "text");
  factory->CreateDebugInputInt(
      mixed, "I", [&](int) { hear("integer"); }, nullptr, "", 1, 0, 100, 1);
  factory->CreateDebugInput(
      mixed, "F", [&](float) { hear("float"); }, nullptr, "", 1, 0, 100, 1);
  factory->CreateColorDebug(
      mixed, "C", [&](platform::Color) { hear("colour"); }, platform::Color::white());
  DebugToggleGroup* group = factory->CreateDebugToggleGroup(mixed, "G");
  for (const char* o : {"a", "b"}) factory->CreateDebugToggleGroupToken(group, o, [&] { hear("group"); });
  ASSERT_NE(camera, nullptr);

  // The pasted switch, group, number, label and colour values differ from the ones the items were
  // created with. This matters for the switch above all, since it tells nobody when its control
  // does not change.
  auto data = platform::Json::Read<DebugPageData>(
      R"({"debugToggleGroupData":[{"data":1}],"reziDozivCamerasData":[{"position":{"x":1,"y":0,"z":0},)"
      R"("rotation":{"x":0,"y":0,"z":0},"fov":2}],"debugInputData":[{"data":5}],"debugIntInputData":[{"data":6}],)"
      R"("debugLabelInputData":[{"data":"x"}],"debugColorData":[{"data":{"r":1,"g":0,"b":0,"a":1}}],)"
      R"("debugBoolData":[{"data":true}]})");
  ASSERT_TRUE(data) << data.error();
  const std::vector<std::string> order = {"group", "colour", "float", "integer", "label", "switch", "camera"};
  // Items can already call their listeners while they load during creation, so those calls are
  // dropped before the paste.
  heard.clear();
  const auto applied = mixed->SetPageData(data.value());
  EXPECT_TRUE(applied.ok()) << applied.error();
  EXPECT_EQ(heard, order);
  heard.clear();
  // The paste moved the items away from their defaults, so the reset gives every kind something to
  // announce again.
  mixed->ResetAllPageValues();
  EXPECT_EQ(heard, order);
}

TEST_F(PageTest, FactoryMakesHiddenNamedPagesAndAnnouncesThemBeforeReturning) {
  std::vector<std::pair<ReziDozivPage*, platform::GameObject*>> announced;
  factory->OnNewPageCreated.Subscribe([&](ReziDozivPage* p, platform::GameObject* c) { announced.emplace_back(p, c); });
  ReziDozivPage* camera = factory->CreateDebugCategory("Camera Settings", false);
  // The announcement is already there when the call returns, so a subscriber knows the page before
  // the caller does. The check is fatal because the next lines read the first entry.
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].first, camera);
  platform::GameObject* container = announced[0].second;
  EXPECT_EQ(container->name(), "Debug Page Container Camera Settings");
  EXPECT_FALSE(container->activeSelf());
  // The page sits inside its own container, and the containers sit under Pages. Hiding a container
  // therefore hides its page.
  EXPECT_EQ(camera->transform()->parent(), container->transform());
  EXPECT_EQ(container->transform()->parent()->gameObject()->name(), "Pages");
  EXPECT_EQ(camera->Title(), "Camera Settings");
  // The false passed at creation turns vertical scrolling off for this page, while the fixture's
  // page keeps it.
  EXPECT_FALSE(camera->gameObject()->GetComponentInChildren<platform::ScrollRect>(true)->vertical);
  EXPECT_TRUE(page->gameObject()->GetComponentInChildren<platform::ScrollRect>(true)->vertical);
}

TEST_F(PageTest, FullCallsGiveWhiteUnlessAColourIsGivenAndShareTheDefaultStores) {
  auto background = [](platform::Component* item) { return item->GetComponent<platform::Image>()->color; };
  EXPECT_EQ(background(floats[0]), platform::Color::white());
  DebugFloat* red = factory->CreateDebugInput(page, "Red", nullptr, nullptr, "", 1, 0, 1, 0, platform::Color::red());
  EXPECT_EQ(background(red), platform::Color::red());
  // The raw pointers are compared, so this asks for the very same store object and not merely for
  // one of the same type.
  EXPECT_EQ(floats[0]->SaveStrategy().get(), floats[1]->SaveStrategy().get());
  EXPECT_EQ(floats[0]->SaveStrategy().get(), factory->FloatPrefsDataGatherer().get());
  EXPECT_EQ(toggle->SaveStrategy().get(), factory->BoolPrefsDataGatherer().get());
}

// Each short call registers its item with its kind's list and gives it a store: the one passed,
// else the shared default of the kind's value type (integers and option groups share theirs).
TEST_F(PageTest, ShortCallsRegisterAndGiveTheStorePassedOrTheKindsDefault) {
  // A new page keeps the counts below to this test's items; the fixture's page already holds
  // floats, a label and a switch.
  ReziDozivPage* fresh = factory->CreateDebugCategory("Stores");
  // The passed store has the same type as the default one, so only its identity shows which of the
  // two the item received.
  auto given = std::make_shared<ReziDozivIntPrefsDataGatherer>();
  DebugInt* withStore = factory->CreateDebugInputInt(fresh, given);
  DebugInt* integer = factory->CreateDebugInputInt(fresh);
  DebugToggleGroup* group = factory->CreateDebugToggleGroup(fresh);
  DebugFloat* number = factory->CreateDebugInput(fresh);
  DebugLabel* text = factory->CreateDebugLabel(fresh);
  DebugColor* color = factory->CreateColorDebug(fresh);
  DebugToggle* toggleItem = factory->CreateSwitchDebug(fresh);
  for (platform::Component* item :
       std::initializer_list<platform::Component*>{withStore, integer, group, number, text, color, toggleItem}) {
    ASSERT_NE(item, nullptr);
  }
  EXPECT_EQ(withStore->SaveStrategy().get(), given.get());
  EXPECT_EQ(integer->SaveStrategy().get(), factory->IntPrefsDataGatherer().get());
  EXPECT_EQ(group->SaveStrategy().get(), factory->IntPrefsDataGatherer().get());
  EXPECT_EQ(number->SaveStrategy().get(), factory->FloatPrefsDataGatherer().get());
  EXPECT_EQ(text->SaveStrategy().get(), factory->StringPrefsDataGatherer().get());
  EXPECT_EQ(color->SaveStrategy().get(), factory->ColorPrefsDataGatherer().get());
  EXPECT_EQ(toggleItem->SaveStrategy().get(), factory->BoolPrefsDataGatherer().get());
  // The two stores have different types, so their addresses are compared as untyped pointers.
  EXPECT_NE(static_cast<void*>(factory->IntPrefsDataGatherer().get()),
            static_cast<void*>(factory->FloatPrefsDataGatherer().get()));

  // Both integer items are registered, with or without a store of their own, and they keep the
  // order of creation: index 1 is the second one.
  EXPECT_EQ(fresh->Registered<DebugIntKind>().size(), 2u);
  EXPECT_EQ(fresh->Registered<DebugIntKind>()[1].Get(), integer);
  EXPECT_EQ(fresh->Registered<DebugToggleGroupKind>().size(), 1u);
  EXPECT_EQ(fresh->Registered<DebugFloatKind>().size(), 1u);
  EXPECT_EQ(fresh->Registered<DebugLabelKind>().size(), 1u);
  EXPECT_EQ(fresh->Registered<DebugColorKind>().size(), 1u);
  EXPECT_EQ(fresh->Registered<DebugToggleKind>().size(), 1u);
  EXPECT_EQ(fresh->Registered<ReziDozivCameraKind>().size(), 0u);
  // The total is two integers and one each of group, float, label, colour and switch. No camera
  // was made, hence the zero above.
  EXPECT_EQ(fresh->Items().size(), 7u);
}

class ShellTest : public DebugMenuFixture {
 protected:
  ShellTest() {
    for (const char* title : {"One", "Two", "Three"}) pages.push_back(Page(title));
  }
  // A page counts as shown only if everything above it is active as well, so a selected page is
  // not shown while the panel is hidden. The index is not checked and must be 0 to 2 here.
  bool Shown(int k) const { return pages[static_cast<std::size_t>(k)]->gameObject()->activeInHierarchy(); }
  std::vector<ReziDozivPage*> pages;
};

TEST_F(ShellTest, PagesAreNumberedAndRenumberedAsPagesAreAdded) {
  // The first page was created when it was alone, so a total of 3 means that its label was
  // rewritten as the others arrived.
  EXPECT_EQ(pages[0]->PageNumberText(), "1/3");
  EXPECT_EQ(pages[1]->PageNumberText(), "2/3");
  EXPECT_EQ(pages[2]->PageNumberText(), "3/3");
  pages[1]->UpdatePageIndex(7);  // alone, it leaves the label
  EXPECT_EQ(pages[1]->PageNumberText(), "2/3");
  // Puts back the page's own number, which counts from 1, whereas the menu's index counts from 0.
  pages[1]->UpdatePageIndex(2);
  // A next request on any page is handled once.
  menu->OpenDebug();
  // From index 0 a single step gives 1; if the request were handled twice, the menu would end at
  // 2.
  pages[0]->NextPage();
  EXPECT_EQ(menu->CurrentPageIndex(), 1);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(0));
}

TEST_F(ShellTest, PagingWrapsAroundAndRemembersThePage) {
  menu->OpenDebug();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Settings::HasKey(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY));  // opening stores nothing
  menu->HandleOnNextPage();
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(Settings::GetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY), 1);
  // Two more steps go from index 1 to 2 and then around to 0. The previous request below wraps the
  // other way, from 0 to 2.
  menu->HandleOnNextPage();
  menu->HandleOnNextPage();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  menu->HandleOnPrevPage();
  EXPECT_TRUE(Shown(2));
  EXPECT_EQ(Settings::GetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY), 2);

  menu->CloseDebug();
  EXPECT_FALSE(menu->Open());
  // The debug time is 1 while the menu is closed and 0 while it is open.
  EXPECT_EQ(menu->DebugTime(), 1.0f);
  EXPECT_FALSE(Shown(2));  // the panel is hidden
  // The open button is visible once the menu has been closed.
  EXPECT_TRUE(menuObject->transform()->Find("OpenButton")->gameObject()->activeSelf());
}

TEST_F(ShellTest, OpeningShowsTheRememberedPageOrTheFirstWhenItIsGone) {
  EXPECT_FALSE(menuObject->transform()->Find("OpenButton")->gameObject()->activeSelf());  // hidden at start
  // Stored when there were more pages, or damaged: the first page, so the menu never opens
  // empty (without a Close button); the stored index stays as it was.
  for (int stored : {5, 3, -1}) {
    SCOPED_TRACE(stored);
    Settings::SetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY, stored);
    menu->OpenDebug();
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(menu->CurrentPageIndex(), 0);
    EXPECT_EQ(Settings::GetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY), stored);
    EXPECT_TRUE(menu->Open());
    EXPECT_EQ(menu->DebugTime(), 0.0f);
    menu->CloseDebug();
  }
  // The store still holds -1 here, so the menu opens at index 0 and one step stores 1.
  menu->OpenDebug();
  menu->HandleOnNextPage();
  EXPECT_TRUE(Shown(1));
  menu->CloseDebug();
  // The store is changed while the menu is closed and still holds index 1 itself, so showing page
  // 2 proves that opening reads the store again.
  Settings::SetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY, 2);
  menu->OpenDebug();
  EXPECT_TRUE(Shown(2));
  EXPECT_EQ(menu->CurrentPageIndex(), 2);
}

// However the remembered page went away (Reset Player Prefs empties the store while a later
// page shows), opening shows exactly one page, and only its buttons work.
TEST_F(ShellTest, OpeningShowsExactlyOnePageAfterTheRememberedOneWasDeleted) {
  struct Case {
    const char* name;
    std::function<void()> forget;
  };
  const Case cases[] = {
      {"store emptied", [] { Settings::DeleteAll(); }},
      {"key deleted", [] { Settings::DeleteKey(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY); }},
      {"index out of range", [] { Settings::SetInt(DebugMenu::EASY_DEBUG_PAGE_PREF_KEY, 9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu->OpenDebug();
    menu->HandleOnNextPage();
    menu->HandleOnNextPage();
    ASSERT_TRUE(Shown(2));
    // The key goes while the third page shows, so the menu's own index of 2 no longer agrees with
    // the store when it is closed and reopened.
    c.forget();
    menu->CloseDebug();
    menu->OpenDebug();
    int shown = 0;
    for (int k = 0; k < 3; ++k) shown += Shown(k) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Shown(menu->CurrentPageIndex()));
    menu->CloseDebug();
    // Each case must begin without a stored page, so that two steps lead from index 0 to 2.
    Settings::DeleteAll();
  }
}

TEST_F(ShellTest, ListenersHearOpeningBeforeThePanelShowsAndClosingBeforeItHides) {
  platform::GameObject* panel = menuObject->transform()->Find("Panel")->gameObject();
  std::vector<std::pair<bool, bool>> heard;  // (open, panel active during the raise)
  // The panel's state is read inside the callback, because afterwards it would no longer tell
  // which came first.
  menu->OnDebugMenuOpened.Subscribe([&](bool open) { heard.emplace_back(open, panel->activeSelf()); });
  menu->OpenDebug();
  menu->CloseDebug();
  EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(ShellTest, KeysAndAThreeFingerTapToggleTheMenuAndTheTraceSaysSo) {
  std::vector<std::string> lines;
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "debug_menu" || event == "debug_page") lines.push_back(line);
  });
  Frames(1);
  // For each key the first press opens the menu and the second closes it, with a release and a
  // frame between them so that the second is a new press.
  for (platform::KeyCode key : {platform::KeyCode::F3, platform::KeyCode::BackQuote}) {
    platform::Input::InjectKey(key, true);
    Frames(1);
    EXPECT_TRUE(menu->Open());
    platform::Input::InjectKey(key, false);
    Frames(1);
    platform::Input::InjectKey(key, true);
    Frames(1);
    EXPECT_FALSE(menu->Open());
    platform::Input::InjectKey(key, false);
    Frames(1);
  }
  for (int finger = 0; finger < 3; ++finger) {
    platform::Input::InjectPointer(finger, platform::PointerPhase::Down, {100.0f + 100 * finger, 500});
  }
  // The fingers stay down for two frames. If every frame with three fingers toggled the menu, the
  // second would close it again.
  Frames(2);
  EXPECT_TRUE(menu->Open());
  for (int finger = 0; finger < 3; ++finger) {
    platform::Input::InjectPointer(finger, platform::PointerPhase::Up, {100.0f + 100 * finger, 500});
  }
  Frames(1);
  EXPECT_TRUE(menu->Open());  // one tap, one toggle
  // The first opening writes the menu line and then the page line; the page number in it counts
  // from 1.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr(R"("event":"debug_menu","open":true)"));
  EXPECT_THAT(lines[1], HasSubstr(R"("event":"debug_page","title":"One","number":1,"count":3)"));
}

TEST_F(ShellTest, BackquoteTypesInsteadOfClosingWhileATextFieldHasFocus) {
  DebugLabel* label = factory->CreateDebugLabel(pages[0], "Note", nullptr);
  menu->OpenDebug();
  Frames(1);
  auto* field = label->gameObject()->GetComponentInChildren<platform::InputField>(true);
  field->ActivateInputField();
  ASSERT_TRUE(field->isFocused());
  platform::Input::InjectKey(platform::KeyCode::BackQuote, true);
  Frames(1);
  EXPECT_TRUE(menu->Open());
  platform::Input::InjectKey(platform::KeyCode::BackQuote, false);
  // F3 still closes the menu after the field had focus, so only the key that types a character is
  // held back.
  platform::Input::InjectKey(platform::KeyCode::F3, true);
  Frames(1);
  EXPECT_FALSE(menu->Open());
}

}  // namespace
