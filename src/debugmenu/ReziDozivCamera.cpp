/*
 * Keeps position, rotation and field-of-view offsets for a camera, lets buttons change them and
 * passes them to listeners, which apply them. Load reads the offsets from the settings store,
 * replaces unusable numbers with 0, shows the result and raises the three change events. A button
 * click runs Move, Rotate, DoZoom or a reset, which changes one offset, refreshes the labels,
 * saves and raises that offset's event. The storage keys contain cameraDescription, so the
 * description has to be set before the load that should find the saved values.
 */
#include "debugmenu/ReziDozivCamera.h"

#include <cmath>

#include <fmt/format.h>

#include "debugmenu/DebugNumberFormat.h"
#include "platform/base/Log.h"
#include "platform/data/Settings.h"
#include "platform/runtime/Time.h"

using platform::Settings;
using platform::Vector3;

ReziDozivCamera* ReziDozivCamera::Init(platform::RectTransform* container) {
  containerRect = container;
  // Loads under whatever description the item has at this point; a chain that sets the description
  // afterwards needs Finish to load again under the final key.
  Load();
  return this;
}

ReziDozivCamera* ReziDozivCamera::Init(std::string description, platform::RectTransform* container,
                                       platform::Callback<void(Vector3)> onPositionChanged,
                                       platform::Callback<void(Vector3)> onRotationChanged,
                                       platform::Callback<void(float)> onFovChanged, bool bottomCameraSetting) {
  // Listeners and description come before Load, which raises the events with the loaded offsets
  // and builds its keys from the description.
  OnPositionChange.Subscribe(std::move(onPositionChanged));
  OnRotationChange.Subscribe(std::move(onRotationChanged));
  OnFOVChange.Subscribe(std::move(onFovChanged));
  SetItemDescription(std::move(description));
  // Has to precede SetAsBottomLimit, which returns without effect while there is no container.
  containerRect = container;
  SetAsBottomLimit(bottomCameraSetting);
  Load();
  return this;
}

ReziDozivCamera* ReziDozivCamera::Finish() {
  // Raises all three events again, so listeners chained on after Init also receive the stored
  // offsets.
  Load();
  return this;
}

ReziDozivCamera* ReziDozivCamera::OnPositionChanged(platform::Callback<void(Vector3)> callback) {
  OnPositionChange.Subscribe(std::move(callback));
  return this;
}

ReziDozivCamera* ReziDozivCamera::OnRotationChanged(platform::Callback<void(Vector3)> callback) {
  OnRotationChange.Subscribe(std::move(callback));
  return this;
}

ReziDozivCamera* ReziDozivCamera::OnFovChanged(platform::Callback<void(float)> callback) {
  OnFOVChange.Subscribe(std::move(callback));
  return this;
}

ReziDozivCamera* ReziDozivCamera::SetItemDescription(std::string description) {
  // Later loads and saves use keys with the new description; values saved under the old one stay
  // there and are not moved.
  cameraDescription = std::move(description);
  if (platform::Text* label = cameraDescriptionLabel.Get()) label->SetText(cameraDescription);
  return this;
}

ReziDozivCamera* ReziDozivCamera::SetAsBottomLimit(bool bottomCameraSetting) {
  platform::RectTransform* rect = containerRect.Get();
  if (!rect) return this;
  if (bottomCameraSetting) {
    // Anchors from (0, 0) to (1, 0) span the parent's bottom edge, and the bottom-centre pivot at
    // offset zero rests the container on that edge. The other branch restores the placement held
    // in the item's own fields.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
  } else {
    rect->anchorMin = defaultAnchorMin;
    rect->anchorMax = defaultAnchorMax;
    rect->pivot = defaultPivot;
    rect->anchoredPosition = anchoredPosition;
  }
  return this;
}

std::string ReziDozivCamera::Key(const char* suffix) const {
  return std::string(DEBUG_CAMERA_PREF_KEY) + cameraDescription + suffix;
}

