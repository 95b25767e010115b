// The desktop host's replay file parser: any text gives events or one clear error, and the
// events it accepts are written back in the same format and read again to exactly the same events.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const desk::Script s = desk::parseScriptText(text);
    if (!s.ok()) {
        FUZZ_CHECK(s.events.empty());
        FUZZ_CHECK(s.errorLine >= 1);
        FUZZ_CHECK(!s.describeError("f").empty());
        return 0;
    }
    std::string again;
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const desk::ScriptEvent& e = s.events[i];
        if (i > 0) FUZZ_CHECK(s.events[i - 1].frame <= e.frame);
        FUZZ_CHECK(std::isfinite(e.x) && std::isfinite(e.y));
        FUZZ_CHECK(e.frame <= desk::kMaxScriptFrame);
        again += desk::formatEvent(e) + "\n";
    }
    const desk::Script t = desk::parseScriptText(again);
    FUZZ_CHECK(t.ok());
    FUZZ_CHECK(t.events.size() == s.events.size());
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const desk::ScriptEvent &a = s.events[i], &b = t.events[i];
        FUZZ_CHECK(a.frame == b.frame && a.kind == b.kind && a.code == b.code);
        FUZZ_CHECK(a.x == b.x && a.y == b.y);
    }
    return 0;
}
