#pragma once
// StartSceneLoadStrategy: brings a level up by loading its scene asynchronously in single
// mode (the new scene replaces all loaded scenes; persistent objects stay).

#include <memory>
#include <string>

#include "flow/IStartStrategy.h"
#include "platform/objects/AsyncOperation.h"

class StartSceneLoadStrategy : public IStartStrategy {
 public:
  explicit StartSceneLoadStrategy(std::string sceneName);
  ~StartSceneLoadStrategy() override;

  void Load() override;

  const std::string sceneName;

 private:
  void OnSceneLoadingFinishedHandler(platform::AsyncOperation& operation);

  std::shared_ptr<platform::AsyncOperation> operation_;
};
