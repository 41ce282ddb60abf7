#include "ui/LevelNumber.h"

#include "flow/DefaultUserManager.h"

int DisplayedLevelNumber() {
  const DefaultUserManager* users = DefaultUserManager::Instance();
  return (users && users->UserData() ? users->UserData()->CurrentLevel() : 0) + 1;
}
