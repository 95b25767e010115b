#pragma once
#include "canvas.h"
#include "sdk_sim.h"

namespace desk {
// Draws the simulated SDK's advertisements over the game, in window pixels.
void drawSdk(Canvas& canvas, const SimulatedSdk& sdk);
}  // namespace desk
