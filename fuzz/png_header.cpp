// The PNG header reader: any bytes give no size or a positive, finite one.
#include <cmath>
#include <cstdint>

#include "eng/assets.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto s = eng::readPngSize(data, size)) {
        FUZZ_CHECK(size >= 24);
        FUZZ_CHECK(std::isfinite(s->width) && std::isfinite(s->height));
        FUZZ_CHECK(s->width >= 1.f && s->height >= 1.f);
    }
    return 0;
}
