// The built-in pages and the game's tuning page on the debug menu object as the start-up scene
// holds it: their items, the buttons' actions, the FPS switch, copy and paste of the debug
// settings document (round trip, its exact shape, and every kind of text that is not such a
// document), the trace of both, DebugCamera, and the tuning page's values at start.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "core/DefaultGameEventSystemManager.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/ForceReloadLevelEvent.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugCamera.h"
#include "debugmenu/DebugGeneric.h"
#include "debugmenu/DebugMenu.h"
#include "debugmenu/DebugMenuFactory.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/TumblekinDebugMenu.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefabs.h"
#include "platform/data/Settings.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/VolumeProfile.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Clipboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using platform::Clipboard;
using platform::GameObject;
using platform::Settings;
using platform::Vector3;
using testing::HasSubstr;
using Tumblekin::Scripts::GlobalVariables;
using Tumblekin::Scripts::TumblekinDebugMenu;

namespace {

// text with its first `from` replaced by `to`; fails the test when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The check does not stop the test, so the replace needs its own guard: std::string::replace
  // throws std::out_of_range when given npos. On a miss the text comes back unchanged beside the
  // recorded failure.
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in " << text;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The four lists that follow the camera list in a copied page, with the trailing comma kept and no
// braces, so it can be joined between the camera list and debugBoolData. The tuning page can't use
// it, because its debugInputData is not empty.
constexpr const char* EMPTY_LISTS_AFTER_CAMERA =
    R"("debugInputData":[],"debugIntInputData":[],"debugLabelInputData":[],"debugColorData":[],)";

// Fixture that runs the menu without a scene. A test calls StartGame before it touches any helper;
// Quit followed by StartGame plays a restart. Helpers address pages by position: 0 is the camera
// page, 1 the generic page, 2 the tuning page.
class BuiltInPagesTest : public testing_support::EngineTest {
 protected:
  // The asset root is one setting for the whole process, so the old one is kept for the
  // destructor. It has to point at the test assets before StartGame loads the prefab by its
  // relative path.
  BuiltInPagesTest() {
    app::RegisterComponentTypes();
    previousRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(testing_support::AssetsFolder());
    // A static that the tuning page writes to. It is set here and again in the destructor, so a
    // value left by one test can't become the starting value of another.
    GlobalVariables::inputSensibility = 0.15f;
  }
  ~BuiltInPagesTest() override {
    platform::Assets::SetRoot(previousRoot_);
    GlobalVariables::inputSensibility = 0.15f;
  }

  // What the start-up scene holds of it: services, the menu object, the tuning page; then
  // the first frames, until the tuning page exists.
  void StartGame() {
    // The ASSERT lines in here end StartGame alone, not the calling test, which would go on with
    // whatever pointers were set by then.
    services = GameObject::Create("Services");
    services->AddComponent<DefaultGameEventSystemManager>();
    services->AddComponent<UpdateService>();
    services->AddComponent<DefaultUserManager>();
    auto prefab = platform::Prefabs::Load("prefabs/debugmenu/DebugMenu.json");
    ASSERT_TRUE(prefab) << prefab.error();
    menuObject = platform::Instantiate(*prefab);
    tuning = GameObject::Create("TuningPage")->AddComponent<TumblekinDebugMenu>();
    // A profile is made only when there is none: a test can put its own in place before the start,
    // and after Quit the same profile is used again, as an asset would be.
    if (!profile) {
      profile = platform::Assets::Create<platform::VolumeProfile>();
      profile->AddColorAdjustments();
    }
    // Set before the first frame runs, so the tuning page already has its profile when it is built
    // and applies its values.
    tuning->volumeProfile = profile;
    // Both are fetched again at each start, so that no pointer from before a Quit is used.
    generic = DebugGeneric::Instance();
    menu = DebugMenu::Instance();
    // At 60 frames a second ten frames are about 0.17 s, which leaves some room after the 0.1 s
    // delay.
    Frames(10);  // the tuning page comes 0.1 s after the first frame
    ASSERT_EQ(generic->AllCurrentDebugPages().size(), 3u);
  }
  // Everything goes, the settings store stays: the next StartGame is a restart.
  void Quit() {
    // The list is built in full before the loop body runs, so tuning->gameObject() is read while
    // tuning still exists. Afterwards the members point at destroyed objects until StartGame sets
    // them again. The profile is left alone.
    for (GameObject* o : {services, menuObject, tuning->gameObject()}) platform::DestroyImmediate(o);
  }

