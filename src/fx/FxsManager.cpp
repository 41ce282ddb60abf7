#include "fx/FxsManager.h"

#include <vector>

#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"

namespace FxsManagerSystem {

using platform::GameObject;
using platform::Ref;

namespace {
Ref<FxsManager>& Current() {
  static Ref<FxsManager> current;
  return current;
}
}  // namespace

FxsManager* FxsManager::instance() { return Current().Get(); }

void FxsManager::Awake() {
  Current() = this;
  poolsTable.clear();
}

FxsManager::Pool& FxsManager::GetObjectPool(const platform::Prefab& fxTemplate) {
  auto it = poolsTable.find(fxTemplate.name());
  if (it != poolsTable.end()) return *it->second;

  auto release = [](Ref<GameObject> instance) {
    if (instance) instance->SetActive(false);
  };
  auto get = [](Ref<GameObject> instance) {
    if (instance) instance->SetActive(true);
  };
  auto create = [this, fxTemplate, release]() -> Ref<GameObject> {
    Ref<GameObject> instance = platform::Instantiate(fxTemplate, transform());
    if (!instance) return nullptr;  // Instantiate has logged why; GetFx hands out nothing
    instance->SetName(fxTemplate.name());
    release(instance);  // idle instances are inactive from the start
    return instance;
  };
  auto pool = std::make_unique<Pool>(create, get, release);
  Pool& added = *pool;
  poolsTable.emplace(fxTemplate.name(), std::move(pool));
  return added;
}

Ref<GameObject> FxsManager::GetLive(Pool& pool) {
  // Each dead entry is popped once; once the queue is empty, Get makes a new instance.
  for (std::size_t tries = pool.queue.size() + 1; tries > 0; --tries) {
    Ref<GameObject> instance = pool.Get();
    if (instance) return instance;
  }
  return nullptr;  // a template whose instance destroys itself as it wakes
}

void FxsManager::InitFX(const platform::Prefab& fxTemplate, int amount) {
  Pool& pool = GetObjectPool(fxTemplate);
  std::vector<Ref<GameObject>> taken;
  for (int i = 0; i < amount; ++i) {
    if (Ref<GameObject> instance = GetLive(pool)) taken.push_back(std::move(instance));
  }
  for (auto& instance : taken) pool.Release(instance);
}

GameObject* FxsManager::GetFx(const platform::Prefab& fxTemplate, float lifeTime) {
  Pool& pool = GetObjectPool(fxTemplate);
  Ref<GameObject> instance = GetLive(pool);
  if (!instance) return nullptr;
  // On an inactive manager the routine cannot start (StartRoutine logs it): the instance is
  // handed out and never taken back.
  StartRoutine(StoreInstance(instance, &pool, lifeTime));
  return instance.Get();
}

platform::Routine FxsManager::StoreInstance(Ref<GameObject> instance, Pool* pool, float lifeTime) {
  co_await platform::WaitForSeconds(lifeTime);
  pool->Release(instance);
}

std::size_t FxsManager::IdleCount(const std::string& templateName) const {
  auto it = poolsTable.find(templateName);
  return it == poolsTable.end() ? 0 : it->second->queue.size();
}

}  // namespace FxsManagerSystem