platform::Result<void> ReziDozivCamera::CheckOffsets(Vector3 position, Vector3 rotation, float fov) const {
  using R = platform::Result<void>;
  for (float v : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, fov}) {
    if (!std::isfinite(v)) return R::Fail("an offset is not a finite number");
  }
  const double shown = static_cast<double>(baseFov) + static_cast<double>(fov);
  // Written as a negated range so that a NaN sum, for which both comparisons are false, is refused
  // too.
  if (!(shown > 0.0 && shown < 180.0)) {
    return R::Fail(fmt::format("a field-of-view offset of {} gives {} degrees, outside (0, 180)", fov, shown));
  }
  return {};
}

float ReziDozivCamera::LoadFloat(const char* suffix) {
  const std::string key = Key(suffix);
  const float value = Settings::GetFloat(key);
  if (std::isfinite(value)) return value;
  platform::Log::Warning("stored camera offset {} is not a finite number: ignored", key);
  // The 0 replaces the bad number in memory only; the stored one remains until that offset is next
  // saved.
  return 0.0f;
}

void ReziDozivCamera::Load() {
  ConnectControls();
  cameraOffsetPosition = {LoadFloat("CamPositionX"), LoadFloat("CamPositionY"), LoadFloat("CamPositionZ")};
  cameraOffsetRotation = {LoadFloat("CamRotationX"), LoadFloat("CamRotationY"), LoadFloat("CamRotationZ")};
  cameraOffsetFOV = LoadFloat("CamFOV");
  // LoadFloat has already made every number finite, so only the field of view still needs its
  // range tested; the zero vectors just fill the other arguments.
  if (auto checked = CheckOffsets({}, {}, cameraOffsetFOV); !checked) {
    platform::Log::Warning("stored camera offset {}: {}: ignored", Key("CamFOV"), checked.error());
    cameraOffsetFOV = 0.0f;
  }
  Display();
  // Raised on every load, even when all offsets are 0, so that listeners start from the same
  // numbers the labels show.
  OnPositionChange.Raise(cameraOffsetPosition);
  OnRotationChange.Raise(cameraOffsetRotation);
  OnFOVChange.Raise(cameraOffsetFOV);
}

void ReziDozivCamera::Display() {
  if (platform::Text* label = Fov.Get()) label->SetText(DebugNumberFormat::TwoByTwoDigits(cameraOffsetFOV));
  if (platform::Text* label = Position.Get()) label->SetText(DebugNumberFormat::Vector(cameraOffsetPosition));
  if (platform::Text* label = Rotation.Get()) label->SetText(DebugNumberFormat::Vector(cameraOffsetRotation));
}

// The codes are button positions counted from 1: 1 and 3 move along y, 2 and 4 along x, 5 and 6
// along z. Steps are scaled by the frame time, so a button firing every frame gives the same speed
// at any frame rate. With movementSpeed 2 and a frame of 0.02 s, code 1 adds 0.04 to y.
void ReziDozivCamera::Move(int movement) {
  const float dt = platform::Time::deltaTime();
  const float step = movementSpeed * dt;
  switch (movement) {
    case 1: cameraOffsetPosition.y += step; break;
    case 2: cameraOffsetPosition.x += step; break;
    case 3: cameraOffsetPosition.y -= step; break;
    case 4: cameraOffsetPosition.x -= step; break;
    case 5: cameraOffsetPosition.z += 5.0f * dt; break;
    case 6: cameraOffsetPosition.z -= 6.0f * dt; break;
    // An unknown code leaves the offset as it is, but the save and the event below still happen.
    default: break;
  }
  if (platform::Text* label = Position.Get()) label->SetText(DebugNumberFormat::Vector(cameraOffsetPosition));
  SaveCameraPosition();
  OnPositionChange.Raise(cameraOffsetPosition);
}

