#pragma once
// The numbers of script steps and options, read within the bounds every run keeps.
//
// A count or a time larger than these is refused with its whole range in the message
// (exit 3 for a script step, 2 for an option), rather than run until the run is killed.
// A member that is missing, not a number, not finite, or out of range reads as nullopt.

#include <optional>

#include <nlohmann/json.hpp>

namespace app {

// Frames of a run or of a {"frames":N} step: about 207 days of frames at 60 a second.
inline constexpr long long MAX_RUN_FRAMES = 1LL << 30;
// Seconds of a {"seconds":S} step and of an until step's "timeout_s": about 116 days.
inline constexpr double MAX_RUN_SECONDS = 10'000'000.0;
// Frames of a {"hold":..,"frames":N} step: the gesture keeps one action per frame.
inline constexpr long long MAX_HOLD_FRAMES = 100'000;

// The whole number step[key] (a JSON integer) within [min, max].
std::optional<long long> WholeMember(const nlohmann::json& step, const char* key, long long min, long long max);
// The finite number step[key] within [min, max].
std::optional<double> NumberMember(const nlohmann::json& step, const char* key, double min, double max);

}  // namespace app
