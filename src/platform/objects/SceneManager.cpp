#include "platform/objects/SceneManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Lifecycle.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
  return builders_.count(name) > 0 || (source_ && source_->Has(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("scene '{}' is not known", name);
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back({name, mode, operation, Runtime::Current().time().frameCount});
  return operation;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Build(name, mode); }

Scene& SceneManager::activeScene() {
  if (loaded_.empty()) loaded_.push_back(std::make_unique<Scene>("Untitled"));
  return *loaded_.back();
}

std::vector<Scene*> SceneManager::scenes() const {
  std::vector<Scene*> result;
  for (const auto& s : loaded_) result.push_back(s.get());
  result.push_back(persistent_.get());
  return result;
}

Scene* SceneManager::sceneAt(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return i < loaded_.size() ? loaded_[i].get() : persistent_.get();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = object.transform()->root()->gameObject();
  if (root->scene_ == persistent_.get()) return;
  auto owned = root->scene_->Detach(root);
  if (!owned) return;
  root->SetScene(persistent_.get());
  persistent_->Adopt(std::move(owned));
}

void SceneManager::FinishPendingLoads() {
  const int frame = Runtime::Current().time().frameCount;
  // Loads requested in this frame wait for the next one; a load's callbacks may request more.
  std::vector<PendingLoad> ready;
  std::erase_if(pending_, [&](PendingLoad& p) {
    if (p.requestedFrame >= frame) return false;
    ready.push_back(std::move(p));
    return true;
  });
  for (auto& load : ready) {
    if (!Build(load.name, load.mode)) {
      load.operation->done_ = true;  // nothing was loaded; the error is in the log
      continue;
    }
    load.operation->done_ = true;
    load.operation->completed.Raise(*load.operation);
  }
}

bool SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("scene '{}' is not known", name);
    return false;
  }
  auto builder = builders_.find(name);
  auto& lifecycle = Lifecycle::Current();
  if (mode == LoadSceneMode::Single) {
    // Everything but the persistent scene goes, with OnDisable and OnDestroy.
    for (auto& scene : loaded_) DestroyRoots(*scene);
    loaded_.clear();
  }
  loaded_.push_back(std::make_unique<Scene>(name));
  Scene& scene = *loaded_.back();
  bool built = true;
  {
    Lifecycle::BuildScope build(lifecycle);
    if (builder != builders_.end()) {
      builder->second(scene);
    } else {
      built = source_->Build(name, scene);
    }
    if (!built) {
      Log::Error("scene '{}' could not be loaded", name);
    }
  }
  // A scene that did not build is not reported as loaded: the error above is its trace line.
  if (built) TraceEvent("scene_loaded").String("scene", name);
  // A scene load is a safe point: play has not begun (the settings store only asks its
  // writer thread to checkpoint, so it costs the frame nothing).
  if (safePoint_) safePoint_();
  if (observer_) observer_(name);
  return built;
}

void SceneManager::DestroyRoots(Scene& scene) {
  auto& lifecycle = Lifecycle::Current();
  // OnDestroy callbacks may create objects; a few rounds catch those too.
  for (int round = 0; round < 8 && scene.rootCount() > 0; ++round) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene.GetRootGameObjects()) roots.emplace_back(root);
    for (auto& root : roots) {
      if (root) lifecycle.DestroyImmediate(*root);
    }
  }
}

void SceneManager::UnloadAll() {
  for (auto& scene : loaded_) DestroyRoots(*scene);
  DestroyRoots(*persistent_);
  loaded_.clear();
}

}  // namespace platform
