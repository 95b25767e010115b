// Stand-ins so everything links until input, assets, widgets, audio, bridge, random and
// formatting land; this file then goes.
#include <string>

#include "eng/assets.h"
#include "eng/audio.h"
#include "eng/bridge.h"
#include "eng/format.h"
#include "eng/input.h"
#include "eng/node.h"
#include "eng/random.h"
#include "eng/sprite.h"
#include "eng/widgets.h"

namespace eng {

namespace {
// Functions that return a const string reference need an object that outlives the call; this one
// serves when there is no real name to return.
const std::string kEmpty;
// One counter serves both the dispatcher and the Node methods, so an id is not repeated between
// them. Numbering starts at 1.
ListenerId gNextListener = 1;
}  // namespace

// --- input ------------------------------------------------------------------------------
struct InputDispatcher::Impl {};
// The state is created on first use. After reset drops it, the next call builds a new one, so a
// reference from an earlier call must not be kept across a reset.
InputDispatcher::Impl& InputDispatcher::impl() {
    if (!impl_) impl_ = std::make_shared<Impl>();
    return *impl_;
}
// The listener is discarded, but the caller still gets a distinct id that can be passed to
// removeListener.
ListenerId InputDispatcher::addTouchListener(Node*, TouchListener) { return gNextListener++; }
ListenerId InputDispatcher::addKeyListener(Node*, KeyListener) { return gNextListener++; }
void InputDispatcher::removeListener(ListenerId) {}
// The Node destructor calls this for every node, including those that never had a listener.
void InputDispatcher::removeListenersOf(Node*) {}
void InputDispatcher::dispatchTouch(Phase, int, Vec2, Vec2) {}
void InputDispatcher::dispatchKeyRelease(int) {}
std::size_t InputDispatcher::touchListenerCount() const { return 0; }
void InputDispatcher::reset() { impl_.reset(); }

ListenerId Node::addTouchListener(TouchListener) { return gNextListener++; }
ListenerId Node::addKeyListener(KeyListener) { return gNextListener++; }
void Node::removeListener(ListenerId) {}

// --- assets -------------------------------------------------------------------------------
bool Catalog::loadFile(const std::string&) { return false; }
// Returns false without writing to the string pointer, so a caller sees whatever text it held
// before, and null is accepted.
bool Catalog::loadText(const std::string&, std::string*) { return false; }
void Catalog::clear() {}
// The catalog lookups answer nullopt for every name, which leaves the choice of a default to the
// caller. The override functions do not change that.
std::optional<CatalogPicture> Catalog::picture(const std::string&) const { return std::nullopt; }
std::optional<SkeletonInfo> Catalog::skeleton(const std::string&) const { return std::nullopt; }
std::optional<float> Catalog::particleDuration(const std::string&) const { return std::nullopt; }
std::optional<float> Catalog::soundDuration(const std::string&) const { return std::nullopt; }
void Catalog::overridePicture(const std::string&, Size) {}
void Catalog::overrideSkeleton(const std::string&, SkeletonInfo) {}
void Catalog::overrideParticle(const std::string&, float) {}

std::optional<Size> readPngSize(const void*, std::size_t) { return std::nullopt; }

// A single instance is built on first use; its root, catalog and texture cache are shared by all
// callers.
Assets& Assets::get() {
    static Assets a;
    return a;
}
void Assets::setRoot(const std::string& dir) { root_ = dir; }
// With root "res", "a.png" becomes "res/a.png"; with no root the name is used unchanged. The slash
// is always inserted, so a root that ends in one yields two.
std::string Assets::pathOf(const std::string& name) const { return root_.empty() ? name : root_ + "/" + name; }
bool Assets::exists(const std::string&) const { return false; }
bool Assets::loadCatalogFromRoot() { return true; }
// Every name gets the catalog's default size, so layout code receives dimensions without a file
// being read.
Size Assets::pictureSize(const std::string&) { return catalog_.defaultPictureSize(); }
void Assets::noteMissing(const std::string&, const std::string&) {}
// Each call makes a separate texture and does not put it in cache_. Two loads of one name compare
// equal by name but not by pointer.
TexturePtr Assets::loadTexture(const std::string& name) {
    return std::make_shared<Texture>(name, pictureSize(name));
}
TexturePtr Assets::cachedTexture(const std::string&) const { return nullptr; }
void Assets::emptyTextureCache() { cache_.clear(); }

// --- sprites and widgets ------------------------------------------------------------------
Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
// The name is turned into a texture by Assets, then handed to the other setTexture, so both
// overloads end in the same place. The sprite is pooled, and a caller who wants to keep it must
// retain it or add it to a parent.
Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->setTexture(file);
    s->autorelease();
    return s;
}
Sprite* Sprite::createWithTexture(TexturePtr texture) {
    auto* s = new Sprite();
    s->setTexture(std::move(texture));
    s->autorelease();
    return s;
}
// No texture is set, so pictureName falls back to the shared empty string.
Sprite* Sprite::createEmpty() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}
void Sprite::setTexture(const std::string& file) { setTexture(Assets::get().loadTexture(file)); }
// The content size follows the texture on every change, overwriting a size set by hand. A null
// texture is allowed and resets the size to a default Size.
void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? texture_->size() : Size());
}
const std::string& Sprite::pictureName() const { return texture_ ? texture_->name() : kEmpty; }

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* l = new Label();
    l->text_ = text;
    l->font_ = fontFile;
    l->size_ = fontSize;
    l->setAnchorPoint({0.5f, 0.5f});
    l->autorelease();
    return l;
}
void Label::setString(const std::string& text) { text_ = text; }

