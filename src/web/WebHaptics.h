#pragma once
// WebHaptics: the game's vibrations through the browser's navigator.vibrate, in the page.
//
// The page (window.tumblekin.vibrate, src/web/page/index.html) asks the browser for one
// vibration of the given length. Browsers have no strength, so it is left out; a browser
// without a vibrator (desktops, Safari) or one that refuses until the page was touched does
// nothing, quietly. The Haptics facade has already traced the vibration and honoured the
// player's "Vibration" switch.

#include "platform/runtime/HapticsBackend.h"

namespace web {

class WebHaptics : public platform::HapticsBackend {
 public:
  void Vibrate(int ms, float strength) override;
};

}  // namespace web