  // The index counts from 0 and is not checked; StartGame has asserted that there are three pages.
  ReziDozivPage* PageAt(std::size_t k) const { return generic->AllCurrentDebugPages()[k].Get(); }
  template <class T>
  T* Item(std::size_t page, int index = 0) const {
    // Looks the item up afresh at each call, so the helpers built on it stay valid across a
    // restart. The index counts items of type T alone, not all items of the page.
    auto items = PageAt(page)->PageOptionContainer()->gameObject()->GetComponentsInChildren<T>(true);
    // at() throws for an index past the end, so a missing item fails the test instead of reading
    // stray memory.
    return items.at(static_cast<std::size_t>(index));
  }
  // The first text of every item on a page, in order.
  std::vector<std::string> Captions(std::size_t page) const {
    // Gives one entry per direct child of the item area. A child without any text adds an empty
    // string, so the positions still match the order of the items.
    std::vector<std::string> captions;
    platform::Transform* area = PageAt(page)->PageOptionContainer()->transform();
    for (int i = 0; i < area->childCount(); ++i) {
      auto texts = area->GetChild(i)->gameObject()->GetComponentsInChildren<platform::Text>(true);
      captions.push_back(texts.empty() ? "" : texts.front()->text());
    }
    return captions;
  }
  // Searches the generic page only and compares the whole first text of an item. The caption has
  // to belong to an item with a button, as front() is called on the buttons unchecked. Raising
  // onClick runs the action before Press returns, with no pointer input or frame needed.
  void Press(const std::string& caption) {
    platform::Transform* area = PageAt(1)->PageOptionContainer()->transform();
    for (int i = 0; i < area->childCount(); ++i) {
      GameObject* item = area->GetChild(i)->gameObject();
      auto texts = item->GetComponentsInChildren<platform::Text>(true);
      if (!texts.empty() && texts.front()->text() == caption) {
        item->GetComponentsInChildren<platform::Button>(true).front()->onClick.Raise();
        return;
      }
    }
    // Records a failure but doesn't stop the test, so later expectations may fail as a consequence
    // of a wrong caption.
    ADD_FAILURE() << "no button " << caption;
  }
  ReziDozivCamera* MainCamera() const { return Item<ReziDozivCamera>(0); }
  DebugToggle* FpsSwitch() const { return Item<DebugToggle>(1); }
  // k is 0 for sensibility, 1 for saturation and 2 for contrast, the order in which the page holds
  // them.
  DebugFloat* Tuning(int k) const { return Item<DebugFloat>(2, k); }
  // Starts from the current menuObject, so after a restart it finds the new overlay and not the
  // destroyed one.
  GameObject* FpsOverlay() const { return menuObject->transform()->Find("FpsOverlay")->gameObject(); }

  // Null until StartGame has run.
  GameObject* services = nullptr;
  GameObject* menuObject = nullptr;
  TumblekinDebugMenu* tuning = nullptr;
  DebugGeneric* generic = nullptr;
  DebugMenu* menu = nullptr;
  // May be set by a test before StartGame; otherwise StartGame fills it with a profile that has
  // colour adjustments.
  platform::VolumeProfile* profile = nullptr;

