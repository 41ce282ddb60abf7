#pragma once
// ILevelManager: how the game flow reaches the level catalogue.

class LevelDefinition;

class ILevelManager {
 public:
  virtual ~ILevelManager() = default;
  // The definition for a level number (see DefaultLevelManager).
  virtual LevelDefinition* LoadLevel(int levelIndex) = 0;
  // Announces that the current level was completed.
  virtual void CompleteLevel() = 0;
};
