#include "gameplay/Player.h"

#include "gameplay/HealPoints.h"

void Player::Describe(platform::TypeDescription<Player>& type) {
  type.Field("HealPoints", &Player::HealPoints).Field("damageState", &Player::damageState);
}
