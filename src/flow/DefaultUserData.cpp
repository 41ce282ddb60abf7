/*
 * Sends construction and later changes through one setter, which stores first so that listeners
 * read the new level.
 */
#include "flow/DefaultUserData.h"

DefaultUserData::DefaultUserData(int level) { SetCurrentLevel(level); }

DefaultUserData DefaultUserData::DefaultNewUserData() { return DefaultUserData(0); }

void DefaultUserData::SetCurrentLevel(int value) {
  currentLevel = value;
  OnUserDataModified.Raise();
}
