/*
 * Does the arithmetic of 2D affine transforms: building rotations, chaining, inverting, and
 * mapping points and boxes. The matrix works in doubles, and results narrow to float only when a
 * point or rectangle is returned, so long chains lose little precision. A point maps to x' = a x +
 * c y + tx and y' = b x + d y + ty, and every method here relies on that layout.
 */
#include "eng/geometry.h"

#include <algorithm>

namespace eng {

Affine Affine::rotationCw(double degrees) {
    // Quarter turns are common (and read back in tests): keep them exact.
    double s = 0, c = 1;
    double q = degrees / 90.0;
    // The size limit keeps the cast to long long in range; NaN and infinity fail this test and go
    // to the sin and cos branch.
    if (q == std::floor(q) && std::fabs(q) < 1e15) {
        long long k = static_cast<long long>(q) % 4;
        // The remainder keeps the sign of q, so -90 degrees gives -1 and becomes 3, the same as
        // 270.
        if (k < 0) k += 4;
        static constexpr double kSin[4] = {0, 1, 0, -1};
        static constexpr double kCos[4] = {1, 0, -1, 0};
        s = kSin[k];
        c = kCos[k];
    } else {
        double r = degrees * 3.14159265358979323846 / 180.0;
        s = std::sin(r);
        c = std::cos(r);
    }
    // Clockwise with y up: x' = x cos + y sin, y' = -x sin + y cos.
    Affine m;
    m.a = c;
    m.b = -s;
    m.c = s;
    m.d = c;
    return m;
}

// The right-hand transform acts first: (m * o) applied to p equals m applied to o applied to p.
// Swapping the operands changes the result.
Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Vec2 Affine::apply(Vec2 p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
}

std::optional<Affine> Affine::inverse() const {
    double det = determinant();
    // A transform that flattens the plane, such as a scale of zero, has no inverse, so callers
    // must handle nullopt.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return std::nullopt;
    Affine m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Undoes the shift as well: scale 2 with tx 10 inverts to scale 0.5 with tx -5.
    m.tx = (c * ty - d * tx) / det;
    m.ty = (b * tx - a * ty) / det;
    return m;
}

// Returns the upright box around the four mapped corners. A 2 by 1 box at the origin turned 90
// degrees clockwise becomes x 0, y -2, width 1, height 2.
Rect Affine::applyToRect(const Rect& r) const {
    const double xs[2] = {r.minX(), r.maxX()};
    const double ys[2] = {r.minY(), r.maxY()};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first corner seeds the limits; starting from the zeros would wrongly pull the origin
    // into the box.
    bool first = true;
    for (double x : xs) {
        for (double y : ys) {
            double px = a * x + c * y + tx;
            double py = b * x + d * y + ty;
            if (first) {
                minX = maxX = px;
                minY = maxY = py;
                first = false;
            } else {
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
        }
    }
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
                static_cast<float>(maxY - minY));
}

}  // namespace eng
