#pragma once
// SwipeType: the direction of a finished drag, as InputManager reports it.

enum class SwipeType { Right = 0, Left = 1, Up = 2, Down = 3, None = 4 };

// "Right", "Left", "Up", "Down" or "None" (the names the trace uses).
const char* SwipeTypeName(SwipeType type);
