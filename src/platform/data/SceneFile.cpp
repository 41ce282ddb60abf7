/*
 * Builds game objects from JSON documents kept in the asset cache. A Builder works in two passes
 * over one file: Create and Fill make the objects, register ids and add components, then
 * ApplyFields reads the component fields, so a field may refer to an object that comes later in
 * the file. Both passes share a LoadContext, which holds the ids and the place reported in errors.
 * Inside the Builder errors travel as AssetError; the field readers below return a Result, which
 * the Builder turns into an AssetError with the place in front. A nested prefab runs both passes
 * with a context of its own before the outer file goes on.
 */
#include "platform/data/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/base/Assert.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/data/AssetCache.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"

namespace platform {

using nlohmann::json;

namespace {
constexpr int MAX_FILE_NESTING = 64;
constexpr int MAX_PREFAB_DEPTH = 16;

SceneFile::RectReader rectReader = nullptr;

// A component whose fields are read once every object of the file exists.
struct PendingFields {
  Component* component;
  const ComponentType* type;
  const json* value;
  std::vector<std::string> path;
};

class Builder {
 public:
  explicit Builder(LoadContext& context) : context_(context) {}

  // The object is recorded in built_ before Fill runs, so that Discard also finds an object whose
  // own members turn out to be wrong.
  GameObject* Create(const json& value, Transform* parent) {
    Expect(value.is_object(), "expected an object, got " + detail::KindOf(value));
    GameObject* object = GameObject::Create(NameOf(value, "GameObject"), parent);
    built_.emplace_back(object);
    Fill(value, *object);
    return object;
  }

  // Applies one JSON object to an existing game object. The order matters: the prefab comes first,
  // so that the instance's own rect, position, rotation, scale, layer and active state override
  // what the prefab's root set. Component fields are only queued here.
  void Fill(const json& value, GameObject& object) {
    static const std::set<std::string> allowed = {"id",    "name", "active", "layer",      "position", "rotation",
                                                  "scale", "rect", "prefab", "components", "children"};
    Expect(value.is_object(), "expected an object, got " + detail::KindOf(value));
    // Unknown members are refused before anything is applied, so a misspelt name is an error and
    // not a setting silently lost.
    for (const auto& [key, member] : value.items()) {
      if (!allowed.count(key)) Fail("unknown member '" + key + "'");
    }
    if (value.contains("name")) object.SetName(NameOf(value, object.name()));
    if (auto id = value.find("id"); id != value.end()) {
      Expect(id->is_string() && !id->get<std::string>().empty(), "id must be a non-empty string");
      // emplace leaves an existing entry alone and reports false, which is how a second use of an
      // id is caught.
      Expect(context_.ids.emplace(id->get<std::string>(), &object).second,
             "id '" + id->get<std::string>() + "' is used twice");
    }
    if (auto prefab = value.find("prefab"); prefab != value.end()) {
      Expect(!value.contains("components") && !value.contains("children"),
             "a prefab instance takes its components and children from the prefab");
      Expect(prefab->is_string(), "prefab must be a path under the assets folder");
      // The depth is 0 for a scene, and each nested file is built with one more. A chain of 16
      // nested prefabs passes; the next level finds prefabDepth at 16 and fails, which ends a
      // cycle.
      Expect(context_.prefabDepth < MAX_PREFAB_DEPTH,
             "prefabs nest more than 16 deep (a prefab that contains itself?)");
      // The prefab's root may carry a name and would overwrite the one set above, so the
      // instance's name is put back. An instance without a name keeps the prefab's.
      const std::string name = object.name();
      SceneFile::BuildPrefab(prefab->get<std::string>(), object, context_.prefabDepth + 1);
      if (value.contains("name")) object.SetName(name);
    }
    if (auto rect = value.find("rect"); rect != value.end()) ReadRect(*rect, object);
    // Fetched only after the prefab and rect steps, because reading a rect adds a RectTransform to
    // the object.
    Transform* t = object.transform();
    if (auto p = value.find("position"); p != value.end()) t->SetLocalPosition(Read<Vector3>(*p, "position"));
    if (auto r = value.find("rotation"); r != value.end()) t->SetLocalEulerAngles(Read<Vector3>(*r, "rotation"));
    if (auto s = value.find("scale"); s != value.end()) t->SetLocalScale(Read<Vector3>(*s, "scale"));
    if (auto layer = value.find("layer"); layer != value.end()) {
      Expect(layer->is_string(), "layer must be a layer name");
      const int index = LayerMask::Define(layer->get<std::string>());
      Expect(index >= 0, "no free layer for '" + layer->get<std::string>() + "'");
      object.SetLayer(index);
    }
    if (auto components = value.find("components"); components != value.end()) {
      Expect(components->is_array(), "components must be an array");
      for (std::size_t i = 0; i < components->size(); ++i) AddComponent((*components)[i], object, i);
    }
    if (auto children = value.find("children"); children != value.end()) {
      Expect(children->is_array(), "children must be an array");
      for (std::size_t i = 0; i < children->size(); ++i) {
        // On an error the pop is skipped, which does no harm: Fail has already put the path into
        // its message, and the exception ends this file's build.
        context_.path.push_back("children[" + std::to_string(i) + "]" + Label((*children)[i]));
        Create((*children)[i], t);
        context_.path.pop_back();
      }
    }
    if (auto active = value.find("active"); active != value.end()) {
      Expect(active->is_boolean(), "active must be true or false");
      object.SetActive(active->get<bool>());
    }
  }

