#pragma once
// ILevelLoader: turns a level number into the definition of the level to play.

class LevelDefinition;

class ILevelLoader {
 public:
  virtual ~ILevelLoader() = default;
  // The definition for the level number; null when it has nothing to serve from.
  virtual LevelDefinition* Load(int levelIndex) = 0;
};
