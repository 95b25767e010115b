#pragma once
// Labels, push buttons, progress bars, particle effects, the draw node and skeletons.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "eng/input.h"
#include "eng/sprite.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// A line of text in a TrueType font. The content size is an estimate from the font size and
// the text (the desktop host measures the real glyphs when it draws).
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& fontFile() const { return font_; }
    float fontSize() const { return size_; }
    void setAlignment(TextAlign a) { align_ = a; }
    TextAlign alignment() const { return align_; }
    void setVerticalAlignment(TextVAlign a) { valign_ = a; }
    TextVAlign verticalAlignment() const { return valign_; }
    void setTextColor(Color3B c) { setColor(c); }
    std::string typeName() const override { return "Label"; }

    // Estimate per character and per line, in font-size units.
    static constexpr float kCharWidth = 0.6f;
    static constexpr float kLineHeight = 1.2f;

protected:
    Label() = default;

private:
    void resize();
    std::string text_, font_;
    float size_ = 12.f;
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Center;
};

// Phases handed to a press handler.
enum class ButtonPhase : int { Pressed = 0, Moved = 1, Released = 2, Cancelled = 3 };

// A picture that claims and swallows touches landing in its box (through every parent).
// Phases: Pressed on the claiming down, Moved on every move, then Released when the finger
// lifts inside the box, Cancelled when it lifts outside or the touch is cancelled.
// A button that is disabled, or hidden (itself or any parent), claims nothing: touches pass
// on to what lies below. Parking a button far away works just as well.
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
    bool shown() const;
    void fire(ButtonPhase p);
    void showPressed(bool down);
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
    void setMidpoint(Vec2 m);  // each coordinate clamped to 0..1
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r);  // each coordinate clamped to 0..1
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);  // clamped to 0..100, never quantised
    float getPercentage() const { return percent_; }
    // The part of the picture shown, in fractions of its size (0..1 on each axis): it grows
    // from the midpoint along the axes whose change rate is 1 and is whole along rate-0 axes.
    Rect shownFraction() const;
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
// while hidden; it is never removed when it stops. The duration is the file's own (read from
// the file when present, else the catalog) until the game sets one.
class Particles : public Node {
public:
    static Particles* create(const std::string& file);
    void setDuration(float seconds);
    float getDuration() const { return duration_; }
    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    ParticlePositionType positionType() const { return positionType_; }
    // Still emitting (not the node's Node::isActive, which says it is in the running scene).
    bool isActive() const { return emitting_; }
    bool isEmitting() const { return emitting_; }
    void stopSystem() { emitting_ = false; }
    void resetSystem();
    float elapsed() const { return static_cast<float>(elapsedUs_ / 1e6); }
    const std::string& file() const { return file_; }
    // Numeric properties read from the description file (empty when it was not read).
    const std::map<std::string, double>& properties() const { return properties_; }
    void update(float dt) override;
    std::string typeName() const override { return "Particles"; }

    // Duration when neither the file nor the catalog knows the effect.
    static constexpr float kUnknownDuration = -1.f;

protected:
    Particles() = default;

private:
    std::string file_;
    float duration_ = -1.f;
    // Whole microseconds like the game clock, the duration rounded once: no drift by frames.
    int64_t durationUs_ = -1;
    int64_t elapsedUs_ = 0;
    bool emitting_ = true;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    std::map<std::string, double> properties_;
};

// Reads the numeric properties of a particle description (an XML property list).
// Empty when the text is not such a list.
std::optional<std::map<std::string, double>> readParticleProperties(const std::string& xml);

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
    void setLineWidth(float w) { lineWidth_ = w; }
    float lineWidth() const { return lineWidth_; }
    const std::vector<Segment>& segments() const { return segments_; }
    std::string typeName() const override { return "DrawNode"; }

protected:
    DrawNode() = default;

private:
    std::vector<Segment> segments_;
    float lineWidth_ = 2.f;
};

// A skeleton animation: a stand-in box from the catalog, transformed like a sprite's.
// Durations are the catalog's, in animation seconds (real time = duration / time scale).
// An animation the catalog does not name is recorded as missing ("<data file>#<name>") and
// lasts kUnknownAnimation seconds, so a queue behind it still moves on.
class Skeleton : public Node {
public:
    static Skeleton* create(const std::string& dataFile, const std::string& atlasFile,
                            float scale = 1.f);
    // Replaces what the track plays.
    void setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last animation; plays at once on an empty track. A delay <= 0
    // starts it when the one before ends (the end of its current cycle if that loops) plus the
    // delay; a delay > 0 starts it that long after the one before began. A start already
    // passed (the one before ended earlier) is the next update, from the beginning.
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    void clearTrack(int track);
    void clearTracks();
    void setToSetupPose();
    void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    float getTimeScale() const { return timeScale_; }
    // Name of the animation a track plays now ("" when empty). An animation played once stays
    // current, holding its last pose, until something replaces or clears it.
    std::string currentAnimation(int track = 0) const;
    bool currentLoops(int track = 0) const;
    // Animation seconds the current animation of a track has played (0 for an empty track).
    float trackTime(int track = 0) const;
    // True when the track's current animation is played once and has reached its end.
    bool isComplete(int track = 0) const;
    std::size_t queuedCount(int track = 0) const;  // the current one included
    const std::string& dataFile() const { return data_; }
    const std::string& atlasFile() const { return atlas_; }
    bool isInSetupPose() const { return setupPose_; }
    void update(float dt) override;
    std::string typeName() const override { return "Skeleton"; }
    // The catalog box relative to the origin, times the load scale (not the node's scale).
    Rect standInBox() const { return box_; }
    // The stand-in box under the node's transform, in the parent's space.
    Rect getBoundingBox() const override;

    static constexpr float kUnknownAnimation = 1.f;

protected:
    Skeleton() = default;

private:
    struct Entry {
        std::string name;
        bool loop;
        float startAfter;  // seconds after the previous entry began
        float duration;
    };
    struct Track {
        std::vector<Entry> queue;  // front is playing
        double time = 0.0;  // animation seconds; double so that frames add up without drift
    };
    Entry makeEntry(const std::string& name, bool loop, float startAfter);
    std::string data_, atlas_;
    Rect box_;
    float timeScale_ = 1.f;
    bool setupPose_ = true;
    std::map<int, Track> tracks_;
    std::map<std::string, float> durations_;
    bool known_ = false;  // the catalog knows the data file
};

}  // namespace eng
