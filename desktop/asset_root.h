#pragma once
// The asset root a run draws from, checked before anything starts.
#include <string>

namespace desk {

// Points the assets at root and loads its catalog.json. Answers the one line that stops the
// run (root missing or not a directory; catalog unreadable, not JSON, or rejected), empty when
// the run may go on. A root without a catalog runs, with one warning.
std::string openAssetRoot(const std::string& root);

}  // namespace desk
