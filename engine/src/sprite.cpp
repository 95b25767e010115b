// Sprites: a node showing one picture, sized by it.
#include "eng/sprite.h"

#include "eng/log.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->setTexture(file);
    s->autorelease();
    return s;
}

// Ownership passes to the release pool through autorelease(), so a caller that wants to keep the
// sprite must retain it or add it to a parent.
Sprite* Sprite::createWithTexture(TexturePtr texture) {
    auto* s = new Sprite();
    if (texture) s->setTexture(std::move(texture));
    else logWarn("sprite", "createWithTexture given no texture; the sprite stays empty");
    s->autorelease();
    return s;
}

Sprite* Sprite::createEmpty() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

void Sprite::setTexture(const std::string& file) {
    if (file.empty()) {
        logWarn("sprite", "asked for a picture with no name; the sprite shows nothing");
        texture_.reset();
        setContentSize({0.f, 0.f});
        return;
    }
    setTexture(Assets::get().loadTexture(file));
}

// The content size follows the picture on each change, so a size set by hand before this call is
// overwritten.
void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? texture_->size() : Size{0.f, 0.f});
}

const std::string& Sprite::pictureName() const {
    // The function returns a reference, so a sprite without a texture needs a string that outlives
    // the call.
    static const std::string kNone;
    return texture_ ? texture_->name() : kNone;
}

}  // namespace eng