  // Second pass, to be run once after the last Create or Fill, when the ids are complete.
  // Components are handled in the order they were added, an object's own before those of its
  // children.
  void ApplyFields() {
    for (const auto& pending : pending_) {
      context_.path = pending.path;
      const auto read =
          ReadDescribedFields(pending.type->fields(), pending.component, *pending.value, context_, "type");
      if (!read) Fail(read.error());
      ReportUnsetReferences(*pending.type, *pending.component);
    }
  }

  // A wiring mistake is not fatal (the component skips what needs the reference), but it
  // is said once per object, with every required reference the file left unset.
  void ReportUnsetReferences(const ComponentType& type, const Component& component) const {
    std::string unset;
    for (const auto& field : type.fields()) {
      // Only a field with an isSet check counts as required. Two unset fields a and b give the
      // text 'a', 'b'.
      if (field.isSet && !field.isSet(&component)) unset += (unset.empty() ? "'" : ", '") + field.name + "'";
    }
    if (unset.empty()) return;
    // The place names the object and the component's type already.
    Log::Warning("{}required reference unset: {} (the component skips what needs it)", context_.Where(), unset);
  }

  // Destroys what was built when the file fails; the objects never woke.
  void Discard() {
    // Parents were recorded before their children, so walking backwards destroys children first.
    // The test passes over an entry whose object no longer exists.
    for (auto it = built_.rbegin(); it != built_.rend(); ++it) {
      if (*it) DestroyImmediate(it->Get());
    }
  }

  // Where() ends with its own separator, so the message is appended directly.
  [[noreturn]] void Fail(const std::string& what) const { throw AssetError(context_.Where() + what); }
  void Expect(bool condition, const std::string& what) const {
    if (!condition) Fail(what);
  }

  // Gives the quoted name shown after an index in error paths. It runs before the value has been
  // checked, so it accepts any kind of JSON and returns an empty text when there is no usable
  // name.
  static std::string Label(const json& value) {
    if (value.is_object()) {
      if (auto n = value.find("name"); n != value.end() && n->is_string()) return " \"" + n->get<std::string>() + "\"";
    }
    return {};
  }

 private:
  std::string NameOf(const json& value, const std::string& fallback) const {
    auto name = value.find("name");
    if (name == value.end()) return fallback;
    Expect(name->is_string(), "name must be a string");
    return name->get<std::string>();
  }

  // Reads one transform member. The context's path stops at the object, so the member's name is
  // put in front of the codec's error here.
  template <class V>
  V Read(const json& value, const char* field) {
    V out{};
    if (auto read = FieldCodec<V>::Read(value, out, context_); !read) Fail(std::string(field) + ": " + read.error());
    return out;
  }

