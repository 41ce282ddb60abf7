#pragma once
// The script steps that work the UI controls, each through pointer or text input as a
// person would (design: automation). LABEL is the text of an active label; the step acts
// on the control of its kind nearest to that label among the label's parent and what it
// holds, or else the nearest parent above that holds one, up to the list of items (a
// scroll view or its content) or the canvas; the first such label, in hierarchy order,
// that has one:
//
//   {"type":"TEXT","into":"LABEL"}     taps the text field, clears it, types TEXT, presses
//                                      Return (three frames)
//   {"toggle":"LABEL"}                 taps the toggle (one frame)
//   {"choose":"OPTION","in":"LABEL"}   taps the option whose own label reads OPTION among
//                                      what LABEL's parent holds (one frame)
//   {"slide":"LABEL","to":V}           drags the slider's handle until it reads V (V in its
//                                      range; whole for a whole-number slider)
//   {"hold":"CAPTION","frames":N}      presses the button labelled CAPTION, holds it N frames,
//                                      lets go over it
//   {"scroll":"LABEL","by":PIXELS}     drags the scroll view that holds LABEL by PIXELS
//                                      (positive: the finger and the content move up, so that
//                                      what lies below comes into view), holds still, lets go
//   {"longpress":"LABEL"}              presses on the label, holds still 0.8 s of real time,
//                                      lets go (a debug menu item then resets to its default)
//   {"dump":"fps"}                     a trace line {"event":"dump","fps":{"now","average",
//                                      "low1","low01"}}, the figures the FPS overlay shows
//
// A step whose label, control or button is not there (or is covered where it would be
// touched) fails the run with a message saying which.

namespace app {

class ScriptPlayer;

void AddControlSteps(ScriptPlayer& player);

}  // namespace app
