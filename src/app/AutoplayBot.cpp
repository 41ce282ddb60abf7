#include "app/AutoplayBot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/InputManager.h"
#include "core/QuillonUtils.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/DamageComponent.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GoalArea.h"
#include "gameplay/Player.h"
#include "gameplay/SideWalker.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/IPopUp.h"
#include "ui/UIService.h"

namespace app {

using platform::PointerPhase;
using platform::Vector2;
using platform::Vector3;

namespace {
constexpr float DRAG_THRESHOLD = 10.0f;  // pixels the event system needs before a drag begins
constexpr float LOOK_AHEAD = 12.0f;      // world units of track the lose mode plans for
constexpr float CLEARANCE = 0.55f;       // half the figure's width and a margin, world units
constexpr float FINGER_HEIGHT = 0.25f;   // where on the screen the finger presses (of its height)

struct HazardAhead {
  float x;
  float halfWidth;
  float dz;  // distance ahead of the figure
};

// Unused hazards of the active layout that the figure has not yet passed.
std::vector<HazardAhead> HazardsAhead(Vector3 figure) {
  std::vector<HazardAhead> found;
  for (DamageComponent* hazard : platform::FindObjectsOfType<DamageComponent>()) {
    if (hazard->used()) continue;
    const platform::Transform* t = hazard->transform();
    const Vector3 p = t->position();
    const float dz = p.z - figure.z;
    if (dz < -0.3f) continue;
    float halfWidth = 0.5f;
    if (const auto* box = hazard->gameObject()->GetComponent<platform::BoxCollider>()) {
      halfWidth = 0.5f * box->size.x * std::abs(t->lossyScale().x);
    }
    found.push_back({p.x, halfWidth, dz});
  }
  return found;
}

bool IsInputSurface(Vector2 point) {
  const InputManager* input = InputManager::Instance();
  return input && platform::UIEventSystem::Raycast(point) == input->gameObject();
}
}  // namespace

std::optional<AutoplayBot::Mode> AutoplayBot::ModeFromName(const std::string& name) {
  if (name == "win") return Mode::Win;
  if (name == "lose") return Mode::Lose;
  if (name == "alternate") return Mode::Alternate;
  if (name == "off") return Mode::Off;
  return std::nullopt;
}

const char* AutoplayBot::ModeName(Mode mode) {
  switch (mode) {
    case Mode::Win: return "win";
    case Mode::Lose: return "lose";
    case Mode::Alternate: return "alternate";
    case Mode::Off: return "off";
  }
  return "off";
}

void AutoplayBot::SetMode(Mode mode) {
  mode_ = mode;
  nextAlternateWins_ = true;
  // A level already under way is played on in the new mode.
  if (phase_ == Phase::Play) playToWin_ = mode != Mode::Lose;
  if (mode == Mode::Off) {
    Release();
    phase_ = Phase::WaitLevel;
    level_ = nullptr;
  }
  platform::TraceEvent("autoplay").String("mode", ModeName(mode));
}

void AutoplayBot::Release() {
  if (!holding_) return;
  platform::Input::InjectPointer(0, PointerPhase::Up, finger_);
  holding_ = false;
  dragging_ = false;
}

void AutoplayBot::BeforeFrame() {
  if (mode_ == Mode::Off) return;
  GameplayManager* manager = GameplayManager::instance();
  if (manager != level_.Get()) {
    // A new level (or none): start over with it.
    Release();
    level_ = manager;
    phase_ = Phase::WaitLevel;
  }
  if (!manager) return;

  switch (phase_) {
    case Phase::WaitLevel: {
      if (manager->IsGameOver()) {
        phase_ = Phase::WaitPopup;
        break;
      }
      const UIService* ui = UIService::Instance();
      if (ui && ui->ArePopupsOpen()) {
        // A popup before play (the title): tap it away as a player would, then play.
        afterRelease_ = Phase::WaitLevel;
        PressPopupButton();
        break;
      }
      playToWin_ = mode_ == Mode::Alternate ? nextAlternateWins_ : mode_ == Mode::Win;
      if (mode_ == Mode::Alternate) nextAlternateWins_ = !nextAlternateWins_;
      const DefaultUserManager* users = DefaultUserManager::Instance();
      const int level = users && users->UserData() ? users->UserData()->CurrentLevel() : 0;
      platform::TraceEvent("autoplay")
          .String("mode", ModeName(mode_))
          .Int("level", level)
          .String("goal", playToWin_ ? "win" : "lose");
      phase_ = Phase::Play;
      [[fallthrough]];
    }
    case Phase::Play:
      if (manager->IsGameOver()) {
        Release();
        phase_ = Phase::WaitPopup;
        break;
      }
      Play(*manager);
      break;
    case Phase::WaitPopup:
      afterRelease_ = Phase::WaitPopup;
      PressPopupButton();
      break;
    case Phase::Pressed: PressPopupButton(); break;
  }
}

void AutoplayBot::Play(GameplayManager& manager) {
  const Player* player = manager.player.Get();
  const Tumblekin::Scripts::SideWalker* walker = player ? player->sideWalker.Get() : nullptr;
  if (!walker) return;
  const Vector3 figure = player->transform()->position();
  const float width = static_cast<float>(platform::Screen::width());
  const float left = walker->SideOffsets();
  const float right = width - walker->SideOffsets();
  // The steering target as the screen x it stands for; the finger moves by what is missing.
  const float targetPx =
      QuillonUtils::Remap(platform::Mathf::Clamp01(walker->TargetSideValue()), 0.0f, 1.0f, left, right);
  const float x = ChooseX(manager, figure, playToWin_);
  const float wantedPx = QuillonUtils::Remap(x, Tumblekin::Scripts::SideWalker::LEFT_LIMIT,
                                             Tumblekin::Scripts::SideWalker::RIGHT_LIMIT, left, right);

  if (!holding_) {
    const Vector2 press(targetPx, FINGER_HEIGHT * static_cast<float>(platform::Screen::height()));
    if (!IsInputSurface(press)) return;  // a fade or a popup still covers the screen
    finger_ = press;
    pressedAt_ = press;
    platform::Input::InjectPointer(0, PointerPhase::Down, finger_);
    holding_ = true;
    dragging_ = false;
    return;
  }
  const float move = wantedPx - targetPx;
  if (std::abs(move) < 0.5f) return;
  float next = platform::Mathf::Clamp(finger_.x + move, 1.0f, width - 1.0f);
  // Until the drag has begun, the event system drops movements short of its threshold.
  if (!dragging_ && std::abs(next - pressedAt_.x) < DRAG_THRESHOLD) return;
  dragging_ = true;
  if (next == finger_.x) return;
  finger_.x = next;
  platform::Input::InjectPointer(0, PointerPhase::Move, finger_);
}

float AutoplayBot::ChooseX(const GameplayManager&, Vector3 figure, bool toWin) const {
  const std::vector<HazardAhead> hazards = HazardsAhead(figure);
  constexpr float LIMIT = 1.9f;
  if (toWin) {
    // The nearest hazard ahead; of a row, the one nearest to the figure.
    const HazardAhead* best = nullptr;
    for (const HazardAhead& h : hazards) {
      if (!best || h.dz < best->dz - 1.0f ||
          (std::abs(h.dz - best->dz) <= 1.0f && std::abs(h.x - figure.x) < std::abs(best->x - figure.x))) {
        best = &h;
      }
    }
    return best ? platform::Mathf::Clamp(best->x, -LIMIT, LIMIT) : figure.x;
  }
  // The lane that meets the least hazard over the stretch ahead, nearer ones counting more,
  // and of equal lanes the one closest to where the figure is.
  float bestX = figure.x;
  float bestCost = std::numeric_limits<float>::max();
  for (int i = 0; i <= 38; ++i) {
    const float x = -LIMIT + 0.1f * static_cast<float>(i);
    float cost = 0.05f * std::abs(x - figure.x);
    for (const HazardAhead& h : hazards) {
      if (h.dz > LOOK_AHEAD) continue;
      const float overlap = h.halfWidth + CLEARANCE - std::abs(x - h.x);
      if (overlap > 0.0f) cost += (1.0f + overlap) * (LOOK_AHEAD + 1.0f - h.dz);
    }
    if (cost < bestCost) {
      bestCost = cost;
      bestX = x;
    }
  }
  return bestX;
}

void AutoplayBot::PressPopupButton() {
  UIService* ui = UIService::Instance();
  IPopUp* popup = ui ? ui->CurrentActivePopup() : nullptr;
  if (phase_ == Phase::Pressed) {
    platform::Input::InjectPointer(0, PointerPhase::Up, finger_);
    phase_ = afterRelease_;
    return;
  }
  if (!popup || popup->IsOnTransition()) return;
  for (platform::Button* button : popup->gameObject()->GetComponentsInChildren<platform::Button>()) {
    if (!button->interactable()) continue;
    const auto* rect = dynamic_cast<const platform::RectTransform*>(button->transform());
    if (!rect) continue;
    // A panel still at scale 0 (a popup that has not come in yet) is not there to a finger,
    // though a point on its empty rectangle hits it; one still scaling in is not there to
    // the eye. The button is pressed once its rectangle has held still for a frame.
    const platform::Rect screenRect = rect->screenRect();
    if (screenRect.width <= 0.0f || screenRect.height <= 0.0f) continue;
    const bool settled = screenRect.min() == seenMin_ && screenRect.size() == seenSize_;
    seenMin_ = screenRect.min();
    seenSize_ = screenRect.size();
    if (!settled) return;
    const Vector2 centre = screenRect.center();
    const platform::GameObject* hit = platform::UIEventSystem::Raycast(centre);
    if (!hit || !(hit == button->gameObject() || hit->transform()->IsChildOf(button->transform()))) continue;
    finger_ = centre;
    platform::Input::InjectPointer(0, PointerPhase::Down, finger_);
    phase_ = Phase::Pressed;
    return;
  }
}

}  // namespace app