  void ReadRect(const json& value, GameObject& object) {
    Expect(value.is_object(), "rect must be an object");
    // The reader must be registered through SetRectReader before the first file with a rect is
    // built.
    TK_ASSERT(rectReader != nullptr, "the engine sets the reader of \"rect\" members");
    rectReader(value, object, context_);
  }

  // Adds the component at once but leaves its fields for ApplyFields. The index goes into each
  // message by hand, because the context's path still names the object, not the component.
  void AddComponent(const json& value, GameObject& object, std::size_t index) {
    Expect(value.is_object(), "components[" + std::to_string(index) + "]: expected an object");
    auto typeName = value.find("type");
    Expect(typeName != value.end() && typeName->is_string(),
           "components[" + std::to_string(index) + "]: needs \"type\", a component type name");
    const ComponentType* type = ComponentRegistry::Find(typeName->get<std::string>());
    if (!type) {
      std::string known;
      for (const auto& n : ComponentRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
      Fail("components[" + std::to_string(index) + "]: unknown component type '" + typeName->get<std::string>() +
           "' (known: " + known + ")");
    }
    Component* component = type->Add(object);
    auto path = context_.path;
    path.push_back("components[" + std::to_string(index) + "] " + type->name());
    pending_.push_back({component, type, &value, std::move(path)});
  }

  LoadContext& context_;
  std::vector<PendingFields> pending_;
  std::vector<Ref<GameObject>> built_;
};

// Used in messages only. Unlike FileKey it does not normalise the path, so it must not serve as a
// cache key.
std::string RelativeName(const std::string& relativePath) { return (Assets::Root() / relativePath).string(); }
}  // namespace

void SceneFile::SetRectReader(RectReader reader) { rectReader = reader; }

// Every part ends with a separator, ready for the message. File a.json with the path objects[0],
// components[1] RawImage gives "a.json: objects[0] > components[1] RawImage > "; an empty path
// gives just "a.json: ".
std::string LoadContext::Where() const {
  std::string where = file + ": ";
  for (const auto& p : path) where += p + " > ";
  return where;
}

// Goes through the members of the JSON value, not through the described fields: a field the file
// leaves out keeps its present value, and a member without a field is an error. It stops at the
// first error, with the fields read before it already written to the object. A null skipMember
// means that no member is exempt.
Result<void> ReadDescribedFields(const std::vector<FieldEntry>& fields, void* object, const json& value,
                                 LoadContext& context, const char* skipMember) {
  using R = Result<void>;
  if (!value.is_object()) return R::Fail("expected an object of fields, got " + detail::KindOf(value));
  for (const auto& [key, member] : value.items()) {
    if (skipMember && key == skipMember) continue;
    const FieldEntry* field = nullptr;
    for (const auto& f : fields) {
      if (f.name == key) field = &f;
    }
    if (!field) {
      std::string known;
      for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
      return R::Fail("unknown field '" + key + "'" +
                     (known.empty() ? " (this type has no authored fields)" : " (fields: " + known + ")"));
    }
    // Each level puts its own key in front, so nested readers build up the place from the inside
    // out.
    if (auto read = field->read(object, member, context); !read) return R::Fail(key + ": " + read.error());
  }
  return {};
}

namespace {
// Files are read and checked once per run; scenes and prefabs are built many times.
}  // namespace

std::string SceneFile::FileKey(const std::string& relativePath) {
  // Normalising works on the text alone: "prefabs/../prefabs/A.json" and "prefabs/A.json" share a
  // key, but links on disk are not resolved.
  return (Assets::Root() / relativePath).lexically_normal().string();
}

void SceneFile::ForgetFiles() { AssetCache::Current().ForgetFiles(); }

// The returned reference points into a document owned by the cache and is valid only while the
// cache keeps it. Nothing is kept on failure, so the next call reads the file again.
const json& SceneFile::ReadJson(const std::string& relativePath) {
  AssetCache& cache = AssetCache::Current();
  const std::string key = FileKey(relativePath);
  if (auto kept = cache.Kept<json>(key)) return *kept;
  const auto text = Assets::ReadText(relativePath);
  if (!text) throw AssetError(text.error());
  const std::string file = RelativeName(relativePath);
  // Checked on the raw text before parsing. Create and Fill call each other once per level of
  // children, so this limit also bounds their use of the stack within one file.
  if (!JsonNestingWithin(*text, MAX_FILE_NESTING)) throw AssetError(file + ": nested more than 64 levels deep");
  // With exceptions off, a syntax error yields a discarded value, which has to be tested for
  // before the document is kept.
  auto doc = std::make_shared<json>(json::parse(*text, nullptr, /*allow_exceptions=*/false));
  if (doc->is_discarded()) throw AssetError(file + ": not valid JSON");
  cache.Keep<json>(key, doc);
  return *doc;
}

// Builds the listed objects without a parent. On an AssetError from either pass, the objects this
// builder created are destroyed and the error goes on to the caller.
void SceneFile::BuildScene(const std::string& relativePath, int prefabDepth) {
  const json& doc = ReadJson(relativePath);
  LoadContext context{RelativeName(relativePath), {}, {}, prefabDepth};
  Builder builder(context);
  try {
    // The order of the tests matters: on a const document, operator[] may only be used for a
    // member that exists.
    builder.Expect(doc.is_object() && doc.contains("objects") && doc["objects"].is_array(),
                   "a scene file is an object with an \"objects\" array");
    for (const auto& [key, member] : doc.items()) {
      builder.Expect(key == "objects" || key == "name", "unknown member '" + key + "'");
    }
    const json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // Replaces the whole path instead of pushing, since each entry of the array starts again at
      // the top of the file.
      context.path = {"objects[" + std::to_string(i) + "]" + Builder::Label(objects[i])};
      builder.Create(objects[i], nullptr);
    }
    // Must wait until the last root exists: a field in objects[0] may name an id from objects[5].
    builder.ApplyFields();
  } catch (const AssetError&) {
    builder.Discard();
    throw;
  }
}

void SceneFile::BuildPrefab(const std::string& relativePath, GameObject& root, int prefabDepth) {
  const json& doc = ReadJson(relativePath);
  // A fresh context for each file is what keeps ids local, so two instances of one prefab do not
  // clash over the ids inside it.
  LoadContext context{RelativeName(relativePath), {}, {}, prefabDepth};
  Builder builder(context);
  // The root belongs to the caller; what the file adds under it is the builder's to discard.
  builder.Fill(doc, root);
  builder.ApplyFields();
}

namespace detail {

// Supplies the end of the "expected ..., got ..." messages. Integers and fractions are both "a
// number", so 2.5 given for an integer reads "expected an integer, got a number".
std::string KindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::number_float:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a number";
    default: return "something else";
  }
}

