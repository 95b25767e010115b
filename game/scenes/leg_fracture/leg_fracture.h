#pragma once
// The leg fracture scene (level 3) in its first form: backdrop, banner fit, and the level button and Back
// key that open the exit pop-up.
#include "eng/eng.h"

class leg_fracture : public eng::Layer {
public:
    static eng::Scene* createScene();
    static leg_fracture* create();
    bool init() override;

    bool onTouchBegan(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    eng::Sprite* background() const { return background_; }
    eng::Sprite* levelButton() const { return levelButton_; }

private:
    eng::Sprite* background_ = nullptr;
    eng::Sprite* levelButton_ = nullptr;
    eng::Vec2 touchPoint_;
};