void ReziDozivCamera::Rotate(int movement) {
  // Five times the movement rate, again per frame time: movementSpeed 2 and a frame of 0.02 s give
  // a step of 0.2 degrees. Codes 1 and 3 change y, 2 and 4 change x; no code changes z.
  const float step = movementSpeed * 5.0f * platform::Time::deltaTime();
  switch (movement) {
    case 1: cameraOffsetRotation.y -= step; break;
    case 2: cameraOffsetRotation.x += step; break;
    case 3: cameraOffsetRotation.y += step; break;
    case 4: cameraOffsetRotation.x -= step; break;
    default: break;
  }
  if (platform::Text* label = Rotation.Get()) label->SetText(DebugNumberFormat::Vector(cameraOffsetRotation));
  SaveCameraRotation();
  OnRotationChange.Raise(cameraOffsetRotation);
}

void ReziDozivCamera::DoZoom(bool In) {
  if (In) {
    cameraOffsetFOV -= 0.1f;
    // The limits apply to the offset, not to the resulting angle. With minFov -10, an offset of
    // -9.95 would step to -10.05 and is put back to -10.
    if (cameraOffsetFOV < static_cast<float>(minFov)) cameraOffsetFOV = static_cast<float>(minFov);
  } else {
    cameraOffsetFOV += 0.1f;
    if (cameraOffsetFOV > static_cast<float>(maxFov)) cameraOffsetFOV = static_cast<float>(maxFov);
  }
  if (platform::Text* label = Fov.Get()) label->SetText(DebugNumberFormat::Plain(cameraOffsetFOV));
  SaveCameraFOV();
  OnFOVChange.Raise(cameraOffsetFOV);
}

void ReziDozivCamera::ResetPosition() {
  cameraOffsetPosition = {0.0f, 0.0f, 0.0f};
  OnPositionChange.Raise(cameraOffsetPosition);
  SaveCameraPosition();
  Display();
}

void ReziDozivCamera::ResetRotation() {
  cameraOffsetRotation = {0.0f, 0.0f, 0.0f};
  OnRotationChange.Raise(cameraOffsetRotation);
  SaveCameraRotation();
  Display();
}

void ReziDozivCamera::ResetFov() {
  cameraOffsetFOV = 0.0f;
  OnFOVChange.Raise(cameraOffsetFOV);
  SaveCameraFOV();
  Display();
}

void ReziDozivCamera::ResetData() {
  ResetPosition();
  ResetRotation();
  ResetFov();
}

// All three offsets are assigned before the first event, so a listener that reads the item sees
// the complete new set. The numbers are taken as given; a caller can test them first with
// CheckOffsets.
void ReziDozivCamera::UpdateValue(Vector3 position, Vector3 rotation, float fov) {
  cameraOffsetPosition = position;
  cameraOffsetRotation = rotation;
  cameraOffsetFOV = fov;
  OnPositionChange.Raise(cameraOffsetPosition);
  OnRotationChange.Raise(cameraOffsetRotation);
  OnFOVChange.Raise(cameraOffsetFOV);
  Display();
  SaveCameraPosition();
  SaveCameraRotation();
  SaveCameraFOV();
}

void ReziDozivCamera::CacheAxisKeys() {
  // Keys are rebuilt only when the description changes, which spares a held button the string
  // building on every frame. The flag covers the first call, when an empty description could equal
  // axisKeysFor although no key has been made.
  if (axisKeysMade && axisKeysFor == cameraDescription) return;
  // The order is fixed by the save methods: entries 0 to 2 are the position axes, 3 to 5 the
  // rotation axes.
  const char* suffixes[6] = {"CamPositionX", "CamPositionY", "CamPositionZ",
                             "CamRotationX", "CamRotationY", "CamRotationZ"};
  for (int i = 0; i < 6; ++i) axisKeys[i] = Key(suffixes[i]);
  axisKeysFor = cameraDescription;
  axisKeysMade = true;
}

// The three axes go to the store in one journal write; Save asks the store's writer thread
// for the flush, so a held control costs the main thread no fsync.
void ReziDozivCamera::SaveCameraPosition() {
  CacheAxisKeys();
  Settings::SetFloats({{axisKeys[0], cameraOffsetPosition.x},
                       {axisKeys[1], cameraOffsetPosition.y},
                       {axisKeys[2], cameraOffsetPosition.z}});
  Settings::Save();
}

