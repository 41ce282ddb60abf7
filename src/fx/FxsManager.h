#pragma once
// FxsManager: pools of short-lived effect objects (the floating damage numbers), one pool
// per effect template.
//
// Awake makes this manager instance() (the last one created wins; null once it is
// destroyed). Pools are keyed by the template's name: two templates with the same name share
// the pool of the first one used. Every instance is created as a child of the manager's
// object, carries the template's name, and starts inactive; handing one out activates it,
// taking it back deactivates it. Nothing removes a pool or destroys idle instances while the
// manager lives; they go with it.
//
// GetFx hands an instance out for lifeTime seconds of game time: a routine on the manager
// takes it back then, wherever the caller has moved or re-parented it meanwhile (position,
// parent and scale are not reset). If the manager is deactivated or destroyed first, the
// routine stops and the instance is not taken back. An idle instance that was destroyed
// meanwhile (with a parent the caller gave it, say) is dropped, never handed out.

#include <map>
#include <memory>
#include <string>

#include "fx/ObjectPool.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/Ref.h"
#include "platform/routines/Routine.h"

namespace FxsManagerSystem {

class FxsManager : public platform::Component {
 public:
  static FxsManager* instance();

  // Warm-up: afterwards the template's pool holds at least `amount` idle instances (with k
  // idle before, max(k, amount)).
  void InitFX(const platform::Prefab& fxTemplate, int amount);
  // An active instance of the template, taken back after lifeTime seconds. Null only for a
  // template whose instances destroy themselves as they wake.
  platform::GameObject* GetFx(const platform::Prefab& fxTemplate, float lifeTime);
  // GetFx, then the instance's component of type T (null if it has none).
  template <class T>
  T* GetFx(const platform::Prefab& fxTemplate, float lifeTime) {
    platform::GameObject* instance = GetFx(fxTemplate, lifeTime);
    return instance ? instance->GetComponent<T>() : nullptr;
  }

  // Idle instances of the template's pool, for tests and diagnostics (0 without a pool).
  std::size_t IdleCount(const std::string& templateName) const;

  void Awake() override;

 private:
  using Pool = ObjectPool<platform::Ref<platform::GameObject>>;

  Pool& GetObjectPool(const platform::Prefab& fxTemplate);
  // The next instance of the pool that still exists.
  platform::Ref<platform::GameObject> GetLive(Pool& pool);
  platform::Routine StoreInstance(platform::Ref<platform::GameObject> instance, Pool* pool, float lifeTime);

  // Pools by template name; each pool stays at one address for the routines that use it.
  std::map<std::string, std::unique_ptr<Pool>> poolsTable;
};

}  // namespace FxsManagerSystem