 private:
  std::filesystem::path previousRoot_;
};

TEST_F(BuiltInPagesTest, PagesAndItemsInTheirOrder) {
  StartGame();
  EXPECT_EQ(PageAt(0), generic->CameraDebugSettings());
  EXPECT_EQ(PageAt(1), generic->GenericDebugSettings());
  EXPECT_EQ(PageAt(0)->Title(), "Camera Settings");
  EXPECT_EQ(PageAt(1)->Title(), "Generic Settings");
  EXPECT_EQ(PageAt(2)->Title(), "Tumblekin");
  EXPECT_EQ(PageAt(0)->PageNumberText(), "1/3");
  EXPECT_EQ(PageAt(2)->PageNumberText(), "3/3");
  // The menu and the generic settings each hand out a list of pages; both have to hold the tuning
  // page as well as the built-in ones.
  EXPECT_EQ(menu->AllCurrentDebugPages().size(), 3u);
  EXPECT_EQ(Captions(1),
            (std::vector<std::string>{"Reload Current Scene", "Reset Player Prefs", "Copy Settings", "Paste Settings",
                                      "Load Prev Level", "Load Next Level", "Toggle FPS Counter"}));
  // The camera item is docked to the bottom of its page; the camera page does not scroll.
  auto* area = PageAt(0)->PageOptionContainer();
  EXPECT_EQ(area->anchorMax, platform::Vector2(1, 0));
  EXPECT_EQ(area->pivot, platform::Vector2(0.5f, 0));
  std::vector<std::string> tuningCaptions;
  // Collected first and compared as one list, so a failure prints all three captions in their
  // order.
  for (int k = 0; k < 3; ++k) tuningCaptions.push_back(Tuning(k)->ValueDescription());
  EXPECT_EQ(tuningCaptions, (std::vector<std::string>{"Sensibility", "Saturation", "Contrast"}));
}

TEST_F(BuiltInPagesTest, CameraItemDrivesTheMainCameraOffsetsAndDebugCamera) {
  // Stored offsets (0, 1, 0), (10, 0, 0) and 5 are published as soon as the page exists.
  Settings::SetFloat("DebugCameraMain CameraCamPositionY", 1);
  // A key is made of DebugCamera, the item's description and the name of the value: DebugCamera +
  // Main Camera + CamRotationX. Renaming the item would therefore lose its stored offsets.
  Settings::SetFloat("DebugCameraMain CameraCamRotationX", 10);
  Settings::SetFloat("DebugCameraMain CameraCamFOV", 5);
  StartGame();
  // Checked before any DebugCamera exists: the offsets are kept by the generic settings, so a
  // camera that is added later can still pick them up.
  EXPECT_EQ(generic->MainCameraOffsetPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(generic->MainCameraOffsetRotation(), Vector3(10, 0, 0));
  EXPECT_EQ(generic->MainCameraOffsetFOV(), 5.0f);

  auto* camera = GameObject::Create("Fixed Camera")->AddComponent<platform::Camera>();
  // The pose and field of view are given before SetTargetCamera, because they are the base that
  // the offsets are added to.
  camera->transform()->SetPosition({0, 2, -10});
  camera->fieldOfView = 60;
  auto* debugCamera = camera->gameObject()->AddComponent<DebugCamera>();
  debugCamera->SetTargetCamera(camera);
  Frames(1);
  EXPECT_EQ(DebugCamera::Instance(), debugCamera);
  // The angles pass through sines and cosines in float, so exact equality would be too strict; a
  // distance below 0.0001 counts as equal.
  auto near = [](Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; };
  // Base (0, 2, -10) plus the stored offset (0, 1, 0). The field of view below is 60 + 5 in the
  // same way.
  EXPECT_TRUE(near(camera->transform()->position(), {0, 3, -10}));
  EXPECT_TRUE(near(camera->transform()->eulerAngles(), {10, 0, 0}));
  // Shows the sign of the pitch: a positive x angle looks down, so forward is about (0, -0.174,
  // 0.985).
  EXPECT_TRUE(near(camera->transform()->forward(), {0, -std::sin(glm::radians(10.0f)), std::cos(glm::radians(10.0f))}))
      << "pitched down 10 degrees";
  EXPECT_FLOAT_EQ(camera->fieldOfView, 65);

  // Later changes apply to the captured base, never accumulate.
  MainCamera()->UpdateValue({1, 0, 0}, {0, 20, 0}, -2);
  // Two changes in a row tell the two ways of applying apart. Adding them up would give x = 3, a
  // turn of 50 and a field of view of 55; counting from the base gives 2, 30 and 60 - 3 = 57. The
  // y position is back at 2, as the stored offset of 1 was replaced too. No frame runs in between,
  // so the change reaches the camera within the call.
  MainCamera()->UpdateValue({2, 0, 0}, {0, 30, 0}, -3);
  EXPECT_TRUE(near(camera->transform()->position(), {2, 2, -10}));
  EXPECT_TRUE(near(camera->transform()->eulerAngles(), {0, 30, 0}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 57);
}

TEST_F(BuiltInPagesTest, LevelButtonsMoveTheStoredLevelNeverBelowZeroAndReload) {
  StartGame();
  std::vector<std::string> heard;
  auto& bus = DefaultGameEventSystemManager::Instance()->GameEventSystem();
  // Added after StartGame, since the bus belongs to the manager created there. Both listeners
  // write to one list, so the order between the two kinds of event is checked as well.
  bus.AddEventListener<ForceReloadLevelEvent>(platform::Action([&] { heard.push_back("reload"); }));
  bus.AddEventListener<ForceOverrideUserLevelEvent>(platform::Callback<void(const ForceOverrideUserLevelEvent&)>(
      [&](const ForceOverrideUserLevelEvent& e) { heard.push_back("level " + std::to_string(e.LevelsToModify())); }));
  auto level = [] { return DefaultUserManager::Instance()->UserData()->CurrentLevel(); };
  ASSERT_EQ(level(), 0);
  // At level 0 the stored level stays put, yet the press still raises its events: the first two
  // entries of the expected list come from here.
  Press("Load Prev Level");
  EXPECT_EQ(level(), 0);
  Press("Load Next Level");
  Press("Load Next Level");
  EXPECT_EQ(level(), 2);
  Press("Load Prev Level");
  EXPECT_EQ(level(), 1);
  // The level is written to the store as it changes, with no separate save step.
  EXPECT_EQ(Settings::GetString("UserData"), R"({"currentLevel":1})");
  Press("Reload Current Scene");
  // The number is the step asked for, not the level reached: the press at level 0 reports -1 as
  // well. Each level button raises the override before the reload. Four level presses give eight
  // entries, and the plain reload button adds the ninth, without an override.
  EXPECT_EQ(heard, (std::vector<std::string>{"level -1", "reload", "level 1", "reload", "level 1", "reload", "level -1",
                                             "reload", "reload"}));
}

TEST_F(BuiltInPagesTest, ResetPlayerPrefsEmptiesTheStoreAndLeavesShownValues) {
  StartGame();
  // Gives the store a key of the menu's own. The next line adds one that no menu item owns, so the
  // test shows that the reset is not limited to the menu's keys.
  Tuning(1)->UpdateValue(30, true);
  Settings::SetString("UserData", R"({"currentLevel":4})");
  Press("Reset Player Prefs");
  EXPECT_FALSE(Settings::HasKey("DebugFloatSaturation"));
  EXPECT_FALSE(Settings::HasKey("UserData"));
  // Deleting the keys doesn't reset the items: the item and the profile keep 30 for the rest of
  // this run.
  EXPECT_EQ(Tuning(1)->CurrentValue(), 30.0f);
  EXPECT_EQ(profile->colorAdjustments()->saturation(), 30.0f);
}

TEST_F(BuiltInPagesTest, FpsSwitchShowsTheOverlayAndSurvivesARestart) {
  StartGame();
  EXPECT_FALSE(FpsOverlay()->activeSelf());
  FpsSwitch()->UpdateValue(true, true);  // what a tap does, without the animation
  EXPECT_TRUE(FpsOverlay()->activeSelf());
  // The switch is kept as an integer, 1 for on, under DebugToggle followed by its caption.
  EXPECT_EQ(Settings::GetInt("DebugToggleToggle FPS Counter"), 1);
  Quit();
  StartGame();
  // Nothing has touched the new switch since the restart, so both its value and the visible
  // overlay must come from the stored 1.
  EXPECT_TRUE(FpsSwitch()->CurrentValue());
  EXPECT_TRUE(FpsOverlay()->activeSelf());
  FpsSwitch()->UpdateValue(false, true);
  EXPECT_FALSE(FpsOverlay()->activeSelf());
}

TEST_F(BuiltInPagesTest, TuningValuesAreRestoredAndAppliedAtStart) {
  // First start: sensibility stays 0.15, the profile's values become 0.
  profile = platform::Assets::Create<platform::VolumeProfile>();
  // This profile is in place before StartGame, which therefore keeps it. The values differ from 0
  // to make the overwriting visible.
  profile->AddColorAdjustments().SetSaturation(40);
  profile->AddColorAdjustments().SetContrast(-20);
  StartGame();
  EXPECT_FLOAT_EQ(GlobalVariables::inputSensibility, 0.15f);
  // With no stored number the item starts at 0 and applies that, so the profile's own 40 is lost.
  // Contrast goes from -20 to 0 the same way.
  EXPECT_EQ(profile->colorAdjustments()->saturation(), 0.0f);
  EXPECT_EQ(profile->colorAdjustments()->contrast(), 0.0f);
  Tuning(0)->UpdateValue(0, true);  // a sensibility of 0 is accepted
  EXPECT_EQ(GlobalVariables::inputSensibility, 0.0f);
  Tuning(0)->UpdateValue(0.4f, true);
  Tuning(1)->UpdateValue(-150, true);  // clamped
  Tuning(2)->UpdateValue(50, true);
  // -150 is below the lower limit, so -100 is what gets applied. The contrast of 50 lies within
  // the range and passes unchanged.
  EXPECT_EQ(profile->colorAdjustments()->saturation(), -100.0f);
  EXPECT_EQ(profile->colorAdjustments()->contrast(), 50.0f);

  Quit();
  // Both are put back by hand, since the static and the profile outlive Quit. Without this the
  // checks on 0.4 and 50 would pass even if nothing were restored.
  GlobalVariables::inputSensibility = 0.15f;
  profile->colorAdjustments()->SetContrast(0);
  StartGame();
  EXPECT_FLOAT_EQ(GlobalVariables::inputSensibility, 0.4f);
  EXPECT_EQ(profile->colorAdjustments()->saturation(), -100.0f);
  EXPECT_EQ(profile->colorAdjustments()->contrast(), 50.0f);

  // Without colour adjustments the items still work as stored numbers.
  profile->RemoveColorAdjustments();
  Tuning(2)->UpdateValue(10, true);
  EXPECT_EQ(Settings::GetFloat("DebugFloatContrast"), 10.0f);
  // The update stores its number without creating colour adjustments on a profile that has none.
  EXPECT_EQ(profile->colorAdjustments(), nullptr);
}

TEST_F(BuiltInPagesTest, CopiedDocumentHoldsTheThreePagesAndOnlyTheirRecords) {
  StartGame();
  std::vector<std::string> copies;
  // Added after the start, and it keeps one kind of event, so the list holds nothing but clipboard
  // writes made from here on.
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "clipboard_set") copies.push_back(line);
  });
  Press("Copy Settings");
  // The exact text, because documents copied earlier must stay readable. Every page writes all its
  // lists, empty ones included. The camera page has one camera record, the generic page one switch
  // (its buttons leave no record), and the tuning page three numbers. The sensibility is written
  // as 0.15, not with the digits of its float form.
  const std::string expected =
      std::string(R"({"pagesData":[{"debugToggleGroupData":[],"reziDozivCamerasData":[{"position":)") +
      R"({"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0},"fov":0}],)" + EMPTY_LISTS_AFTER_CAMERA +
      R"("debugBoolData":[]},{"debugToggleGroupData":[],"reziDozivCamerasData":[],)" + EMPTY_LISTS_AFTER_CAMERA +
      R"("debugBoolData":[{"data":false}]},{"debugToggleGroupData":[],"reziDozivCamerasData":[],)" +
      R"("debugInputData":[{"data":0.15},{"data":0},{"data":0}],"debugIntInputData":[],)" +
      R"("debugLabelInputData":[],"debugColorData":[],"debugBoolData":[]}]})";
  EXPECT_EQ(Clipboard::text(), expected);
  // One press writes the clipboard once. The trace line is itself JSON, so the quotes of the
  // document appear escaped in it.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_THAT(copies[0], HasSubstr(R"("event":"clipboard_set","text":"{\"pagesData\":[{)"));
}

