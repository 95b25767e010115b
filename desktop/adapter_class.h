#pragma once
// The Java class path under which the simulated SDK registers the adapter's methods: the game's.
#include <string>

#include "app/Kestrovane.h"

namespace desk {
inline std::string adapterClass() { return Kestrovane::kAdapterClass; }
}  // namespace desk
