#pragma once
// Labels, push buttons, progress bars, particle effects, the draw node and skeletons.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/input.h"
#include "eng/sprite.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& fontFile() const { return font_; }
    float fontSize() const { return size_; }
    void setAlignment(TextAlign a) { align_ = a; }
    TextAlign alignment() const { return align_; }
    void setTextColor(Color3B c) { setColor(c); }
    std::string typeName() const override { return "Label"; }

protected:
    Label() = default;

private:
    void resize();
    std::string text_, font_;
    float size_ = 12.f;
    TextAlign align_ = TextAlign::Center;
};

// Phases handed to a press handler.
enum class ButtonPhase : int { Pressed = 0, Moved = 1, Released = 2, Cancelled = 3 };

// A picture that claims and swallows touches landing in its box (through every parent).
class Button : public Sprite {
public:
    static Button* create(const std::string& normal, const std::string& pressed = "");
    using Handler = std::function<void(Button* sender, ButtonPhase phase)>;
    void addPressHandler(Handler h);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    const std::string& normalPicture() const { return normal_; }
    const std::string& pressedPicture() const { return pressedPic_; }
    std::string typeName() const override { return "Button"; }

protected:
    Button() = default;

private:
    bool hit(const Touch& t) const;
    void fire(ButtonPhase p);
    std::vector<Handler> handlers_;
    std::string normal_, pressedPic_;
    bool enabled_ = true;
    bool pressed_ = false;
};

// A bar-type progress bar over a picture.
class ProgressBar : public Node {
public:
    static ProgressBar* create(Sprite* picture);
    static ProgressBar* create(const std::string& file);
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);  // clamped to 0..100, never quantised
    float getPercentage() const { return percent_; }
    Sprite* picture() const { return picture_; }
    std::string typeName() const override { return "ProgressBar"; }
    ~ProgressBar() override;

protected:
    ProgressBar() = default;

private:
    Sprite* picture_ = nullptr;  // retained
    Vec2 midpoint_{0.f, 0.f};
    Vec2 rate_{1.f, 0.f};
    float percent_ = 0.f;
};

enum class ParticlePositionType { Free, Relative, Grouped };

// A particle effect from a description file. Emits for its duration (-1: endless), also
// while hidden; it is never removed when it stops.
class Particles : public Node {
public:
    static Particles* create(const std::string& file);
    void setDuration(float seconds);
    float getDuration() const { return duration_; }
    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    ParticlePositionType positionType() const { return positionType_; }
    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    void resetSystem();
    float elapsed() const { return elapsed_; }
    const std::string& file() const { return file_; }
    void update(float dt) override;
    std::string typeName() const override { return "Particles"; }

protected:
    Particles() = default;

private:
    std::string file_;
    float duration_ = -1.f;
    float elapsed_ = 0.f;
    bool active_ = true;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
};

class DrawNode : public Node {
public:
    static DrawNode* create();
    struct Segment {
        Vec2 from, to;
        float radius;
        Color4F color;
    };
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void clear() { segments_.clear(); }
    const std::vector<Segment>& segments() const { return segments_; }
    std::string typeName() const override { return "DrawNode"; }

protected:
    DrawNode() = default;

private:
    std::vector<Segment> segments_;
};

// A skeleton animation: a stand-in box from the catalog, transformed like a sprite's.
class Skeleton : public Node {
public:
    static Skeleton* create(const std::string& dataFile, const std::string& atlasFile,
                            float scale = 1.f);
    // Replaces what the track plays.
    void setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's current animation; plays at once on an empty track.
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void clearTrack(int track);
    void clearTracks();
    void setToSetupPose();
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    // Name of the animation a track plays now ("" when empty).
    std::string currentAnimation(int track = 0) const;
    bool currentLoops(int track = 0) const;
    const std::string& dataFile() const { return data_; }
    bool isInSetupPose() const { return setupPose_; }
    void update(float dt) override;
    std::string typeName() const override { return "Skeleton"; }
    // The catalog box relative to the origin (unscaled by the node's own scale).
    Rect standInBox() const { return box_; }
    // The stand-in box under the node's transform, in the parent's space.
    Rect getBoundingBox() const override;

protected:
    Skeleton() = default;

private:
    struct Entry {
        std::string name;
        bool loop;
        float delay;
        float duration;  // < 0: unknown (treated as endless)
    };
    struct Track {
        std::vector<Entry> queue;  // front is playing
        float time = 0.f;
    };
    std::string data_, atlas_;
    Rect box_;
    float timeScale_ = 1.f;
    bool setupPose_ = true;
    std::map<int, Track> tracks_;
};

}  // namespace eng
