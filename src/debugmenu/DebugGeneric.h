#pragma once
// DebugGeneric: builds the two pages the debug menu always has and publishes the main-camera
// offsets that the camera page produces.
//
//  - "Camera Settings" (no scrolling): one camera item, "Main Camera", docked to the bottom of
//    the page. Its offsets become MainCameraOffsetPosition/Rotation/FOV, each change raised on
//    OnMainPositionChanged/OnMainRotationChanged/OnMainFOVChanged after the property is set;
//    the follow camera and DebugCamera read them.
//  - "Generic Settings": "Reload Current Scene", "Reset Player Prefs", "Copy Settings",
//    "Paste Settings", "Load Prev Level", "Load Next Level", then the "Toggle FPS Counter"
//    switch, which shows and hides fpsGraphContainer (the FPS overlay).
//
// Copy and paste: the pages the factory announces after this component's first frame, in
// creation order, are the pages of the debug settings document (DebugData as compact JSON).
// CopyData writes the snapshot of each to the clipboard; PasteData reads the clipboard and
// applies record k to page k. Text that is not such a document, fewer page records than pages,
// a missing list or more records of a kind than a page has items of it end the paste with the
// error "Couldn't parse the clipboard" in the log; what was applied before stays applied
// (every applied value is a valid value of its item). Page records beyond the last page are
// ignored.
//
// First-frame order: the built-in pages are made while the shell runs its first frame
// (OnDebugMenuInitialized). This component runs its own first frame before the shell's
// (ExecutionOrder), so it is subscribed to the factory by then and copy and paste cover the
// built-in pages too.

#include <string>
#include <vector>

#include "debugmenu/DebugMenu.h"
#include "debugmenu/ReziDozivPage.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class DebugGeneric : public platform::Component {
 public:
  static constexpr const char* GENERIC_DEBUG_CATEGORY_NAME = "Generic Settings";
  static constexpr const char* CAMERA_DEBUG_CATEGORY_NAME = "Camera Settings";
  static constexpr const char* MAIN_CAMERA_DESCRIPTION = "Main Camera";
  static constexpr const char* FPS_SWITCH_DESCRIPTION = "Toggle FPS Counter";
  static constexpr const char* PASTE_ERROR = "Couldn't parse the clipboard";
  // What the toasts say after Copy, a good Paste and Reset Player Prefs (a bad paste shows PASTE_ERROR).
  static constexpr const char* COPY_TOAST = "Settings copied";
  static constexpr const char* PASTE_TOAST = "Settings pasted";
  static constexpr const char* RESET_TOAST = "Settings deleted";

  // The last one created; null until one exists or once it is destroyed. Never cleared.
  static DebugGeneric* Instance();

  // The system clipboard's text (the run's clipboard: see platform::Clipboard).
  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  platform::Vector3 MainCameraOffsetPosition() const { return mainCameraOffsetPosition_; }  // world units
  platform::Vector3 MainCameraOffsetRotation() const { return mainCameraOffsetRotation_; }  // Euler degrees
  float MainCameraOffsetFOV() const { return mainCameraOffsetFOV_; }                        // degrees

  platform::Event<platform::Vector3> OnMainPositionChanged;  // after the position offset changed
  platform::Event<platform::Vector3> OnMainRotationChanged;  // after the rotation offset changed
  platform::Event<float> OnMainFOVChanged;                   // after the field-of-view offset changed

  ReziDozivPage* CameraDebugSettings() const { return cameraDebugSettings.Get(); }
  ReziDozivPage* GenericDebugSettings() const { return genericDebugSettings.Get(); }
  // The pages of the debug settings document, in creation order (destroyed ones read null).
  const std::vector<platform::Ref<ReziDozivPage>>& AllCurrentDebugPages() const { return allCurrentDebugPages; }

  // Deletes every entry of the settings store. Values already shown or held are kept.
  void ResetPrefsHandler();
  // Asks the game flow to reload the current level (ForceReloadLevelEvent).
  void ReloadSceneHandler();
  // The snapshot of every page, as the debug settings document, onto the clipboard.
  void CopyData();
  // The clipboard's document applied to the pages; see above for what it refuses.
  void PasteData();

  int ExecutionOrder() const override { return -10; }  // first frame before the shell's
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<DebugGeneric>& type);

 protected:
  // For the camera page: set the offset, then raise its event with the same value.
  void SetMainCameraOffsetPosition(platform::Vector3 value);
  void SetMainCameraOffsetRotation(platform::Vector3 value);
  void SetMainCameraOffsetFOV(float value);

 private:
  void OnDebugMenuInitializedHandler();
  void OnNewPageCreatedHandler(ReziDozivPage* newPage, platform::GameObject* pageContainer);
  void CreateDefaultCameraDebugPage();
  void CreateDefaultGenericDebugPage();
  void LoadPrevLevel();
  void LoadNextLevel();
  void ToggleFPSCounter(bool t);
  // Success when every page took its record, otherwise what stopped the paste.
  platform::Result<void> ApplyDocument(const std::string& text);

  platform::Vector3 mainCameraOffsetPosition_{0.0f, 0.0f, 0.0f};
  platform::Vector3 mainCameraOffsetRotation_{0.0f, 0.0f, 0.0f};
  float mainCameraOffsetFOV_ = 0.0f;
  platform::Ref<ReziDozivPage> cameraDebugSettings;
  platform::Ref<ReziDozivPage> genericDebugSettings;
  platform::Ref<DebugMenu> debugMenu;  // scene references
  platform::Ref<platform::GameObject> fpsGraphContainer;
  std::vector<platform::Ref<ReziDozivPage>> allCurrentDebugPages;
  bool subscribedToFactory = false;
};
