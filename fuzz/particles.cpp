// The particle description (XML property list) reader, then an effect made from such a file:
// any text gives a readable effect whose duration is endless or a usable number of seconds.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "eng/assets.h"
#include "eng/log.h"
#include "eng/widgets.h"
#include "fuzz_support.h"

namespace {
// A private asset root holding the one description file each input becomes.
const std::string& root() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/fuzz-particles-XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogQuiet(true);
    eng::clearLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto props = eng::readParticleProperties(text))
        for (const auto& [key, value] : *props) (void)key, (void)value;

    auto& assets = eng::Assets::get();
    assets.setRoot(root());
    {
        std::ofstream out(assets.pathOf("effect.plist"), std::ios::binary | std::ios::trunc);
        out << text;
    }
    eng::Particles* p = eng::Particles::create("effect.plist");
    const float d = p->getDuration();
    FUZZ_CHECK(d == -1.f || (std::isfinite(d) && d >= 0.f));
    for (int i = 0; i < 4; ++i) p->update(0.5f);
    if (d >= 0.f && d < 2.f) FUZZ_CHECK(!p->isEmitting());
    if (d == -1.f) FUZZ_CHECK(p->isEmitting());
    eng::drainReleasePool();
    assets.clearMissing();
    return 0;
}
