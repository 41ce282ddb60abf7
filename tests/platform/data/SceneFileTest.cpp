// Scenes and prefabs as data files: fields by kind, references by id, prefab instances,
// the resource loader, and errors that name the file and the field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/Assets.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataScenes.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/Objects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/Process.h"
#include "support/Recorder.h"

using platform::GameObject;
using platform::Ref;
using testing::HasSubstr;
using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

// Loads scenes and prefabs from JSON written into a scratch folder, then checks the live objects
// or the logged errors. The component types describe their fields and callable methods by name,
// and the fixture registers them, points the asset root at the scratch folder and installs the
// file-based scene source. A test writes its files first, then calls LoadScene or a prefab loader
// and finds the resulting components to inspect. The asset root is static state, so the fixture
// saves it and puts it back.
enum class Element { None = 0, Fire = 8, Water = 4 };

// A plain struct used as a field, not a component. Its reference is found by id like a component's
// own, and errors inside it carry the outer field's name first, as in "hit: element: ...".
struct Hit {
  Element element = Element::None;
  float amount = 0.0f;
  Ref<GameObject> owner;
  static void Describe(platform::TypeDescription<Hit>& type) {
    type.Field("element", &Hit::element).Field("amount", &Hit::amount).Field("owner", &Hit::owner);
  }
};

class Hazard : public platform::Component {
 public:
  Hit hit;
  // Starts true so that a false from the file proves the field was read.
  bool sizeOut = true;
  int count = 0;
  std::string label;
  platform::Vector3 offset{0};
  platform::Color tint;
  Ref<platform::Image> bar;
  std::vector<Ref<GameObject>> layouts;
  platform::Prefab spawn;
  platform::AuthoredEvent onHit;
  // The counters and amountSeenInAwake are not described below, so a file cannot set them; only
  // running code changes them.
  int awakeCount = 0;
  int boomCount = 0;
  // -1 means Awake has not run, which sets it apart from an Awake that saw the default amount of
  // 0.
  float amountSeenInAwake = -1.0f;

  void Awake() override {
    ++awakeCount;
    amountSeenInAwake = hit.amount;
  }
  void Boom() { ++boomCount; }

  static void Describe(platform::TypeDescription<Hazard>& type) {
    // The names given here are the keys a file uses. Invokable makes Boom callable from an
    // authored event, where a file spells it "Hazard.Boom"; a method not listed is refused.
    type.Field("hit", &Hazard::hit)
        .Field("sizeOut", &Hazard::sizeOut)
        .Field("count", &Hazard::count)
        .Field("label", &Hazard::label)
        .Field("offset", &Hazard::offset)
        .Field("tint", &Hazard::tint)
        .Field("bar", &Hazard::bar)
        .Field("layouts", &Hazard::layouts)
        .Field("spawn", &Hazard::spawn)
        .Field("onHit", &Hazard::onHit)
        .Invokable<&Hazard::Boom>("Boom");
  }
};

// Two references a file must set and one it may leave out.
class Gauge : public platform::Component {
 public:
  Ref<platform::Image> fill;
  Ref<platform::Image> mark;
  Ref<platform::Image> glow;
  static void Describe(platform::TypeDescription<Gauge>& type) {
    // A Required field left out does not fail the load; it causes a warning that names the field.
    // A plain Field such as glow may be missing silently.
    type.Required("fill", &Gauge::fill).Required("mark", &Gauge::mark).Field("glow", &Gauge::glow);
  }
};

}  // namespace

// A specialization must stand in a namespace that encloses the template's own, so the unnamed
// namespace is closed around it. Names are matched to values through the table, which lets the
// values be sparse and unordered; the table's order is also the order of the "known" list in
// errors.
template <>
struct platform::EnumNames<Element> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, Element> values[] = {
      {"None", Element::None}, {"Fire", Element::Fire}, {"Water", Element::Water}};
};

namespace {

class SceneFileTest : public EngineTest {
 protected:
  SceneFileTest() {
    // Must be read before SetRoot replaces it, or the destructor would restore the scratch folder.
    previousRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "scenes");
    std::filesystem::create_directories(dir_.path() / "prefabs");
    std::filesystem::create_directories(dir_.path() / "resources/Popups/Prefabs");
    platform::ComponentRegistry::Register<Hazard>("Hazard");
    platform::ComponentRegistry::Register<platform::Image>("Image");
    platform::ComponentRegistry::Register<Gauge>("Gauge");
    // From here on LoadScene("Street") is answered from scenes/Street.json under the scratch
    // folder.
    engine.scenes().SetSceneSource(&source_);
  }
  // The body runs before the members are destroyed, so the root no longer points at the scratch
  // folder when dir_ goes.
  ~SceneFileTest() override { platform::Assets::SetRoot(previousRoot_); }