TEST_F(BuiltInPagesTest, CopyThenPasteRestoresEveryValueAndTracesThePastedOnes) {
  StartGame();
  // Every number differs from the others, so a swapped axis or two values in each other's place
  // would show.
  MainCamera()->UpdateValue({1, 2, 3}, {4, 5, 6}, 7);
  FpsSwitch()->UpdateValue(true, true);
  Tuning(0)->UpdateValue(2.5f, true);
  Tuning(1)->UpdateValue(-30, true);
  Tuning(2)->UpdateValue(45, true);
  generic->CopyData();
  const std::string copied = Clipboard::text();

  // Everything is moved away from the copied values first; otherwise the checks below would pass
  // even if the paste did nothing.
  MainCamera()->UpdateValue({}, {}, 0);
  FpsSwitch()->UpdateValue(false, true);
  for (int k = 0; k < 3; ++k) Tuning(k)->UpdateValue(1, true);
  std::vector<std::string> sets;
  // Added after the values were changed by hand, so the writes it collects come from the paste.
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "prefs_set") sets.push_back(line);
  });
  testing_support::LogCapture log;
  generic->PasteData();
  EXPECT_FALSE(log.Contains(DebugGeneric::PASTE_ERROR));

  // The pasted values are looked for where they take effect and in the store: the published
  // offsets, the overlay, the global and the profile, then the saved keys.
  EXPECT_EQ(generic->MainCameraOffsetPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(generic->MainCameraOffsetRotation(), Vector3(4, 5, 6));
  EXPECT_EQ(generic->MainCameraOffsetFOV(), 7.0f);
  EXPECT_TRUE(FpsSwitch()->CurrentValue());
  EXPECT_TRUE(FpsOverlay()->activeSelf());
  EXPECT_FLOAT_EQ(GlobalVariables::inputSensibility, 2.5f);
  EXPECT_EQ(profile->colorAdjustments()->saturation(), -30.0f);
  EXPECT_EQ(profile->colorAdjustments()->contrast(), 45.0f);
  EXPECT_EQ(Settings::GetFloat("DebugFloatSensibility"), 2.5f);
  EXPECT_EQ(Settings::GetFloat("DebugCameraMain CameraCamPositionZ"), 3.0f);
  EXPECT_EQ(Settings::GetInt("DebugToggleToggle FPS Counter"), 1);
  // Copying again has to give the same text character for character, so no value loses precision
  // on the way through the document.
  generic->CopyData();
  EXPECT_EQ(Clipboard::text(), copied);
  EXPECT_THAT(sets, testing::Contains(HasSubstr(R"("key":"DebugFloatSensibility","value":2.5)")));
  EXPECT_THAT(sets, testing::Contains(HasSubstr(R"("key":"DebugCameraMain CameraCamFOV","value":7)")));
  EXPECT_THAT(sets, testing::Contains(HasSubstr(R"("key":"DebugToggleToggle FPS Counter","value":1)")));
}

