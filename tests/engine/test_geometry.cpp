#include <gtest/gtest.h>

#include "eng/geometry.h"

TEST(Geometry, Placeholder) { EXPECT_TRUE(eng::Rect(0, 0, 0, 0).containsPoint({0, 0})); }
