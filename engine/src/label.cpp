// Text labels.
#include <algorithm>

#include "eng/widgets.h"

namespace eng {

// The object is pooled last, once its fields and content size are set, and the caller holds no
// reference unless it retains the label.
Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* l = new Label();
    l->setAnchorPoint({0.5f, 0.5f});
    l->font_ = fontFile;
    // A negative or NaN size fails the comparison and becomes 0, which collapses the content size
    // to nothing.
    l->size_ = fontSize > 0.f ? fontSize : 0.f;
    l->text_ = text;
    l->resize();
    l->autorelease();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    resize();
}

void Label::resize() {
    // Characters are counted as UTF-8 code points; lines split at '\n'.
    std::size_t longest = 0, current = 0, lines = 1;
    for (unsigned char c : text_) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    longest = std::max(longest, current);
    setContentSize({static_cast<float>(longest) * size_ * kCharWidth,
                    static_cast<float>(lines) * size_ * kLineHeight});
}

}  // namespace eng
