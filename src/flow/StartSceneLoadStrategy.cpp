#include "flow/StartSceneLoadStrategy.h"

#include "platform/objects/SceneManager.h"

StartSceneLoadStrategy::StartSceneLoadStrategy(std::string name) : sceneName(std::move(name)) {}

// The completion callback points at this strategy; a strategy replaced before its load
// completes takes its callback with it.
StartSceneLoadStrategy::~StartSceneLoadStrategy() {
  if (operation_)
    operation_->completed.Unsubscribe(platform::Bind<&StartSceneLoadStrategy::OnSceneLoadingFinishedHandler>(this));
}

void StartSceneLoadStrategy::Load() {
  operation_ = platform::SceneManager::Current().LoadSceneAsync(sceneName, platform::LoadSceneMode::Single);
  if (operation_) {
    operation_->completed.Subscribe(platform::Bind<&StartSceneLoadStrategy::OnSceneLoadingFinishedHandler>(this));
  }
}

void StartSceneLoadStrategy::OnSceneLoadingFinishedHandler(platform::AsyncOperation&) { OnLoadFinished.Raise(); }
