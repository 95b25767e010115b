#pragma once
// Slots of the level-4 tables: a row names a sprite field of the layer, or one element of a
// sprite array, through a small accessor function.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

namespace girl {

using Slot = eng::Sprite*& (*)(DadoDirOzizuva&);

template <auto M>
eng::Sprite*& field(DadoDirOzizuva& v) {
    return v.*M;
}
template <auto M, int I>
eng::Sprite*& elem(DadoDirOzizuva& v) {
    return (v.*M)[I];
}

}  // namespace girl