// The normal picture is loaded at once and sets the button's size; the pressed one is kept only as
// a name.
Button* Button::create(const std::string& normal, const std::string& pressed) {
    auto* b = new Button();
    b->normal_ = normal;
    b->pressedPic_ = pressed;
    b->setTexture(normal);
    b->autorelease();
    return b;
}
// Handlers are appended in call order, and adding the same one twice stores it twice.
void Button::addPressHandler(Handler h) { handlers_.push_back(std::move(h)); }

ProgressBar* ProgressBar::create(Sprite* picture) {
    auto* p = new ProgressBar();
    p->picture_ = picture;
    if (picture) {
        // The bar keeps its own reference, because a picture from Sprite::create is only held by
        // the pool and would go at the next drain. The destructor gives this reference back. A
        // null picture is accepted and leaves the content size alone.
        picture->retain();
        p->setContentSize(picture->getContentSize());
    }
    p->setAnchorPoint({0.5f, 0.5f});
    p->autorelease();
    return p;
}
ProgressBar* ProgressBar::create(const std::string& file) { return create(Sprite::create(file)); }
ProgressBar::~ProgressBar() {
    if (picture_) picture_->release();
}
void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = m; }
void ProgressBar::setBarChangeRate(Vec2 r) { rate_ = r; }
void ProgressBar::setPercentage(float p) { percent_ = p; }

Particles* Particles::create(const std::string& file) {
    auto* p = new Particles();
    p->file_ = file;
    p->autorelease();
    return p;
}
void Particles::setDuration(float seconds) { duration_ = seconds; }
// Clears the elapsed time and sets the active flag, leaving the duration as it was.
void Particles::resetSystem() { elapsed_ = 0; active_ = true; }
void Particles::update(float) {}

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    d->autorelease();
    return d;
}
// Segments accumulate in call order, with no merging and no check for zero length or radius.
void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F color) {
    segments_.push_back({from, to, radius, color});
}

// Both file names are only stored and the last argument is ignored; neither file is opened here.
Skeleton* Skeleton::create(const std::string& dataFile, const std::string& atlasFile, float) {
    auto* s = new Skeleton();
    s->data_ = dataFile;
    s->atlas_ = atlasFile;
    s->autorelease();
    return s;
}
void Skeleton::setAnimation(int, const std::string&, bool) {}
void Skeleton::addAnimation(int, const std::string&, bool, float) {}
void Skeleton::clearTrack(int) {}
void Skeleton::clearTracks() {}
void Skeleton::setToSetupPose() {}
std::string Skeleton::currentAnimation(int) const { return ""; }
bool Skeleton::currentLoops(int) const { return false; }
void Skeleton::update(float) {}
// Uses the node's content rectangle carried through its own transform, so the box does not depend
// on any animation.
Rect Skeleton::getBoundingBox() const { return Node::getBoundingBox(); }

// --- audio ----------------------------------------------------------------------------------
Audio& Audio::get() {
    static Audio a;
    return a;
}
void Audio::reset() {}
void Audio::playMusic(const std::string&, bool) {}
void Audio::pauseMusic() {}
void Audio::resumeMusic() {}
void Audio::stopMusic() {}
void Audio::setMusicVolume(float) {}
bool Audio::isMusicPlaying() const { return false; }
// Ids rise with each call, so two plays of one file can be told apart, although effectState
// reports Stopped for both.
int Audio::playEffect(const std::string&, bool) { return nextId_++; }
void Audio::pauseEffect(int) {}
void Audio::resumeEffect(int) {}
void Audio::stopEffect(int) {}
void Audio::pauseAllEffects() {}
void Audio::resumeAllEffects() {}
void Audio::stopAllEffects() {}
void Audio::preloadEffect(const std::string&) {}
void Audio::setEffectsVolume(float) {}
PlayState Audio::effectState(int) const { return PlayState::Stopped; }
std::vector<int> Audio::playingEffects() const { return {}; }
// Returns a reference to the shared empty string for any id, known or not.
const std::string& Audio::effectFile(int) const { return kEmpty; }
void Audio::update(double) {}

// --- bridge, random, format ---------------------------------------------------------------------
JavaBridge& JavaBridge::get() {
    static JavaBridge b;
    return b;
}
void JavaBridge::reset() {}
void JavaBridge::registerVoid(const std::string&, const std::string&, const std::string&, VoidMethod) {}
void JavaBridge::registerString(const std::string&, const std::string&, const std::string&, StringMethod) {}
// The three answers agree: no method is known, callVoid returns false and callString returns
// nullopt, even after a registration.
bool JavaBridge::hasMethod(const std::string&, const std::string&, const std::string&) const { return false; }
bool JavaBridge::callVoid(const std::string&, const std::string&, const std::string&, const std::vector<int>&) {
    return false;
}
std::optional<std::string> JavaBridge::callString(const std::string&, const std::string&, const std::string&) {
    return std::nullopt;
}

SharedRandom& SharedRandom::get() {
    static SharedRandom r;
    return r;
}
// The low bound is always the result and nothing is drawn: rangeInclusive(3, 8) gives 3 on every
// call.
int SharedRandom::rangeInclusive(int lo, int) { return lo; }
SystemRandom& SystemRandom::get() {
    static SystemRandom r;
    return r;
}
int SystemRandom::next() { return 0; }

// The format string is ignored, so widths and precision have no effect. formatFloat with 1.5 gives
// "1.500000", the six decimals of std::to_string.
std::string formatInt(const char*, int value) { return std::to_string(value); }
std::string formatFloat(const char*, double value) { return std::to_string(value); }

}  // namespace eng
