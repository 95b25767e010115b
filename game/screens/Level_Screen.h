#pragma once
// The level-select screen: four level buttons fly in; a pick squashes the button, sends a star
// trail round it and opens that level 1.3 s later.
#include <array>

#include "eng/eng.h"

class Level_Screen : public eng::Layer {
public:
    static constexpr int kLevelCount = 4;
    static constexpr int kTrailPoints = 13;

    static eng::Scene* createScene();
    static Level_Screen* create();
    bool init() override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    void level_redirect_method(float dt);
    void particle_sound(float dt);

    // Level 1..4; null outside that range.
    eng::Skeleton* levelButton(int level) const;
    int pickedLevel() const { return pickedLevel_; }
    eng::Particles* starTrail() const { return starTrail_; }
    eng::Vec2 trailPoint(int level, int point) const { return trailPaths_[level - 1][point]; }

private:
    void buildLevelButtons();
    void pick(int level);

    eng::Sprite* background_ = nullptr;
    eng::Sprite* adFrame_ = nullptr;
    eng::Sprite* adIcon_ = nullptr;
    std::array<eng::Skeleton*, kLevelCount + 1> buttons_{};  // indexed by level, [0] unused
    eng::Particles* starTrail_ = nullptr;
    eng::Vec2 touchPoint_;
    std::array<std::array<eng::Vec2, kTrailPoints>, kLevelCount> trailPaths_{};
    int buttonIndex_ = 0;
    int pickedLevel_ = 0;  // 0 until a pick; never reset
};
