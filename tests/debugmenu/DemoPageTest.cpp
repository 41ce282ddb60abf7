// The demo pages: what each page holds, the divider spacings and background colours, the
// logged changes, and which values survive a restart.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugmenu/DebugMenuFixture.h"
#include "debugmenu/ReziDozivImplementation.h"
#include "platform/data/Settings.h"
#include "platform/ui/Image.h"

using platform::Color;
using platform::GameObject;
using testing_support::DebugMenuFixture;

namespace {

// Each test starts with the menu built by the base fixture, then adds the demo component and runs
// a frame, after which its pages stand in the menu. Tests reach items by page index and by their
// place among the items of one type on that page. Restart replaces both objects but leaves
// Settings alone, so only stored values can come through it.
class DemoPageTest : public DebugMenuFixture {
 protected:
  DemoPageTest() { StartDemo(); }
  void StartDemo() {
    demo = GameObject::Create("Demo")->AddComponent<ReziDozivImplementation>();
    Frames(1);
  }
  // The menu and the demo go and come back; the settings store stays.
  void Restart() {
    platform::DestroyImmediate(demo->gameObject());
    // Every page and item pointer taken earlier is dead from here on, so tests have to fetch their
    // items again after Restart.
    platform::DestroyImmediate(menuObject);
    auto prefab = platform::Prefabs::Load("prefabs/debugmenu/DebugMenu.json");
    ASSERT_TRUE(prefab) << prefab.error();
    menuObject = platform::Instantiate(*prefab);
    // Removed before the first frame, as the base fixture does, so that the demo's pages keep
    // indexes 0 to 2.
    platform::DestroyImmediate(menuObject->GetComponent<DebugGeneric>());
    menu = DebugMenu::Instance();
    factory = DebugMenuFactory::Instance();
    // The menu needs this frame to connect to the factory before the demo starts making pages.
    Frames(1);
    StartDemo();
  }
  // An index past the last page throws from at() instead of reading beyond the list.
  ReziDozivPage* DemoPage(std::size_t k) const { return menu->AllCurrentDebugPages().at(k).Get(); }
  template <class T>
  std::vector<T*> Items(std::size_t page) const {
    // Searches below the page's own container, so items of other pages are not counted and the
    // indexes in the tests are places within one page.
    return DemoPage(page)->PageOptionContainer()->gameObject()->GetComponentsInChildren<T>(true);
  }
  static Color Background(platform::Component* item) { return item->GetComponent<platform::Image>()->color; }

  ReziDozivImplementation* demo = nullptr;
};

TEST_F(DemoPageTest, ThreePagesWithTheirItemsSpacingsAndColours) {
  // Stops the test if a page is missing, since the lines below index all three.
  ASSERT_EQ(menu->AllCurrentDebugPages().size(), 3u);
  EXPECT_EQ(DemoPage(0)->Title(), "Testing category");
  EXPECT_EQ(DemoPage(1)->Title(), "Testing category 02");
  EXPECT_EQ(DemoPage(2)->Title(), "Testing category 03");
  // The page data has one record per item, so the list sizes count the items of each kind.
  const DebugPageData first = DemoPage(0)->GetPageData();
  EXPECT_EQ(first.debugToggleGroupData->size(), 1u);
  EXPECT_EQ(first.debugInputData->size(), 6u);
  EXPECT_EQ(first.debugIntInputData->size(), 1u);
  EXPECT_EQ(first.debugLabelInputData->size(), 1u);
  EXPECT_EQ(first.debugColorData->size(), 2u);
  EXPECT_EQ(first.debugBoolData->size(), 1u);
  EXPECT_EQ(DemoPage(2)->GetPageData().reziDozivCamerasData->size(), 1u);

  auto dividers = Items<DebugDivider>(0);
  ASSERT_EQ(dividers.size(), 2u);
  const float height = dividers[0]->DefaultHeight();
  // The first divider was given a spacing of 250 and the second none, so their heights differ by
  // exactly that.
  EXPECT_EQ(dividers[0]->GetComponent<platform::RectTransform>()->sizeDelta.y, height + 250);
  EXPECT_EQ(dividers[1]->GetComponent<platform::RectTransform>()->sizeDelta.y, height);

  auto floats = Items<DebugFloat>(0);
  ASSERT_EQ(floats.size(), 6u);
  const std::vector<Color> expected = {Color::white(),    Color::white(),
                                       Color::red(),      Color(1, 235.0f / 255, 4.0f / 255, 1),
                                       Color(0, 1, 1, 1), Color::white()};
  for (std::size_t k = 0; k < floats.size(); ++k) EXPECT_EQ(Background(floats[k]), expected[k]) << k;
  EXPECT_EQ(Background(Items<DebugFloat>(1).at(0)), Color::blue());
  EXPECT_EQ(floats[0]->CurrentValue(), 12.0f);
  EXPECT_TRUE(Items<DebugToggle>(1).at(0)->CurrentValue());
}

TEST_F(DemoPageTest, ChangesAreLoggedAsErrors) {
  // Capture begins after the demo has started, so lines logged while its items loaded can't
  // satisfy the checks.
  testing_support::LogCapture log;
  Items<DebugFloat>(0).at(3)->UpdateValue(40, true);
  Items<DebugColor>(0).at(0)->UpdateValue(Color::red());
  // The arguments are position, rotation and fov; the rotation stays at zero and no line is
  // expected for it.
  Items<ReziDozivCamera>(2).at(0)->UpdateValue({1, 2, 3}, {}, 4);
  for (const char* line :
       {"test f? :40", "testing color RGBA(1.000, 0.000, 0.000, 1.000)", "new pos (1.00, 2.00, 3.00)", "new fov 4"}) {
    EXPECT_TRUE(log.Contains(line, platform::LogLevel::Error)) << line;
  }
}

TEST_F(DemoPageTest, TheInMemoryValueIsBackAtItsDefaultAfterARestartAndTheStoredOneIsKept) {
  // Both values differ from what a fresh start would show, so the check after Restart can tell a
  // kept value from a default.
  auto floats = Items<DebugFloat>(0);
  floats[3]->UpdateValue(60, true);  // "testing float 234234", kept in memory
  floats[4]->UpdateValue(70, true);  // "testing no memory float dadada", key "test item pref"
  EXPECT_EQ(platform::Settings::GetFloat("DebugFloattest item pref"), 70.0f);
  Restart();
  // Fetched anew because the earlier pointers belong to the destroyed menu. 60 was only in memory
  // and gives way to the default 25, while 70 is loaded from its key.
  floats = Items<DebugFloat>(0);
  EXPECT_EQ(floats[3]->CurrentValue(), 25.0f);
  EXPECT_EQ(floats[4]->CurrentValue(), 70.0f);
}

}  // namespace
