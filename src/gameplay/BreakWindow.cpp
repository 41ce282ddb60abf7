/*
 * Break only starts the routine; BreakSliced walks rbs in order and spreads the burst over frames.
 */
#include "gameplay/BreakWindow.h"

#include <cmath>

#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Random.h"

void BreakWindow::Break() { StartRoutine(BreakSliced()); }

platform::Routine BreakWindow::BreakSliced() {
  for (std::size_t i = 0; i < rbs.size(); ++i) {
    // Index 0 waits too; 14 pieces go 6, 6 and 2 over three frames.
    if (i % PIECES_PER_FRAME == 0) co_await platform::WaitForNextFrame();
    platform::Rigidbody* body = rbs[i].Get();
    if (!body) continue;
    body->isKinematic = false;
    body->transform()->SetParent(nullptr, true);
    const platform::Vector3 r = platform::Random::insideUnitSphere();
    // y is never negative, and z lies between 1 and 2 times breakForce.
    body->AddForce(platform::Vector3(r.x * breakForce, std::abs(r.y) * breakForce, (std::abs(r.z) + 1.0f) * breakForce),
                   platform::ForceMode::Force);
    platform::Destroy(body, 1.0f);
  }
}
