#pragma once
// BreakWindow: a window that bursts into its pieces, six pieces a frame.
//
// Break (called from data, a hazard's OnPlayerHitted say) starts the routine: nothing
// happens in its own frame; in each later frame the next six pieces are made
// non-kinematic, detached from their parent where they are, pushed upwards and towards +z
// by a random force scaled by breakForce, and lose their body one second later (the piece
// itself stays where it lands). The routine stops with the window's object.

#include <vector>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routines/Routine.h"

class BreakWindow : public platform::Component {
 public:
  static constexpr int PIECES_PER_FRAME = 6;

  std::vector<platform::Ref<platform::Rigidbody>> rbs;  // the pieces, set in the scene
  float breakForce = 150.0f;                            // force scale of the burst

  void Break();

  static void Describe(platform::TypeDescription<BreakWindow>& type) {
    type.Field("rbs", &BreakWindow::rbs)
        .Field("breakForce", &BreakWindow::breakForce)
        .Invokable<&BreakWindow::Break>("Break");
  }

 private:
  platform::Routine BreakSliced();
};
