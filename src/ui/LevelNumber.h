#pragma once
// The level number players see: the stored, zero-based current level plus one.

int DisplayedLevelNumber();