Result<void> ReadFloat(const json& value, float& out) {
  using R = Result<void>;
  if (!value.is_number()) return R::Fail("expected a number, got " + KindOf(value));
  const double v = value.get<double>();
  // The bound lies just under the largest float, about 3.4028e38, so the cast below stays within
  // range. 1e39 is refused and does not become infinity.
  if (!std::isfinite(v) || std::fabs(v) > 3.4e38) return R::Fail("the number is out of range");
  out = static_cast<float>(v);
  return {};
}

Result<void> ReadInt(const json& value, long long& out) {
  if (value.is_number_integer()) {
    out = value.get<long long>();
    return {};
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // A number written with a fraction or exponent passes if its value is whole: 3.0 gives 3,
    // while 3.5 fails. Below 9e15, which is under 2 to the power 53, a double still holds every
    // integer exactly.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) {
      out = static_cast<long long>(v);
      return {};
    }
  }
  return Result<void>::Fail("expected an integer, got " + KindOf(value));
}

// out must have room for maxCount floats. With a minimum of 3 and a maximum of 4, [1, 0, 0] writes
// out[0] to out[2] and leaves out[3] as the caller set it. On an error, the numbers before the bad
// one have already been written.
Result<void> ReadFloats(const json& value, float* out, std::size_t minCount, std::size_t maxCount) {
  using R = Result<void>;
  const std::string expected =
      minCount == maxCount ? "an array of " + std::to_string(minCount) + " numbers"
                           : "an array of " + std::to_string(minCount) + " or " + std::to_string(maxCount) + " numbers";
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
    return R::Fail("expected " + expected + ", got " + KindOf(value) +
                   (value.is_array() ? " of " + std::to_string(value.size()) : std::string()));
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (auto read = ReadFloat(value[i], out[i]); !read) return R::Fail("[" + std::to_string(i) + "]: " + read.error());
  }
  return {};
}

