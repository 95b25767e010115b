#pragma once
// The exit pop-up a treatment scene adds over itself: Yes leaves for the level-select screen,
// No goes on playing (its nodes are parked, the layer stays), more games opens that page.
#include <vector>

#include "eng/eng.h"

class Exit_PopUp_Ad_View : public eng::Layer {
public:
    static constexpr int kZOrder = 100;  // in the treatment scene's layer

    static Exit_PopUp_Ad_View* create();
    bool init() override;

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);

    // Press handlers: each acts on the press only.
    void touchEvent(eng::Button* sender, eng::ButtonPhase phase);
    void Yes_touchEvent(eng::Button* sender, eng::ButtonPhase phase);
    void No_touchEvent(eng::Button* sender, eng::ButtonPhase phase);
    void More_touchEvent(eng::Button* sender, eng::ButtonPhase phase);

    eng::Button* backdrop() const { return backdrop_; }
    eng::Sprite* panel() const { return panel_; }
    eng::Button* yesButton() const { return yes_; }
    eng::Button* noButton() const { return no_; }
    eng::Button* moreGamesButton() const { return more_; }

    // Pauses those of `candidates` that still play, and keeps them for No to resume.
    void pauseEffects(const std::vector<int>& candidates);

private:
    eng::Button* addButton(const char* picture, eng::Vec2 position,
                           void (Exit_PopUp_Ad_View::*handler)(eng::Button*, eng::ButtonPhase));
    void reshowIconAd();
    void parkNodes();

    eng::Button* backdrop_ = nullptr;
    eng::Sprite* panel_ = nullptr;
    eng::Button* yes_ = nullptr;
    eng::Button* no_ = nullptr;
    eng::Button* more_ = nullptr;
    eng::Vec2 touchPoint_;
    std::vector<int> pausedEffects_;  // what opening paused: No resumes these and no others
};

// Opens the exit pop-up over a treatment scene's layer: creates it first, and only when it
// exists pauses the music and the game clock, adds it at z-order 100, ends the layer's touches
// in progress as lifts (a held tool goes home once the clock runs again; nothing more of those
// touches reaches the scene), and then pauses the effects that played when it was asked for
// and still play. Does not test open_check (the callers do). Answers whether a pop-up was opened.
bool OpenExitPopUp(eng::Node* sceneLayer);
