#pragma once
// CollapseFeedback: the figure's collapse, seen. At the death (GameplayEvents::OnPlayerDead,
// the first one of the level) it
//   - slows the game down: time scale `slowScale` for `slowSeconds` of real time, then half
//     way back for `easeBackSeconds`, then the scale it found (the engine traces each change
//     as `time_scale`);
//   - eases the follow camera's offsets towards a closer view of the falling body over
//     `cameraSeconds` of game time (smoothstep), so the follow camera glides in;
//   - plays every `confetti` system `confettiDelay` game seconds after the death, as the win
//     popup comes in (the popup's own template waits for the fall before it appears).
// At either outcome (GameplayManager's OnGameOver), and whenever an end-of-level popup opens
// (a tester's invoke opens one with no outcome), it hides `hideAtGameOver` (the steering hint
// still up if the player never dragged), so nothing stale lies under the end of the level.
// Disabled or destroyed in the middle (a level reload), it puts the time scale back at once.

#include <vector>

#include "camera/SimpleFollowCamera.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class IPopUp;

class CollapseFeedback : public platform::Component {
 public:
  platform::Ref<SimpleFollowCamera> followCamera;
  platform::Vector3 collapsePositionOffset{1.4f, 2.3f, -3.4f};    // world offset from the body, as customPositionOffset
  platform::Vector3 collapseRotationOffset{22.0f, -20.0f, 0.0f};  // Euler degrees, as customRotationOffset
  float collapseFov = 54.0f;                                      // degrees, as customFovOffset
  float cameraSeconds = 1.2f;                                     // game seconds of the camera's ease
  float slowScale = 0.25f;
  float slowSeconds = 0.6f;       // real seconds at slowScale
  float easeBackSeconds = 0.25f;  // real seconds half way back
  std::vector<platform::Ref<platform::ParticleSystem>> confetti;
  float confettiDelay = 0.6f;  // game seconds after the death
  std::vector<platform::Ref<platform::GameObject>> hideAtGameOver;

  bool collapsing() const { return collapsing_; }
  bool slowMotion() const { return slowing_; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<CollapseFeedback>& type) {
    type.Required("followCamera", &CollapseFeedback::followCamera)
        .Field("collapsePositionOffset", &CollapseFeedback::collapsePositionOffset)
        .Field("collapseRotationOffset", &CollapseFeedback::collapseRotationOffset)
        .Field("collapseFov", &CollapseFeedback::collapseFov)
        .Field("cameraSeconds", &CollapseFeedback::cameraSeconds)
        .Field("slowScale", &CollapseFeedback::slowScale)
        .Field("slowSeconds", &CollapseFeedback::slowSeconds)
        .Field("easeBackSeconds", &CollapseFeedback::easeBackSeconds)
        .Field("confetti", &CollapseFeedback::confetti)
        .Field("confettiDelay", &CollapseFeedback::confettiDelay)
        .Field("hideAtGameOver", &CollapseFeedback::hideAtGameOver);
  }

 private:
  void OnPlayerDead();
  void OnGameOver();
  void OnPopupOpened(IPopUp& popup);
  void EndSlowMotion();

  bool collapsing_ = false;
  bool slowing_ = false;
  bool confettiPlayed_ = false;
  float realElapsed_ = 0.0f;
  float gameElapsed_ = 0.0f;
  float scaleBefore_ = 1.0f;
  platform::Vector3 fromPosition_{0.0f};
  platform::Vector3 fromRotation_{0.0f};
  float fromFov_ = 60.0f;
};
