#pragma once
// RoutineRunner: the engine's store of running routines, behind Component::StartRoutine
// and the RoutineScheduler. Owned by the Engine, which makes it current; game code uses
// those two faces instead.
//
// Lanes: component routines (resumed at step 6 after Update, and at step 10 for end-of-frame
// waits) and the scheduler's three segments (FixedUpdate in each physics step at step 4,
// Update at step 6, LateUpdate at step 8). Each lane keeps its routines in start order and
// resumes them in that order.
//
// Iteration: a lane is walked by index up to the length it had when the walk began, so a
// routine started during a walk waits for the next one (its first step has run already).
// Killing a routine frees its slot at once unless it is the routine being resumed; that
// one is marked and destroyed as soon as it suspends. Entries of freed slots left in a
// lane's order are dropped when no walk runs. A lane is never walked from inside its own walk.
//
// Calls: a scheduler lane also holds plain calls (StartCall), each a slot like a routine's,
// with its handle, tag, pause, resume and kill, and its place in the lane's start order,
// but stepped by calling its action instead of resuming a coroutine. A call behaves exactly
// as a routine that waits one run, calls the action and waits again would, ending at the
// first run that finds the action's target destroyed; it costs a call, not a resume: the
// walk tests the entry's gate (see Entry) and calls, and writes nothing. So a call killed
// during a walk (by itself or by anything else) is marked and freed when the walk ends,
// never under its own running action.
//
// Slots are recycled, and a handle carries the slot's generation, so a handle of an ended
// routine never reaches the routine that took its slot. Nothing here allocates in steady
// state (the vectors keep their capacity; frames come from Routine's pool).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Callback.h"
#include "platform/base/CurrentInstance.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineOwner.h"

namespace platform {

struct TimeState;

class RoutineRunner : public CurrentInstance<RoutineRunner> {
 public:
  enum class Lane : std::uint8_t { Component, Update, FixedUpdate, LateUpdate };

  explicit RoutineRunner(TimeState& time);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Takes the routine over and runs its first step before returning. owner: the component
  // of a component routine (null for the scheduler's lanes). tag: empty for none.
  // An empty Routine starts nothing and gives the null handle.
  RoutineHandle Start(Routine routine, Lane lane, RoutineOwner* owner, std::string_view tag);
  // Calls action at every run of a scheduler lane from its next run on (see Calls above).
  // An empty action ends at its first run, as one whose target is gone.
  RoutineHandle StartCall(Action action, Lane lane, std::string_view tag);

  // Each returns whether it changed anything; a null or stale handle changes nothing.
  bool Kill(RoutineHandle handle);
  bool Pause(RoutineHandle handle);
  bool Resume(RoutineHandle handle);
  // Kills every live routine carrying the tag; returns how many.
  int KillTagged(std::string_view tag);
  // Kills the component routines of owner (all of them, or the one named).
  void StopAllOf(const RoutineOwner& owner);
  bool StopOf(const RoutineOwner& owner, RoutineHandle handle);
  // Kills everything (engine shut-down).
  void KillAll();

  // Started and neither ended nor killed.
  bool IsRunning(RoutineHandle handle) const;
  bool IsPaused(RoutineHandle handle) const;
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

  // Frame steps.
  void RunLane(Lane lane);  // resumes what waits for the next run or for seconds
  void RunEndOfFrame();     // resumes component routines waiting for the end of the frame

 private:
  // State bits of a slot.
  static constexpr std::uint8_t PAUSED = 1;
  static constexpr std::uint8_t RUNNING = 2;             // a routine being resumed right now
  static constexpr std::uint8_t KILLED = 4;              // killed while it could not be freed (see Kill)
  static constexpr std::uint8_t CALL = 8;                // a call (StartCall), not a routine: kept for the slot's life
  static constexpr std::uint32_t NO_SLOT = 0xffffffffu;  // an entry whose slot was freed

  // One place in a lane's start order, and all that a walk reads of a due call. gate: while
  // the call may run (neither paused nor killed, and past the run it started in), its
  // target's life block, or one never cleared for an action that tracks nothing; otherwise,
  // and for a routine, a block whose target is null. So the walk's one test, the gate's
  // target, passes exactly for a due call whose target lives: everything else goes out of line.
  struct Entry {
    const detail::LifeBlock* gate = nullptr;
    Action call;  // empty for a routine
    std::uint32_t slot = NO_SLOT;
  };

  // What a handle names: its state, where its entry is, and a routine's frame, wait and owner.
  struct Slot {
    std::uint64_t id = 0;  // the handle of what the slot holds; 0 while the slot is free
    std::uint32_t generation = 1;
    std::uint32_t pos = 0;   // its entry's index in order_[lane]
    std::uint8_t state = 0;  // PAUSED | RUNNING | KILLED, and CALL for a call
    Lane lane = Lane::Update;
    RoutineWaitKind waitKind = RoutineWaitKind::NextFrame;
    std::uint16_t tag = 0;      // index + 1 into tags_, 0 for none
    std::int64_t waitTick = 0;  // the lane's tick when the wait began (a call's: when it started)
    double due = 0.0;           // for waits of seconds, in the lane's clock
    Routine::Handle frame;      // the routine; null for a call
    RoutineOwner* owner = nullptr;
    detail::LifeBlock* ownerLife = nullptr;  // retained while the slot holds the owner
  };

  Entry& EntryOf(const Slot& slot) { return order_[static_cast<std::size_t>(slot.lane)][slot.pos]; }
  // The slot's owner while it lives, else null.
  static RoutineOwner* OwnerOf(const Slot& slot);
  static RoutineHandle MakeHandle(std::uint32_t index, std::uint32_t generation);
  int Find(RoutineHandle handle) const;
  std::uint32_t TakeSlot(Lane lane, std::string_view tag, Action call);
  void Step(std::uint32_t index);
  void Visit(Lane lane, std::size_t position, std::int64_t tick, double now, bool endOfFrame);
  void Free(std::uint32_t index);
  bool KillAt(std::uint32_t index);
  void FreeKilledCalls();
  void Walk(Lane lane, bool endOfFrame);
  static bool Due(const Slot& slot, bool endOfFrame, std::int64_t tick, double now);
  std::int64_t Tick(Lane lane) const;
  double Now(Lane lane) const;
  std::uint16_t TagId(std::string_view tag, bool create);
  void Compact(Lane lane);

  TimeState& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::array<std::vector<Entry>, 4> order_;  // per lane, in start order
  std::array<bool, 4> stale_{};              // order_ holds entries of freed slots
  std::vector<std::uint64_t> killedCalls_;   // ids of calls killed during a walk
  std::vector<std::string> tags_;
  int walking_ = 0;
  std::uint8_t lanesWalking_ = 0;  // bit per lane
};

}  // namespace platform