  void Write(const std::string& path, const std::string& text) { dir_.Write(path, text); }
  // Each test writes files under its own names: parsed files are kept for the whole run.
  std::string Unique(const std::string& stem) { return stem + std::to_string(counter_++); }

  ScratchDir dir_;
  platform::DataScenes source_;
  std::filesystem::path previousRoot_;
  // Each test gets a new fixture, so the count restarts at 0: Unique("Broken") gives Broken0, then
  // Broken1. Stems must therefore differ between tests as well.
  int counter_ = 0;
};

TEST_F(SceneFileTest, FieldsOfEveryKindAndReferencesById) {
  Write("prefabs/Spark.json", R"({"name":"Spark","components":[{"type":"Image","color":[1,0.5,0]}]})");
  // References are ids of objects in the same scene, and the hazard refers to itself through "h".
  // The name passed to LoadScene is the file name without folder and extension.
  Write("scenes/KindsLevel.json", R"({"objects":[
    {"id":"bar","name":"Bar","rect":{"anchorMin":[0,0],"anchorMax":[1,0],"sizeDelta":[0,40]},
     "components":[{"type":"Image","color":[0,1,0,0.5]}]},
    {"id":"a","name":"LayoutA","active":false},
    {"id":"b","name":"LayoutB","position":[1,2,3],"rotation":[0,90,0],"scale":[2,2,2],"layer":"Hazards"},
    {"id":"h","name":"Hazard","children":[{"name":"Child"}],
     "components":[{"type":"Hazard","hit":{"element":"Fire","amount":15,"owner":"h"},"sizeOut":false,
                    "count":3,"label":"fire","offset":[0,1,0],"tint":[0.1,0.2,0.3],"bar":"bar",
                    "layouts":["a","b"],"spawn":"prefabs/Spark.json",
                    "onHit":[{"target":"h","method":"Hazard.Boom"}]}]}
  ]})");
  ASSERT_TRUE(engine.scenes().LoadScene("KindsLevel"));
  auto* hazard = platform::FindObjectOfType<Hazard>();
  ASSERT_NE(hazard, nullptr);
  EXPECT_EQ(hazard->hit.element, Element::Fire);
  EXPECT_EQ(hazard->hit.amount, 15.0f);
  EXPECT_EQ(hazard->hit.owner.Get(), hazard->gameObject());
  EXPECT_FALSE(hazard->sizeOut);
  EXPECT_EQ(hazard->count, 3);
  EXPECT_EQ(hazard->label, "fire");
  EXPECT_EQ(hazard->offset, platform::Vector3(0, 1, 0));
  // The file gives three numbers, so alpha is filled in as 1.
  EXPECT_EQ(hazard->tint, platform::Color(0.1f, 0.2f, 0.3f, 1.0f));
  // The file names an object, and the reference ends up at that object's component of the field's
  // type.
  ASSERT_TRUE(hazard->bar);
  EXPECT_EQ(hazard->bar->color.a, 0.5f);
  // The "rect" member is what gives the object a RectTransform.
  EXPECT_NE(dynamic_cast<platform::RectTransform*>(hazard->bar->transform()), nullptr);
  ASSERT_EQ(hazard->layouts.size(), 2u);
  // An inactive object can still be the target of a reference, and the list keeps the file's
  // order.
  EXPECT_FALSE(hazard->layouts[0]->activeSelf());
  EXPECT_EQ(hazard->layouts[1]->transform()->localPosition(), platform::Vector3(1, 2, 3));
  EXPECT_EQ(platform::LayerMask::LayerToName(hazard->layouts[1]->layer()), "Hazards");
  EXPECT_EQ(hazard->transform()->childCount(), 1);
  // Fields are set before Awake runs.
  EXPECT_EQ(hazard->awakeCount, 1);
  EXPECT_EQ(hazard->amountSeenInAwake, 15.0f);

  // The target and method were given as text in the file; one call to Boom shows that both were
  // found.
  hazard->onHit.Invoke();
  EXPECT_EQ(hazard->boomCount, 1);
  GameObject* spark = platform::Instantiate(hazard->spawn, hazard->transform());
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark");
  EXPECT_EQ(spark->GetComponent<platform::Image>()->color.g, 0.5f);
}

