#pragma once
// SceneManager: the loaded scenes, the persistent scene and scene loading.
//
// Scenes are built by builders registered under their names (C++ recipes or data files).
// LoadSceneAsync completes at step 2 of a later frame: every object outside the persistent
// scene is destroyed, the new scene is built, Awake and OnEnable run, then `completed`.
// Start follows at step 3 of the next frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CurrentInstance.h"
#include "platform/objects/AsyncOperation.h"
#include "platform/objects/Scene.h"

namespace platform {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager : public CurrentInstance<SceneManager> {
 public:
  // Fills a new, empty scene with its objects. Lifecycle callbacks are held back while it runs.
  using SceneBuilder = std::function<void(Scene& scene)>;
  // Scenes that no builder is registered for, such as data files. Build returns false (and
  // logs why) when the scene's file does not load; the scene then stays empty.
  class SceneSource {
   public:
    virtual ~SceneSource() = default;
    virtual bool Has(const std::string& name) const = 0;
    virtual bool Build(const std::string& name, Scene& scene) = 0;
  };

  SceneManager();
  ~SceneManager();

  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Not owned; must outlive the manager's use of it.
  void SetSceneSource(SceneSource* source) { source_ = source; }
  bool HasScene(const std::string& name) const;

  // Null (with an error in the log) when no scene of that name is known.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once, inside the call. Returns false for an unknown scene, and for one whose
  // file does not load (logged; the scene is then loaded empty).
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  // Where objects created without a parent go: the last scene loaded (made on demand).
  Scene& activeScene();
  Scene& persistentScene() { return *persistent_; }
  // The loaded scenes in load order, then the persistent scene.
  std::vector<Scene*> scenes() const;
  // The same, one at a time, without making a list: 0 <= index < sceneCount().
  int sceneCount() const { return static_cast<int>(loaded_.size()) + 1; }
  Scene* sceneAt(int index) const;

  // Moves a root object (or the root of the given object) into the persistent scene.
  void DontDestroyOnLoad(GameObject& object);

  // Frame step 2: completes the loads requested in earlier frames.
  void FinishPendingLoads();
  // Called after every scene load, before the observer: a safe point, where the engine
  // asks the settings store to checkpoint.
  void SetSafePointHook(std::function<void()> hook) { safePoint_ = std::move(hook); }
  // Calls observer with the name of every scene that finishes loading.
  void SetLoadObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
  // Destroys every object of every scene, the persistent one included (engine shut-down).
  void UnloadAll();

 private:
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    int requestedFrame;
  };

  bool Build(const std::string& name, LoadSceneMode mode);
  void DestroyRoots(Scene& scene);

  std::map<std::string, SceneBuilder> builders_;
  SceneSource* source_ = nullptr;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  std::vector<PendingLoad> pending_;
  std::function<void(const std::string&)> observer_;
  std::function<void()> safePoint_;
};

}  // namespace platform