// Finds the object a field refers to. It relies on context.ids being complete, hence its place in
// the second pass. The whole text is tried as an id first, so an id that itself contains a slash
// wins over a path.
Result<GameObject*> Resolve(const json& value, LoadContext& context) {
  using R = Result<GameObject*>;
  if (!value.is_string()) return R::Fail("expected the id of an object of this file, got " + KindOf(value));
  const std::string& name = value.get<std::string>();
  if (auto it = context.ids.find(name); it != context.ids.end()) return R::Ok(it->second);
  // "id/Child/Grandchild": an object below one with an id, by child names, such as a part
  // of a prefab instance placed in this file.
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    if (auto it = context.ids.find(name.substr(0, slash)); it != context.ids.end()) {
      Transform* t = it->second->transform();
      // For "figure/Pelvis/Leg", at starts at 7 and Find gets "Pelvis"; at then becomes 14 and
      // Find gets "Leg"; at 18 is past the length of 17 and the loop ends. A child that is not
      // found makes t null and ends it early.
      for (std::size_t at = slash + 1; t && at <= name.size();) {
        // find returns npos for the last part, and min turns that into the end of the text.
        const std::size_t end = std::min(name.find('/', at), name.size());
        t = t->Find(name.substr(at, end - at));
        at = end + 1;
      }
      if (t) return R::Ok(t->gameObject());
      return R::Fail("object '" + name.substr(0, slash) + "' has nothing at '" + name.substr(slash + 1) + "'");
    }
  }
  return R::Fail("no object with id '" + name + "' in this file");
}

// null clears the field to an empty Prefab. A path is loaded now, so a missing or malformed file
// is reported against this field, but its objects are built only when the prefab is used.
Result<void> ReadPrefab(const json& value, Prefab& out, LoadContext&) {
  if (value.is_null()) {
    out = Prefab();
    return {};
  }
  if (!value.is_string()) return Result<void>::Fail("expected a prefab path, got " + KindOf(value));
  auto prefab = Prefabs::Load(value.get<std::string>());
  if (!prefab) return Result<void>::Fail(prefab);
  out = std::move(prefab).value();
  return {};
}

Result<void> ReadAuthoredEvent(const json& value, AuthoredEvent& out, LoadContext& context) {
  using R = Result<void>;
  if (!value.is_array()) return R::Fail("expected an array of calls, got " + KindOf(value));
  // Calls are gathered in a local event and moved to out at the end, so a bad entry leaves out
  // unchanged.
  AuthoredEvent event;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const json& call = value[i];
    const std::string at = "[" + std::to_string(i) + "]: ";
    if (!call.is_object() || !call.contains("target") || !call.contains("method") || !call["method"].is_string()) {
      return R::Fail(at + "a call is {\"target\": id, \"method\": \"Type.Method\"}");
    }
    auto target = Resolve(call["target"], context);
    if (!target) return R::Fail(at + target.error());
    const std::string method = call["method"].get<std::string>();
    const auto dot = method.find('.');
    // The method is split at its first dot: "Door.Open" gives "Door" and "Open". The test for a
    // missing dot has to come first, since the substr calls rely on dot being a real position.
    if (dot == std::string::npos || !Invokables::Has(method.substr(0, dot), method.substr(dot + 1))) {
      std::string known;
      for (const auto& n : Invokables::Names()) known += (known.empty() ? "" : ", ") + n;
      return R::Fail(at + "'" + method + "' is not an invokable method (known: " + known + ")");
    }
    event.AddCall(*target, method.substr(0, dot), method.substr(dot + 1));
  }
  out = std::move(event);
  return {};
}

}  // namespace detail

}  // namespace platform