TEST_F(SceneFileTest, PrefabInstancesInsideScenesAndTheResourceLoader) {
  Write("prefabs/Window.json", R"({"name":"Window","components":[{"type":"Hazard","count":7}],
                                   "children":[{"name":"Glass"}]})");
  // Members beside "prefab" override the prefab's own: the first instance is renamed and moved,
  // while the second keeps the name Window. Both take count 7 from the prefab.
  Write("scenes/Street.json", R"({"objects":[{"prefab":"prefabs/Window.json","name":"Window 1","position":[4,0,0]},
                                            {"id":"w","prefab":"prefabs/Window.json"},
                                            {"name":"Watcher","components":[{"type":"Hazard","layouts":["w/Glass"]}]}]})");
  Write("resources/Popups/Prefabs/WinPopup.json", R"({"name":"WinPopup","components":[{"type":"Hazard"}]})");
  ASSERT_TRUE(engine.scenes().LoadScene("Street"));
  // The checks below index this list, so they rely on the components coming back in the file's
  // order.
  const auto hazards = platform::FindObjectsOfType<Hazard>();
  ASSERT_EQ(hazards.size(), 3u);
  EXPECT_EQ(hazards[0]->gameObject()->name(), "Window 1");
  EXPECT_EQ(hazards[0]->count, 7);
  EXPECT_EQ(hazards[0]->transform()->position().x, 4.0f);
  EXPECT_EQ(hazards[1]->gameObject()->name(), "Window");
  EXPECT_EQ(hazards[1]->transform()->GetChild(0)->gameObject()->name(), "Glass");
  // A part of a prefab instance, by the instance's id and the child's path.
  ASSERT_EQ(hazards[2]->layouts.size(), 1u);
  EXPECT_EQ(hazards[2]->layouts[0].Get(), hazards[1]->transform()->GetChild(0)->gameObject());

  // Resource paths start below the resources folder and leave out the extension.
  const auto popup = platform::Resources::Load("Popups/Prefabs/WinPopup");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->name(), "WinPopup");
  LogCapture log;
  // A missing resource gives an empty result and a log entry with the path asked for.
  EXPECT_FALSE(platform::Resources::Load("Popups/Prefabs/Nope"));
  EXPECT_TRUE(log.Contains("Popups/Prefabs/Nope"));
}

TEST_F(SceneFileTest, BrokenFilesNameTheFileAndTheFieldAndLeaveNothingBehind) {
  struct Case {
    const char* objects;
    const char* says;
  };
  // Messages lead from the object through the component to the field, with zero-based positions.
  // In the x/In/Deep case the child In exists but Deep does not, and the message quotes the whole
  // path after the id.
  const Case cases[] = {
      {R"([{"name":"A","components":[{"type":"Hazard","count":"three"}]}])",
       R"(objects[0] "A" > components[0] Hazard > count: expected an integer, got a string)"},
      {R"([{"name":"A","components":[{"type":"Hazard","sizeOut":1}]}])", "sizeOut: expected true or false"},
      {R"([{"name":"A","components":[{"type":"Hazard","hit":{"element":"Ice"}}]}])",
       R"(hit: element: unknown value "Ice" (known: None, Fire, Water))"},
      {R"([{"name":"A","components":[{"type":"Hazard","hit":{"damage":1}}]}])",
       "hit: unknown field 'damage' (fields: element, amount, owner)"},
      {R"([{"name":"A","components":[{"type":"Hazard","bar":"nobody"}]}])", "bar: no object with id 'nobody'"},
      {R"([{"id":"x","name":"X"},{"name":"A","components":[{"type":"Hazard","bar":"x"}]}])",
       "bar: object 'x' has no component of the field's type"},
      {R"([{"id":"x","name":"X","children":[{"name":"In"}]},{"name":"A","components":[{"type":"Hazard","bar":"x/In/Deep"}]}])",
       "bar: object 'x' has nothing at 'In/Deep'"},
      {R"([{"name":"A","components":[{"type":"Hazard","offset":[1,2]}]}])", "offset: expected an array of 3 numbers"},
      {R"([{"name":"A","components":[{"type":"Hazard","spawn":"prefabs/Missing.json"}]}])",
       "Missing.json: no such file"},
      {R"([{"name":"A","components":[{"type":"Hazard","spawn":"../../etc/passwd"}]}])", "leaves the assets folder"},
      {R"([{"id":"a","name":"A","components":[{"type":"Hazard","onHit":[{"target":"a","method":"Hazard.Explode"}]}]}])",
       "onHit: [0]: 'Hazard.Explode' is not an invokable method"},
      {R"([{"name":"A","components":[{"type":"Teapot"}]}])", "unknown component type 'Teapot'"},
      {R"([{"name":"A","colour":[1,1,1]}])", "unknown member 'colour'"},
      {R"([{"id":"a"},{"id":"a"}])", "id 'a' is used twice"},
      {R"([{"name":"A","children":[{"name":"B","position":"up"}]}])",
       R"(objects[0] "A" > children[0] "B" > position: expected an array of 3 numbers)"},
  };
  for (const auto& c : cases) {
    // A new name for each case, because a repeated one would be answered with the file already
    // parsed.
    const std::string name = Unique("Broken");
    Write("scenes/" + name + ".json", std::string(R"({"objects":)") + c.objects + "}");
    // Created inside the loop so that a message from an earlier case cannot satisfy a later one.
    LogCapture log;
    engine.scenes().LoadScene(name);
    EXPECT_TRUE(log.Contains(name + ".json: ", platform::LogLevel::Error)) << c.objects;
    EXPECT_TRUE(log.Contains(c.says, platform::LogLevel::Error))
        << c.objects << "\n"
        << (log.entries().empty() ? "" : log.entries().back().message);
    // Some cases fail only after valid objects were read, such as X before A, so the load must
    // also take away what it had already built.
    EXPECT_EQ(platform::FindObjectOfType<Hazard>(), nullptr) << c.objects;
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 0) << c.objects;
  }

  // The text breaks off inside the list, so this fails in the parser, before any object or field
  // can be named.
  const std::string invalid = Unique("Invalid");
  Write("scenes/" + invalid + ".json", "{\"objects\": [");
  LogCapture log;
  engine.scenes().LoadScene(invalid);
  EXPECT_TRUE(log.Contains("not valid JSON"));
}

