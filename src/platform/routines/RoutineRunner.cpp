#include "platform/routines/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/runtime/Time.h"

namespace platform {

namespace {
std::size_t LaneIndex(RoutineRunner::Lane lane) { return static_cast<std::size_t>(lane); }
}  // namespace

RoutineRunner::RoutineRunner(TimeState& time) : time_(time) {}

RoutineRunner::~RoutineRunner() { KillAll(); }

RoutineOwner* RoutineRunner::OwnerOf(const Slot& slot) {
  return slot.ownerLife && slot.ownerLife->target ? slot.owner : nullptr;
}

RoutineHandle RoutineRunner::MakeHandle(std::uint32_t index, std::uint32_t generation) {
  return {(static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(index) + 1)};
}

int RoutineRunner::Find(RoutineHandle handle) const {
  if (handle.IsNull()) return -1;
  const std::uint64_t index = (handle.id & 0xffffffffu) - 1;
  if (index >= slots_.size() || slots_[index].id != handle.id) return -1;
  return static_cast<int>(index);
}

std::uint16_t RoutineRunner::TagId(std::string_view tag, bool create) {
  if (tag.empty()) return 0;
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i] == tag) return static_cast<std::uint16_t>(i + 1);
  }
  if (!create) return 0;
  TK_ASSERT(tags_.size() < 0xfffe, "too many distinct routine tags");
  tags_.emplace_back(tag);
  return static_cast<std::uint16_t>(tags_.size());
}

std::int64_t RoutineRunner::Tick(Lane lane) const {
  return lane == Lane::FixedUpdate ? time_.fixedStepCount : time_.frameCount;
}

double RoutineRunner::Now(Lane lane) const { return lane == Lane::FixedUpdate ? time_.fixedTime : time_.time; }

std::uint32_t RoutineRunner::TakeSlot(Lane lane, std::string_view tag) {
  if (walking_ == 0 && stale_[LaneIndex(lane)]) Compact(lane);
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.id = MakeHandle(index, slot.generation).id;
  slot.lane = lane;
  slot.tag = TagId(tag, true);
  slot.state = 0;
  order_[LaneIndex(lane)].push_back({slot.id});
  return index;
}

RoutineHandle RoutineRunner::Start(Routine routine, Lane lane, RoutineOwner* owner, std::string_view tag) {
  if (!routine) return {};
  const std::uint32_t index = TakeSlot(lane, tag);
  Slot& slot = slots_[index];
  slot.frame = routine.Release();
  slot.owner = owner;
  slot.ownerLife = owner ? owner->routineOwnerLife() : nullptr;
  if (slot.ownerLife) slot.ownerLife->Retain();
  if (owner) ++owner->routineCount_;
  const RoutineHandle handle{slot.id};
  Step(index);
  return handle;
}

RoutineHandle RoutineRunner::StartCall(Action action, Lane lane, std::string_view tag) {
  TK_ASSERT(lane != Lane::Component, "calls run in the scheduler's lanes only");
  const std::uint32_t index = TakeSlot(lane, tag);
  Slot& slot = slots_[index];
  slot.call = std::move(action);
  slot.state = CALL;
  // As a routine whose first step only waits for the next run.
  slot.waitKind = RoutineWaitKind::NextFrame;
  slot.waitTick = Tick(lane);
  return {slot.id};
}

void RoutineRunner::Step(std::uint32_t index) {
  Routine::Handle frame = slots_[index].frame;  // not const: resume() is not const everywhere
  slots_[index].state |= RUNNING;
  frame.resume();  // may start or kill routines, so slots_ is indexed afresh afterwards
  Slot& slot = slots_[index];
  slot.state &= ~RUNNING;
  Routine::promise_type& promise = frame.promise();
  if (frame.done() || (slot.state & KILLED)) {
    const std::exception_ptr error = promise.error;
    Free(index);
    if (error) std::rethrow_exception(error);
    return;
  }
  if (promise.waitKind == RoutineWaitKind::EndOfFrame && slot.lane != Lane::Component) {
    Free(index);
    TK_ASSERT(false, "only component routines can wait for the end of the frame");
  }
  slot.waitKind = promise.waitKind;
  slot.waitTick = Tick(slot.lane);
  slot.due = Now(slot.lane) + static_cast<double>(promise.waitSeconds);
}

void RoutineRunner::Free(std::uint32_t index) {
  Slot& slot = slots_[index];
  Routine::Handle frame = std::exchange(slot.frame, {});  // not const: destroy() is not const everywhere
  const Action call = std::exchange(slot.call, {});
  slot.id = 0;
  if (RoutineOwner* owner = OwnerOf(slot)) --owner->routineCount_;
  if (slot.ownerLife) slot.ownerLife->Release();
  slot.owner = nullptr;
  slot.ownerLife = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  stale_[LaneIndex(slot.lane)] = true;
  free_.push_back(index);
  // Last: the destructors of the routine's locals (or of the call's captures, as `call`
  // goes out of scope) may call back into the runner.
  if (frame) frame.destroy();
}

bool RoutineRunner::KillAt(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.state & KILLED) return false;
  if (slot.state & RUNNING) {
    slot.state |= KILLED;
    return true;
  }
  Free(index);
  return true;
}

bool RoutineRunner::Kill(RoutineHandle handle) {
  const int index = Find(handle);
  return index >= 0 && KillAt(static_cast<std::uint32_t>(index));
}

bool RoutineRunner::Pause(RoutineHandle handle) {
  const int index = Find(handle);
  if (index < 0 || (slots_[static_cast<std::size_t>(index)].state & KILLED)) return false;
  slots_[static_cast<std::size_t>(index)].state |= PAUSED;
  return true;
}

