#pragma once
// The Java class path under which the simulated SDK registers the adapter's methods: the game's.
#include <string>

#if __has_include("app/Kestrovane.h")
#include "app/Kestrovane.h"
namespace desk {
inline std::string adapterClass() { return Kestrovane::kAdapterClass; }
}  // namespace desk
#else
namespace desk {
inline std::string adapterClass() { return "org/example/ads/AdAdapter"; }
}  // namespace desk
#endif
