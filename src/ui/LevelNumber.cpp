/*
 * Reads the current level, using 0 when no user data is available.
 */
#include "ui/LevelNumber.h"

#include "flow/DefaultUserManager.h"

int DisplayedLevelNumber() {
  const DefaultUserManager* users = DefaultUserManager::Instance();
  return DefaultUserData::ShownNumber(users && users->UserData() ? users->UserData()->CurrentLevel() : 0);
}
