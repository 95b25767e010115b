#pragma once
// Intrusive reference counting with a per-frame release pool.
// create() functions hand out autoreleased objects: the pool drops its reference at the
// end of the frame, so an object nobody retained by then is freed there, never mid-callback.
#include <cstdint>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refs_; }
    void release();
    // Hands one reference to the release pool, dropped at the end of the current frame.
    Ref* autorelease();
    int refCount() const { return refs_; }

private:
    int refs_ = 1;
};

// Drains the release pool (the stage does this at the end of every frame).
void drainReleasePool();
std::size_t releasePoolSize();

}  // namespace eng