TEST_F(BuiltInPagesTest, MoreAndFewerPageRecordsApplyWhatHasAPage) {
  StartGame();
  // This page names its camera list first, while a copied page names the toggle groups first. It
  // must be applied all the same, so lists are found by name and not by their order.
  const std::string camera =
      R"({"reziDozivCamerasData":[{"position":{"x":1,"y":0,"z":0},"rotation":)"
      R"({"x":0,"y":0,"z":0},"fov":0}],"debugToggleGroupData":[],"debugInputData":[],)"
      R"("debugIntInputData":[],"debugLabelInputData":[],"debugColorData":[],"debugBoolData":[]})";
  const std::string generic2 = R"({"debugToggleGroupData":[],"reziDozivCamerasData":[],"debugInputData":[],)"
                               R"("debugIntInputData":[],"debugLabelInputData":[],"debugColorData":[],)"
                               R"("debugBoolData":[{"data":true}]})";
  // Its first number, 3, is the sensibility that the longer document is expected to leave behind.
  const std::string tuning3 = R"({"debugToggleGroupData":[],"reziDozivCamerasData":[],"debugInputData":[{"data":3},)"
                              R"({"data":4},{"data":5}],"debugIntInputData":[],"debugLabelInputData":[],)"
                              R"("debugColorData":[],"debugBoolData":[]})";
  // logs tells whether the paste error is expected, and sensibility is the value the tuning item
  // must show afterwards.
  struct Case {
    const char* name;
    std::string document;
    bool logs;
    float sensibility;
  };
  // Records are matched to pages by position. A fourth record has no page and is dropped without
  // an error. With two records the tuning page gets nothing and keeps 0.15, and the error is
  // logged after the first two pages were applied.
  const Case cases[] = {
      {"one more", R"({"pagesData":[)" + camera + "," + generic2 + "," + tuning3 + "," + tuning3 + "]}", false, 3},
      {"one fewer", R"({"pagesData":[)" + camera + "," + generic2 + "]}", true, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The values are put back before each case, or the second one would find what the first had
    // pasted and prove nothing.
    MainCamera()->UpdateValue({}, {}, 0);
    FpsSwitch()->UpdateValue(false, true);
    Tuning(0)->UpdateValue(0.15f, true);
    Clipboard::SetText(c.document);
    testing_support::LogCapture log;
    generic->PasteData();
    EXPECT_EQ(log.Contains(DebugGeneric::PASTE_ERROR, platform::LogLevel::Error), c.logs);
    EXPECT_EQ(generic->MainCameraOffsetPosition(), Vector3(1, 0, 0));  // applied either way
    EXPECT_TRUE(FpsSwitch()->CurrentValue());
    EXPECT_FLOAT_EQ(Tuning(0)->CurrentValue(), c.sensibility);
  }
}

TEST_F(BuiltInPagesTest, TextThatIsNotADocumentOfThisBuildChangesNothingAndLeavesTheMenuUsable) {
  StartGame();
  // The cases below edit these values as text: they search the copied document for "fov":3, "x":1
  // and {"data":12}. Changing a number here means changing it there.
  MainCamera()->UpdateValue({1, 1, 1}, {2, 2, 2}, 3);
  Tuning(1)->UpdateValue(12, true);
  generic->CopyData();
  const std::string before = Clipboard::text();
  // Seventy lists inside one another, all closed again, so the text is not merely cut short. It is
  // tried on its own and as the content of pagesData.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  const char* const empties = R"("debugToggleGroupData":[],"debugInputData":[],"debugIntInputData":[],)"
                              R"("debugLabelInputData":[],"debugColorData":[],"debugBoolData":[]})";
  struct Case {
    const char* name;
    std::string text;
  };
  // The limits behind the numbers: the field of view is 60 plus the offset, so 120 gives 180 and
  // -60 gives 0, both refused. 1e39 is above the largest float, about 3.4e38, 1e999 is beyond a
  // double, and 4294967296 is 2^32, too big for 32 bits. Leading spaces are valid JSON, so the
  // oversized text fails for its length. Where 12 becomes 50 as well, a half-applied paste would
  // show in the saturation.
  const Case cases[] = {
      {"empty", ""},
      {"plain text", "copy these settings to the other phone"},
      {"null", "null"},
      {"a list", "[1,2,3]"},
      {"no pages", "{}"},
      {"pages not a list", R"({"pagesData":7})"},
      {"truncated", before.substr(0, before.size() / 2)},
      {"nested too deep", deep},
      {"nested too deep inside", R"({"pagesData":[)" + deep + "]}"},
      {"number out of range", R"({"pagesData":[{"debugInputData":[{"data":1e999}]}]})"},
      {"NaN", R"({"pagesData":[{"debugInputData":[{"data":NaN}]}]})"},
      {"integer out of range", R"({"pagesData":[{"debugToggleGroupData":[{"data":4294967296}]}]})"},
      {"wrong kind", R"({"pagesData":[{"debugBoolData":[{"data":"yes"}]}]})"},
      {"over the size limit", std::string(Clipboard::MAX_BYTES + 1, ' ') + before},
      // A list missing on the first page: its camera record is applied by position only when
      // the list is there, so nothing of this one reaches an item.
      {"missing list", std::string(R"({"pagesData":[{"debugToggleGroupData":[],"debugColorData":[]}]})")},
      // Offsets that would make the camera unusable: refused before anything is applied, the
      // later pages' values included.
      {"field of view of 180",
       Replaced(Replaced(before, "\"fov\":3", "\"fov\":120"), "{\"data\":12}", "{\"data\":50}")},
      {"field of view of 0", Replaced(Replaced(before, "\"fov\":3", "\"fov\":-60"), "{\"data\":12}", "{\"data\":50}")},
      {"field of view far out", Replaced(before, "\"fov\":3", "\"fov\":1e30")},
      {"offset beyond a float", Replaced(Replaced(before, "\"x\":1", "\"x\":1e39"), "{\"data\":12}", "{\"data\":50}")},
  };
  // Nothing is put back between the cases, as each must leave the values untouched. If one of them
  // changes something, the cases after it fail too, so look at the first failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clipboard::SetText(c.text);
    testing_support::LogCapture log;
    generic->PasteData();
    EXPECT_TRUE(log.Contains(DebugGeneric::PASTE_ERROR, platform::LogLevel::Error));
    // Replaces the rejected text on the clipboard with the current values. Comparing it with the
    // first copy checks all items at once; the two keys below cover the store.
    generic->CopyData();  // still usable, and nothing changed
    EXPECT_EQ(Clipboard::text(), before);
    EXPECT_EQ(Settings::GetFloat("DebugFloatSaturation"), 12.0f);
    EXPECT_EQ(Settings::GetFloat("DebugCameraMain CameraCamFOV"), 3.0f);
  }
  // More records of a kind than the page has items: those with an item stay applied.
  Clipboard::SetText(R"({"pagesData":[{"debugToggleGroupData":[],"reziDozivCamerasData":[{"position":{"x":9,"y":9,)"
                     R"("z":9},"rotation":{"x":9,"y":9,"z":9},"fov":9},{"position":{"x":8,"y":8,"z":8},"rotation":)"
                     R"({"x":8,"y":8,"z":8},"fov":8}],)" +
                     std::string(empties) + "]}");
  testing_support::LogCapture log;
  generic->PasteData();
  EXPECT_TRUE(log.Contains(DebugGeneric::PASTE_ERROR, platform::LogLevel::Error));
  // The first record reaches the one camera item and the second has none, so the result is 9 and
  // not 8. Unlike a surplus page, a surplus record logs the error, though what was applied stays.
  EXPECT_EQ(generic->MainCameraOffsetFOV(), 9.0f);
}

}  // namespace