TEST_F(SceneFileTest, APrefabThatContainsItselfIsRefused) {
  Write("prefabs/Loop.json", R"({"name":"Loop","children":[{"prefab":"prefabs/Loop.json"}]})");
  // Loading succeeds because the nested prefab is not expanded yet. That happens in Instantiate,
  // which would never end without the limit of 16.
  const auto prefab = platform::Prefabs::Load("prefabs/Loop.json");
  ASSERT_TRUE(prefab);
  LogCapture log;
  EXPECT_EQ(platform::Instantiate(*prefab), nullptr);
  EXPECT_TRUE(log.Contains("prefabs nest more than 16 deep"));
  // The levels built before the limit was reached must be gone too.
  EXPECT_EQ(engine.scenes().activeScene().rootCount(), 0);
}

}  // namespace

TEST_F(SceneFileTest, ARequiredReferenceLeftUnsetIsSaidOnceNamingTheObjectAndTheFields) {
  struct Case {
    const char* gauge;    // the Gauge component's members
    const char* warning;  // the one warning expected, or "" for none
  };
  // Two unset fields share one warning, listed in the order they were described. The last case
  // sets only glow, which is optional, so fill and mark are both reported and glow is not.
  const Case cases[] = {
      {R"("fill":"img","mark":"img")", ""},
      {R"("fill":"img")", "objects[1] \"Dial\" > components[0] Gauge > required reference unset: 'mark' ("},
      {R"("glow":"img")", "Gauge > required reference unset: 'fill', 'mark' ("},
  };
  for (const Case& c : cases) {
    const std::string name = Unique("Gauges");
    // Img comes first, which makes Dial objects[1] in the expected warning. The case's members are
    // spliced in after the component's type.
    Write("scenes/" + name + ".json",
          std::string(R"({"objects":[{"id":"img","name":"Img","components":[{"type":"Image"}]},)") +
              R"({"name":"Dial","components":[{"type":"Gauge",)" + c.gauge + "}]}]}");
    LogCapture log;
    // The load has to succeed even with required references unset.
    ASSERT_TRUE(engine.scenes().LoadScene(name)) << c.gauge;
    std::vector<std::string> warnings;
    // Gathers every matching message instead of asking Contains, because a warning given twice
    // must fail the test.
    for (const auto& entry : log.entries()) {
      if (entry.message.find("required reference unset") != std::string::npos) warnings.push_back(entry.message);
    }
    if (std::string(c.warning).empty()) {
      EXPECT_TRUE(warnings.empty()) << c.gauge << ": " << (warnings.empty() ? "" : warnings.front());
    } else {
      // An ASSERT, since front() below needs an entry.
      ASSERT_EQ(warnings.size(), 1u) << c.gauge;
      EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
      EXPECT_NE(warnings.front().find(name + ".json"), std::string::npos) << warnings.front();
    }
  }
}
