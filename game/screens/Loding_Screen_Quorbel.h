#pragma once
// The splash screen: the title show, a timed loading bar, then play and more-games slide in.
#include "eng/eng.h"

class Loding_Screen_Quorbel : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Loding_Screen_Quorbel* create();
    bool init() override;

    // The bar's repeating tick.
    void progress_done(float dt);

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    // Read-only views for tests and traces.
    int count() const { return count_; }
    eng::ProgressBar* bar() const { return bar_; }
    eng::Label* numberLabel() const { return numberLabel_; }
    eng::Sprite* playButton() const { return playButton_; }
    eng::Sprite* moreGamesButton() const { return moreGamesButton_; }
    eng::Sprite* title() const { return title_; }

    static constexpr int kLayerTag = 20780;

private:
    eng::Size windowSize_;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* barBack_ = nullptr;
    eng::Sprite* playButton_ = nullptr;
    eng::Sprite* moreGamesButton_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::Label* numberLabel_ = nullptr;
    int count_ = 0;
    eng::Vec2 touchPoint_;
};
