/*
 * One draw decides both groups, which get opposite states; null entries are skipped.
 */
#include "gameplay/RandomAccident.h"

#include "platform/runtime/Random.h"

void RandomAccident::Start() {
  const bool activeGroupA = platform::Random::value() > 0.5f;
  for (const auto& o : groupA) {
    if (o) o->SetActive(activeGroupA);
  }
  for (const auto& o : groupB) {
    if (o) o->SetActive(!activeGroupA);
  }
}