namespace {

TEST_F(BuiltInPagesTest, ToastsSayWhatCopyPasteAndResetDidAndGoAwayByThemselves) {
  StartGame();
  std::vector<std::string> toasts;
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "toast") toasts.push_back(line);
  });
  // Fetched once and used for all the cases: the same toast object shows one message after
  // another.
  const platform::Toast* toast = platform::Toast::Current();
  ASSERT_NE(toast, nullptr);
  struct Case {
    const char* action;
    std::string clipboard;  // set before the action when not empty
    std::string shown;
  };
  // The order matters: the first paste has no text of its own and uses what the copy before it put
  // on the clipboard. The reset comes last, as it empties the store.
  const Case cases[] = {
      {"Copy Settings", "", "Settings copied"},
      {"Paste Settings", "", "Settings pasted"},
      {"Paste Settings", "not a document", "Couldn't parse the clipboard"},
      {"Reset Player Prefs", "", "Settings deleted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action + (" " + c.clipboard));
    if (!c.clipboard.empty()) Clipboard::SetText(c.clipboard);
    // Cleared right before the press, so the count below is that of this one action.
    toasts.clear();
    testing_support::LogCapture log;
    Press(c.action);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_THAT(toasts[0], HasSubstr("\"event\":\"toast\",\"text\":\"" + c.shown + "\""));
    EXPECT_EQ(toast->shownText(), c.shown);
    EXPECT_TRUE(menuObject->transform()->Find("Toast")->Find("ToastPanel")->gameObject()->activeSelf());
    // A bad paste keeps its log line beside the toast.
    EXPECT_EQ(log.Contains(DebugGeneric::PASTE_ERROR, platform::LogLevel::Error), c.shown == DebugGeneric::PASTE_ERROR);
    // The cast drops a fraction of a frame, so two more frames are run: a toast of 2 s would get
    // 122. After them both the text and the panel must be gone.
    Frames(static_cast<int>(toast->seconds * 60) + 2);
    EXPECT_EQ(toast->shownText(), "");
    EXPECT_FALSE(menuObject->transform()->Find("Toast")->Find("ToastPanel")->gameObject()->activeSelf());
  }
}

}  // namespace
