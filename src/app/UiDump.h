#pragma once
// {"dump":"ui"}: every active control and label drawn on screen (menu, popups, HUD), as a
// trace line {"event":"dump","controls":[{"kind","text","rect","visible","card","view"},...]}, so that tests
// and testers can check each control's rectangle on any screen size.
//
//   kind     button, toggle (a switch or check box), slider, field, option (a toggle of an
//            option group) or label (a text that is not a control's own caption)
//   text     a button's caption; for the other controls their own text if they hold one,
//            else the label nearest to them in their item; a label's text
//   rect     [x, y, w, h] in screen pixels, origin bottom-left
//   visible  drawn at a size (not at scale 0), wholly on screen and inside the visible area of
//            every scroll view that holds it, and not covered at its centre by what another
//            canvas draws above it
//   card     [x, y, w, h] of the background it is drawn on (the nearest object above it
//            that draws an image: its item's row, a page's header, a popup's panel), or null
//   view     [x, y, w, h] of what the scroll views holding it show (the innermost viewport
//            cut by the outer ones), or null outside a scroll view
//
// Controls come in hierarchy order. Empty or fully transparent texts are not drawn, so they
// are not listed.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace platform {
class GameObject;
}

namespace app {

class ScriptPlayer;

struct UiControl {
  std::string kind;
  std::string text;
  platform::Rect rect;
  bool visible = false;
  std::optional<platform::Rect> card;
  std::optional<platform::Rect> view;
  const platform::GameObject* object = nullptr;  // for tests that look at its surroundings
};

// The controls and labels on screen now, as the dump lists them.
std::vector<UiControl> CollectUiControls();
// The members of the dump line: a JSON array of the controls.
std::string UiControlsJson(const std::vector<UiControl>& controls);

void AddUiDump(ScriptPlayer& player);

}  // namespace app
