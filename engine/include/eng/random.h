#pragma once
// The two seedable random sources; the game uses no other.
#include <cstdint>
#include <deque>
#include <random>

namespace eng {

class RandomSource {
public:
    void seed(uint32_t s) { gen_.seed(s); scripted_.clear(); }
    // Values handed out first, in order, before the generator is used again.
    void script(std::initializer_list<int> values) { scripted_.insert(scripted_.end(), values); }
    void scriptValue(int v) { scripted_.push_back(v); }
    std::size_t scriptedLeft() const { return scripted_.size(); }
    uint64_t draws() const { return draws_; }

protected:
    bool takeScripted(int& out) {
        if (scripted_.empty()) return false;
        out = scripted_.front();
        scripted_.pop_front();
        return true;
    }
    std::mt19937 gen_{5489u};
    std::deque<int> scripted_;
    uint64_t draws_ = 0;
};

// The shared generator: an integer in an inclusive range. A scripted value is clamped into it.
class SharedRandom : public RandomSource {
public:
    static SharedRandom& get();
    int rangeInclusive(int lo, int hi);
};

// The system generator: a non-negative integer (the game takes it modulo a count).
class SystemRandom : public RandomSource {
public:
    static SystemRandom& get();
    int next();
};

}  // namespace eng