void ReziDozivCamera::SaveCameraRotation() {
  CacheAxisKeys();
  Settings::SetFloats({{axisKeys[3], cameraOffsetRotation.x},
                       {axisKeys[4], cameraOffsetRotation.y},
                       {axisKeys[5], cameraOffsetRotation.z}});
  Settings::Save();
}

void ReziDozivCamera::SaveCameraFOV() {
  Settings::SetFloat(Key("CamFOV"), cameraOffsetFOV);
  Settings::Save();
}

void ReziDozivCamera::ConnectControls() {
  // Load comes here from both Init and Finish; subscribing twice would make each click act twice.
  if (connected) return;
  connected = true;
  // Each code is bound through a small callable that keeps the item by Ref.
  platform::Ref<ReziDozivCamera> self(this);
  auto connect = [&](platform::Button* button, auto action) {
    // Buttons the template leaves empty are skipped, so their actions are simply not available on
    // screen.
    if (button)
      button->onClick.Subscribe(platform::Action([self, action] {
        if (ReziDozivCamera* item = self.Get()) action(*item);
      }));
  };
  for (std::size_t i = 0; i < moveButtons.size(); ++i) {
    // List order decides the direction: the first entry of moveButtons sends 1, the sixth sends 6,
    // and the codes must match the cases in Move. The rotate list follows the same rule with the
    // cases in Rotate.
    const int code = static_cast<int>(i) + 1;
    connect(moveButtons[i].Get(), [code](ReziDozivCamera& item) { item.Move(code); });
  }
  for (std::size_t i = 0; i < rotateButtons.size(); ++i) {
    const int code = static_cast<int>(i) + 1;
    connect(rotateButtons[i].Get(), [code](ReziDozivCamera& item) { item.Rotate(code); });
  }
  connect(zoomInButton.Get(), [](ReziDozivCamera& item) { item.DoZoom(true); });
  connect(zoomOutButton.Get(), [](ReziDozivCamera& item) { item.DoZoom(false); });
  connect(resetPositionButton.Get(), [](ReziDozivCamera& item) { item.ResetPosition(); });
  connect(resetRotationButton.Get(), [](ReziDozivCamera& item) { item.ResetRotation(); });
  connect(resetFovButton.Get(), [](ReziDozivCamera& item) { item.ResetFov(); });
}

void ReziDozivCamera::Describe(platform::TypeDescription<ReziDozivCamera>& type) {
  // The two button lists are plain fields, not required ones; ConnectControls loops over whatever
  // they hold, so an empty list connects nothing.
  type.Required("Fov", &ReziDozivCamera::Fov)
      .Required("Rotation", &ReziDozivCamera::Rotation)
      .Required("Position", &ReziDozivCamera::Position)
      .Required("cameraDescriptionLabel", &ReziDozivCamera::cameraDescriptionLabel)
      .Field("moveButtons", &ReziDozivCamera::moveButtons)
      .Field("rotateButtons", &ReziDozivCamera::rotateButtons)
      .Required("zoomInButton", &ReziDozivCamera::zoomInButton)
      .Required("zoomOutButton", &ReziDozivCamera::zoomOutButton)
      .Required("resetPositionButton", &ReziDozivCamera::resetPositionButton)
      .Required("resetRotationButton", &ReziDozivCamera::resetRotationButton)
      .Required("resetFovButton", &ReziDozivCamera::resetFovButton)
      .Field("defaultAnchorMin", &ReziDozivCamera::defaultAnchorMin)
      .Field("defaultAnchorMax", &ReziDozivCamera::defaultAnchorMax)
      .Field("defaultPivot", &ReziDozivCamera::defaultPivot)
      .Field("anchoredPosition", &ReziDozivCamera::anchoredPosition)
      .Field("baseFov", &ReziDozivCamera::baseFov);
}
