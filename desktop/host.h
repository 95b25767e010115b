#pragma once
// The desktop host: start-up as on a device, the frame loop, input, replay, record and trace.
#include "options.h"

namespace desk {
// Runs the game with these options; answers the process exit code.
int runHost(const Options& options);
}  // namespace desk