bool RoutineRunner::Resume(RoutineHandle handle) {
  const int index = Find(handle);
  if (index < 0 || !(slots_[static_cast<std::size_t>(index)].state & PAUSED)) return false;
  slots_[static_cast<std::size_t>(index)].state &= ~PAUSED;
  return true;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const int index = Find(handle);
  return index >= 0 && !(slots_[static_cast<std::size_t>(index)].state & KILLED);
}

bool RoutineRunner::IsPaused(RoutineHandle handle) const {
  const int index = Find(handle);
  return index >= 0 && (slots_[static_cast<std::size_t>(index)].state & PAUSED);
}

int RoutineRunner::KillTagged(std::string_view tag) {
  const std::uint16_t id = TagId(tag, false);
  if (id == 0) return 0;
  int killed = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {  // a dying routine may start others
    if (slots_[i].id != 0 && slots_[i].tag == id && KillAt(static_cast<std::uint32_t>(i))) ++killed;
  }
  return killed;
}

void RoutineRunner::StopAllOf(const RoutineOwner& owner) {
  if (owner.routineCount_ == 0) return;
  auto& order = order_[LaneIndex(Lane::Component)];
  for (std::size_t i = 0; i < order.size() && owner.routineCount_ > 0; ++i) {
    const int index = Find(order[i]);
    if (index >= 0 && OwnerOf(slots_[static_cast<std::size_t>(index)]) == &owner) {
      KillAt(static_cast<std::uint32_t>(index));
    }
  }
}

bool RoutineRunner::StopOf(const RoutineOwner& owner, RoutineHandle handle) {
  const int index = Find(handle);
  if (index < 0 || OwnerOf(slots_[static_cast<std::size_t>(index)]) != &owner) return false;
  return KillAt(static_cast<std::uint32_t>(index));
}

void RoutineRunner::KillAll() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].id != 0) KillAt(static_cast<std::uint32_t>(i));
  }
}

bool RoutineRunner::Due(const Slot& slot, bool endOfFrame, std::int64_t tick, double now) {
  if (endOfFrame) return slot.waitKind == RoutineWaitKind::EndOfFrame;
  if (slot.waitKind == RoutineWaitKind::EndOfFrame) return false;
  if (tick <= slot.waitTick) return false;  // never in the run where the wait began
  if (slot.waitKind == RoutineWaitKind::Seconds) return now + TimeState::EPSILON >= slot.due;
  return true;
}

// Inlined into the walk: it is the whole of an every-frame action's cost. The slot's
// state is CALL (the walk checked it), and is CALL | RUNNING again after the action unless
// the action paused, resumed or killed its own call; anything else goes out of line.
[[gnu::always_inline]] inline void RoutineRunner::Call(std::uint32_t index, std::int64_t tick) {
  slots_[index].state = CALL | RUNNING;
  bool alive;
  try {
    // The action may start or kill routines and calls, so slots_ may grow under it; the
    // call reads nothing of its slot once the action runs, and slots_ is indexed afresh.
    alive = slots_[index].call.TryInvoke();
  } catch (...) {
    slots_[index].state &= ~RUNNING;
    Free(index);
    throw;
  }
  Slot& slot = slots_[index];
  if (alive && slot.state == (CALL | RUNNING)) [[likely]] {
    slot.state = CALL;
    slot.waitTick = tick;
  } else {
    AfterCall(index, alive, tick);
  }
}

[[gnu::noinline]] void RoutineRunner::AfterCall(std::uint32_t index, bool alive, std::int64_t tick) {
  Slot& slot = slots_[index];
  slot.state &= ~RUNNING;
  if (!alive || (slot.state & KILLED)) {
    Free(index);
    return;
  }
  slot.waitTick = tick;
}

void RoutineRunner::Walk(Lane lane, bool endOfFrame) {
  ++walking_;
  struct Leave {
    RoutineRunner& runner;
    ~Leave() {
      if (--runner.walking_ > 0) return;
      for (std::size_t l = 0; l < runner.order_.size(); ++l) {
        if (runner.stale_[l]) runner.Compact(static_cast<Lane>(l));
      }
    }
  } leave{*this};
  // The clock does not move during a walk.
  const std::int64_t tick = Tick(lane);
  const double now = Now(lane);
  const std::vector<RoutineHandle>& order = order_[LaneIndex(lane)];
  const std::size_t count = order.size();
  for (std::size_t i = 0; i < count; ++i) {
    // order and slots_ may grow while a routine or call runs: both are indexed afresh.
    // Every handle in order names a slot that exists: order holds only handles TakeSlot
    // made, and slots_ never shrinks, so no bounds check is needed.
    const std::uint64_t id = order[i].id;
    const auto index = static_cast<std::uint32_t>((id & 0xffffffffu) - 1);
    Slot& slot = slots_[index];
    if (slot.id != id) continue;  // stale
    // Neither paused, running nor killed: a call, then a routine.
    if (slot.state == CALL) {
      if (tick > slot.waitTick) Call(index, tick);  // a call waits for the next run only
    } else if (slot.state == 0 && Due(slot, endOfFrame, tick, now)) {
      Step(index);
    }
  }
}

void RoutineRunner::Compact(Lane lane) {
  std::erase_if(order_[LaneIndex(lane)], [this](RoutineHandle h) { return Find(h) < 0; });
  stale_[LaneIndex(lane)] = false;
}

void RoutineRunner::RunLane(Lane lane) { Walk(lane, false); }

void RoutineRunner::RunEndOfFrame() { Walk(Lane::Component, true); }

}  // namespace platform
