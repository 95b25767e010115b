#pragma once
// The loading screen between two levels: a rectangle banner in place of the top banner, a bar
// that fills in 2 % steps every 0.1 s, then an interstitial and the level Check_level names.
#include "eng/eng.h"

class Loading_AD : public eng::Layer {
public:
    static eng::Scene* scene();
    static Loading_AD* create();
    bool init() override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    void progressbar_fill_start(float dt);
    void progress_done(float dt);

    eng::ProgressBar* bar() const { return bar_; }
    eng::Label* percentLabel() const { return label_; }
    eng::Sprite* loadingAnimation() const { return loadingAnimation_; }
    eng::Sprite* moreGamesButton() const { return moreGames_; }
    eng::Sprite* rateUs() const { return rateUs_; }
    eng::Sprite* adFrame() const { return adFrame_; }

private:
    eng::Size windowSize_;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* barBack_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::Sprite* loadingAnimation_ = nullptr;
    eng::Label* label_ = nullptr;
    eng::Sprite* moreGames_ = nullptr;
    eng::Sprite* rateUs_ = nullptr;
    eng::Sprite* adFrame_ = nullptr;
    eng::Sprite* adIcon_ = nullptr;
    eng::Vec2 touchPoint_;
    int animationStarted_ = 0;
};
