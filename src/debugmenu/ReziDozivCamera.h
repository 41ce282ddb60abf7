#pragma once
// ReziDozivCamera: the camera tuning item. It holds three offsets (position, rotation in Euler
// degrees, field of view), steps them with controls that repeat while held, shows them, keeps
// them in the settings store under "DebugCamera" + description + "CamPositionX" (and its six
// siblings) and reports every change. It moves no camera itself.
//
// It is no ReziDozivBase and uses no value store: it writes the settings store directly and
// asks it to flush after every step, reset and applied value (a held control does so once per
// frame). The template lists its held buttons: moveButtons[i] carries the move code i + 1,
// rotateButtons[i] the rotation code i + 1; the item connects them when it wakes or loads.

#include <string>
#include <vector>

#include "debugmenu/EasyCameraDebugData.h"
#include "platform/base/Callback.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ReziDozivCamera : public platform::Component {
 public:
  static constexpr const char* DEBUG_CAMERA_PREF_KEY = "DebugCamera";

  platform::Event<platform::Vector3> OnPositionChange;
  platform::Event<platform::Vector3> OnRotationChange;
  platform::Event<float> OnFOVChange;

  // Stores the item area, then loads.
  ReziDozivCamera* Init(platform::RectTransform* container);
  // Subscribes the callbacks; stores and shows the description; stores the item area; lays
  // it out (SetAsBottomLimit); loads.
  ReziDozivCamera* Init(std::string description, platform::RectTransform* container,
                        platform::Callback<void(platform::Vector3)> onPositionChanged,
                        platform::Callback<void(platform::Vector3)> onRotationChanged,
                        platform::Callback<void(float)> onFovChanged, bool bottomCameraSetting);
  // Loads.
  ReziDozivCamera* Finish();
  ReziDozivCamera* OnPositionChanged(platform::Callback<void(platform::Vector3)> callback);
  ReziDozivCamera* OnRotationChanged(platform::Callback<void(platform::Vector3)> callback);
  ReziDozivCamera* OnFovChanged(platform::Callback<void(float)> callback);
  // Stores and shows the description; later saves and loads use keys with the new one.
  ReziDozivCamera* SetItemDescription(std::string description);
  // true: the item area spans the page's width along its bottom edge, keeping its height;
  // false: it fills the page, pivot at the top centre.
  ReziDozivCamera* SetAsBottomLimit(bool bottomCameraSetting);

  // 1: +y, 2: +x, 3: -y, 4: -x at movementSpeed units per second; 5: +z at 5, 6: -z at 6 units
  // per second; scaled by the frame's duration. Any code shows, saves and tells.
  void Move(int movement);
  // 1: -y, 2: +x, 3: +y, 4: -x at movementSpeed * 5 degrees per second. Angles are not wrapped.
  void Rotate(int movement);
  // -0.1 (In) or +0.1 per call, clamped to minFov..maxFov; shown as the float's plain text.
  void DoZoom(bool In);
  void ResetPosition();
  void ResetRotation();
  void ResetFov();
  void ResetData();  // position, rotation, field of view, in this order
  // Sets all three (unclamped), tells position, rotation, field of view, shows, saves.
  void UpdateValue(platform::Vector3 position, platform::Vector3 rotation, float fov);
  // Success when offsets can be taken: every component finite and the field of view that the
  // offset gives (baseFov + fov) inside (0, 180), where a camera still shows something; else
  // why not. A paste is refused before anything is applied when a record fails this; stored
  // offsets that fail it are ignored (read as 0) with a warning, so the camera never becomes
  // unusable.
  [[nodiscard]] platform::Result<void> CheckOffsets(platform::Vector3 position, platform::Vector3 rotation,
                                                    float fov) const;
  void SaveCameraPosition();
  void SaveCameraRotation();
  void SaveCameraFOV();
  EasyCameraDebugData GetCameraDebugData() const {
    return {cameraOffsetPosition, cameraOffsetRotation, cameraOffsetFOV};
  }

  platform::Vector3 CameraOffsetPosition() const { return cameraOffsetPosition; }
  platform::Vector3 CameraOffsetRotation() const { return cameraOffsetRotation; }
  float CameraOffsetFOV() const { return cameraOffsetFOV; }
  const std::string& CameraDescription() const { return cameraDescription; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return cameraDescriptionLabel.Get(); }
  // Whether the text shows one of the offsets (a value, not a label).
  bool ShowsValue(const platform::Text* text) const {
    return text && (text == Position.Get() || text == Rotation.Get() || text == Fov.Get());
  }

  void Awake() override { ConnectControls(); }

  static void Describe(platform::TypeDescription<ReziDozivCamera>& type);

 private:
  std::string Key(const char* suffix) const;
  // The six axis keys, made again only when the description changed (a held control
  // writes three of them every frame).
  void CacheAxisKeys();
  void Load();
  float LoadFloat(const char* suffix);
  void Display();
  void ConnectControls();

  platform::Vector3 cameraOffsetPosition{0.0f, 0.0f, 0.0f};
  platform::Vector3 cameraOffsetRotation{0.0f, 0.0f, 0.0f};
  float cameraOffsetFOV = 0.0f;
  const int minFov = -30;
  const int maxFov = 30;
  const float movementSpeed = 5.0f;
  float baseFov = 60.0f;              // the field of view the offset is added to (the game camera's)
  platform::Ref<platform::Text> Fov;  // template references
  platform::Ref<platform::Text> Rotation;
  platform::Ref<platform::Text> Position;
  platform::Ref<platform::Text> cameraDescriptionLabel;
  std::vector<platform::Ref<platform::Button>> moveButtons;    // codes 1..6
  std::vector<platform::Ref<platform::Button>> rotateButtons;  // codes 1..4
  platform::Ref<platform::Button> zoomInButton;
  platform::Ref<platform::Button> zoomOutButton;
  platform::Ref<platform::Button> resetPositionButton;
  platform::Ref<platform::Button> resetRotationButton;
  platform::Ref<platform::Button> resetFovButton;
  platform::Ref<platform::RectTransform> containerRect;
  platform::Vector2 defaultAnchorMin{0.0f, 0.0f};
  platform::Vector2 defaultAnchorMax{1.0f, 1.0f};
  platform::Vector2 defaultPivot{0.5f, 1.0f};
  platform::Vector2 anchoredPosition{0.0f, 0.0f};
  std::string cameraDescription;
  std::string axisKeysFor;  // the description axisKeys were made for
  bool axisKeysMade = false;
  std::string axisKeys[6];  // CamPositionX, Y, Z, CamRotationX, Y, Z
  bool connected = false;
};
