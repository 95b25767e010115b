#pragma once
// The main menu: a layered, animated background, a wobbling play button, a turning title, a
// pulsing more-games button and the native-ad frame.
#include "app/NativeAdFrame.h"
#include "eng/eng.h"

class Main_Screen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Main_Screen* create();
    bool init() override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    // Read-only views for tests and traces.
    eng::Sprite* playButton() const { return playButton_; }
    eng::Sprite* moreGamesButton() const { return moreGamesButton_; }
    eng::Sprite* title() const { return title_; }
    const NativeAdFrame& nativeAd() const { return nativeAd_; }

    static constexpr int kLayerTag = 100;
    static constexpr NativeAdSpot kNativeAdSpot{681.f, 246.f, 256, true, true, std::nullopt};

private:
    void buildNodes();
    void startActions();

    eng::Sprite* background_ = nullptr;
    eng::Sprite* backgroundPart2_ = nullptr;
    eng::Sprite* backgroundPart1_ = nullptr;
    eng::Skeleton* boy_ = nullptr;
    eng::Skeleton* girl2_ = nullptr;
    eng::Skeleton* girl_ = nullptr;
    eng::Skeleton* littleGirl_ = nullptr;
    eng::Sprite* playButton_ = nullptr;
    eng::Sprite* title_ = nullptr;
    eng::Sprite* moreGamesButton_ = nullptr;
    NativeAdFrame nativeAd_;
    eng::Vec2 touchPoint_;
};
