#pragma once
#include <string>

#include "eng/assets.h"
#include "eng/node.h"

namespace eng {

// A node that shows a picture; its content size is the picture's size. Never null.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(TexturePtr texture);
    static Sprite* createEmpty();  // size 0 until given a picture

    void setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    // The picture's file name ("" for an empty sprite).
    const std::string& pictureName() const;

    std::string typeName() const override { return "Sprite"; }

protected:
    Sprite();

private:
    TexturePtr texture_;
};

}  // namespace eng
