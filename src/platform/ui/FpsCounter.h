#pragma once
// FpsCounter: the frame-rate overlay. While its object is active, render/ draws inside its
// rectangle the rate now, the average, the 1 % and 0.1 % lows over the last windowSeconds
// (Time::frameTimes(), the real frame clock), and a graph of the latest frame times.
// The shown figures are refreshed every refreshInterval seconds of real time, so that
// they can be read; figures() is always up to date.

#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/runtime/FrameTimeHistory.h"

namespace platform {

class FpsCounter : public Component {
 public:
  float windowSeconds = 10.0f;
  float refreshInterval = 0.25f;
  int graphFrames = 120;          // frames shown in the graph, the latest at the right
  float graphMaxSeconds = 0.05f;  // frame time at the top of the graph
  float fontSize = 30.0f;         // canvas units
  Color textColor{0.95f, 0.97f, 0.95f, 1.0f};
  Color graphColor{0.35f, 0.85f, 0.45f, 1.0f};
  Color slowColor{0.95f, 0.35f, 0.30f, 1.0f};  // bars of frames slower than 1/30 s
  Color backgroundColor{0.0f, 0.0f, 0.0f, 0.6f};

  // The figures now, over windowSeconds.
  FrameRateFigures figures() const;
  // The figures as last refreshed, which the overlay shows.
  const FrameRateFigures& shown() const { return shown_; }

  void OnEnable() override;
  void Update() override;

  static void Describe(TypeDescription<FpsCounter>& type) {
    type.Field("windowSeconds", &FpsCounter::windowSeconds)
        .Field("refreshInterval", &FpsCounter::refreshInterval)
        .Field("graphFrames", &FpsCounter::graphFrames)
        .Field("graphMaxSeconds", &FpsCounter::graphMaxSeconds)
        .Field("fontSize", &FpsCounter::fontSize)
        .Field("textColor", &FpsCounter::textColor)
        .Field("graphColor", &FpsCounter::graphColor)
        .Field("slowColor", &FpsCounter::slowColor)
        .Field("backgroundColor", &FpsCounter::backgroundColor);
  }

 private:
  FrameRateFigures shown_;
  float nextRefresh_ = 0.0f;
};

}  // namespace platform
