#pragma once
// RunSummary: what a level's run came to, handed by the level to its end-of-level popup so
// the popup can say it (the popup knows nothing of the gameplay that counted it).

struct RunSummary {
  int hits = 0;             // hazards that hit the figure
  int combos = 0;           // of those, the hits that formed a combo
  float biggestHit = 0.0f;  // the largest total of one hit
};
