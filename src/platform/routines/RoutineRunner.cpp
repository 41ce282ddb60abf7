#include "platform/routines/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/runtime/Time.h"

namespace platform {

namespace {
std::size_t LaneIndex(RoutineRunner::Lane lane) { return static_cast<std::size_t>(lane); }

// The gates that are not a target's life block: the open one of an action that tracks
// nothing (its target, its own address, stands for a live one and is never followed) and
// the closed one. Neither is retained or released.
const detail::LifeBlock untrackedGate{reinterpret_cast<Object*>(const_cast<detail::LifeBlock*>(&untrackedGate)), 1};
const detail::LifeBlock closedGate{nullptr, 1};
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

std::uint32_t RoutineRunner::TakeSlot(Lane lane, std::string_view tag, Action call) {
  if (walking_ == 0 && stale_[LaneIndex(lane)]) Compact(lane);
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  std::vector<Entry>& order = order_[LaneIndex(lane)];
  Slot& slot = slots_[index];
  slot.id = MakeHandle(index, slot.generation).id;
  slot.lane = lane;
  slot.tag = TagId(tag, true);
  slot.state = 0;
  slot.pos = static_cast<std::uint32_t>(order.size());
  order.push_back({&closedGate, std::move(call), index});
  return index;
}

RoutineHandle RoutineRunner::Start(Routine routine, Lane lane, RoutineOwner* owner, std::string_view tag) {
  if (!routine) return {};
  const std::uint32_t index = TakeSlot(lane, tag, {});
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
  const std::uint32_t index = TakeSlot(lane, tag, std::move(action));
  Slot& slot = slots_[index];
  slot.state = CALL;
  // As a routine whose first step only waits for the next run: its gate opens at the first
  // run after this one.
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
  Entry& entry = EntryOf(slot);
  Routine::Handle frame = std::exchange(slot.frame, {});  // not const: destroy() is not const everywhere
  const Action call = std::exchange(entry.call, {});
  entry.gate = &closedGate;
  entry.slot = NO_SLOT;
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
  const bool call = (slot.state & CALL) != 0;
  if ((slot.state & RUNNING) || (call && walking_ > 0)) {
    slot.state |= KILLED;
    if (call) {
      EntryOf(slot).gate = &closedGate;
      killedCalls_.push_back(slot.id);
    }
    return true;
  }
  Free(index);
  return true;
}

void RoutineRunner::FreeKilledCalls() {
  // Freeing runs the calls' destructors, which may kill more (freed at once: no walk runs).
  for (std::size_t i = 0; i < killedCalls_.size(); ++i) {
    const int index = Find({killedCalls_[i]});
    if (index >= 0) Free(static_cast<std::uint32_t>(index));
  }
  killedCalls_.clear();
}

bool RoutineRunner::Kill(RoutineHandle handle) {
  const int index = Find(handle);
  return index >= 0 && KillAt(static_cast<std::uint32_t>(index));
}

bool RoutineRunner::Pause(RoutineHandle handle) {
  const int index = Find(handle);
  if (index < 0) return false;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  if (slot.state & KILLED) return false;
  slot.state |= PAUSED;
  if (slot.state & CALL) EntryOf(slot).gate = &closedGate;
  return true;
}

bool RoutineRunner::Resume(RoutineHandle handle) {
  const int index = Find(handle);
  if (index < 0) return false;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  if (!(slot.state & PAUSED)) return false;
  slot.state &= ~PAUSED;  // a call's gate opens at its next run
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
  const auto& order = order_[LaneIndex(Lane::Component)];
  for (std::size_t i = 0; i < order.size() && owner.routineCount_ > 0; ++i) {
    const std::uint32_t index = order[i].slot;
    if (index == NO_SLOT) continue;
    if (OwnerOf(slots_[index]) == &owner) KillAt(index);  // may start routines: order is indexed afresh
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

// Everything the walk's one test does not pass: routines, calls that are paused, killed,
// not due yet (started in this run) or due with their gate still closed, calls whose target
// is gone, and entries of freed slots.
[[gnu::noinline]] void RoutineRunner::Visit(Lane lane, std::size_t position, std::int64_t tick, double now,
                                            bool endOfFrame) {
  Entry& entry = order_[LaneIndex(lane)][position];
  if (entry.slot == NO_SLOT) return;
  const std::uint32_t index = entry.slot;
  Slot& slot = slots_[index];
  if (slot.state != CALL) {
    if (slot.state == 0 && Due(slot, endOfFrame, tick, now)) Step(index);
    return;
  }
  if (tick <= slot.waitTick) return;  // started in this run
  const detail::LifeBlock* life = entry.call.trackedLife();
  if (!entry.call || (life && !life->target)) {
    Free(index);  // the target is gone, or there never was one; not running, so freed at once
    return;
  }
  entry.gate = life ? life : &untrackedGate;
  entry.call.InvokeLive();  // due now; nothing of the entry is read once the target runs
}

void RoutineRunner::Walk(Lane lane, bool endOfFrame) {
  const auto bit = static_cast<std::uint8_t>(1u << LaneIndex(lane));
  TK_ASSERT(!(lanesWalking_ & bit), "a lane is walked from inside its own walk");
  lanesWalking_ |= bit;
  ++walking_;
  struct Leave {
    RoutineRunner& runner;
    std::uint8_t bit;
    ~Leave() {
      runner.lanesWalking_ &= static_cast<std::uint8_t>(~bit);
      if (--runner.walking_ > 0) return;
      runner.FreeKilledCalls();
      for (std::size_t l = 0; l < runner.order_.size(); ++l) {
        if (runner.stale_[l]) runner.Compact(static_cast<Lane>(l));
      }
    }
  } leave{*this, bit};
  // The clock does not move during a walk.
  const std::int64_t tick = Tick(lane);
  const double now = Now(lane);
  // order may grow while a routine or call runs, so it is indexed afresh; it never shrinks
  // during a walk, and an entry appended by this walk waits for the next.
  const std::vector<Entry>& order = order_[LaneIndex(lane)];
  const std::size_t count = order.size();
  std::size_t i = 0;
  try {
    for (; i < count; ++i) {
      const Entry& entry = order[i];
      // An open gate with a live target: the whole cost of an every-frame action. The
      // action reads nothing of its entry once its target runs, so order may move under it.
      if (entry.gate->target) [[likely]] {
        entry.call.InvokeLive();
      } else {
        Visit(lane, i, tick, now, endOfFrame);
      }
    }
  } catch (...) {
    // A call that threw ends (a routine that threw was freed by Step).
    const std::uint32_t index = order[i].slot;
    if (index != NO_SLOT && (slots_[index].state & CALL)) KillAt(index);
    throw;
  }
}

void RoutineRunner::Compact(Lane lane) {
  std::vector<Entry>& order = order_[LaneIndex(lane)];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].slot == NO_SLOT) continue;
    if (kept != i) order[kept] = std::move(order[i]);
    slots_[order[kept].slot].pos = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  order.resize(kept);
  stale_[LaneIndex(lane)] = false;
}

void RoutineRunner::RunLane(Lane lane) { Walk(lane, false); }

void RoutineRunner::RunEndOfFrame() { Walk(Lane::Component, true); }

}  // namespace platform
