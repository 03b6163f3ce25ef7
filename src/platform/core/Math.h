/*
 * Plain value arithmetic for positions, colours, rectangles and 2D transforms, with no shared
 * state. Vec3 positions pass through Affine: TRS builds a local map, operator* chains maps, Apply
 * carries a point through, and Inverse brings it back. RotationDegrees and Scale read a map's
 * parts out again. Colours are worked on as floats in Color and cross to bytes through Color32,
 * which clamps and rounds on the way.
 */
#pragma once
// Small value types shared by every engine module. World units, y up; angles in degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sc {

// Degrees to radians and back, as float: every angle the engine hands to sin, cos or Box2D.
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact float comparison with no tolerance, so values reached by different arithmetic may
  // compare unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Deliberately not explicit: a Vec2 passes wherever a Vec3 is taken, at z 0. The way back, xy(),
  // must be written out because it drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

/// Colour with float channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Channels multiply without clamping, so a tint of White changes nothing and factors above 1 can
  // leave the 0..1 range.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  /// From 8-bit channels, the way artists write colours.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

/// 8-bit colour, as textures store it.
struct Color32 {
  // Starts as transparent black, whereas a default Color is opaque white.
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c) {
    // Clamping first keeps the cast within a byte, and rounding lets ToColor followed by From
    // return the same bytes. 0.5 becomes 127.5 and is stored as 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // The left and lower edges count, the right and upper ones don't, so a point on the border of
  // two adjoining rects is in just one. A zero or negative size contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

/// 2D affine map for the xy plane plus a z offset: enough for a 2D scene tree.
struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

  // Scales first, then rotates counter-clockwise, then translates; s.z is ignored. With 90 degrees
  // and scale (2, 1), the point (1, 0) lands on (0, 2) before the translation.
  static Affine TRS(Vec3 t, float degrees, Vec3 s) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
  }
  // The right-hand map applies first, so a parent goes on the left. A parent scaled by 2 at x 10
  // puts a child at x 3 on 2 * 3 + 10 = 16. The z offsets just add, unscaled.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
  }
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const {
    const float det = a * d - b * c;
    // A map flattened by a zero scale can't be undone. Dividing would give infinities, so every
    // point goes to x 0, y 0 instead.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0, -tz};
    const float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0, -tz};
    // The inverse offset is the old one sent through the inverted matrix and negated, so r's a to
    // d must be set before this.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  /// Rotation of the x axis, in degrees.
  float RotationDegrees() const { return std::atan2(b, a) * kRadToDeg; }
  // A mirror always shows up as a negative y: scale (-1, 1) reads back as (1, -1) with a rotation
  // of 180 degrees, which describes the same map.
  Vec2 Scale() const {
    const float sx = std::sqrt(a * a + b * b);
    const float det = a * d - b * c;
    return {sx, sx > 0 ? det / sx : 0};
  }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Returns the target itself once within reach, so it never overshoots and callers can test for
// arrival with ==. From 9.5 towards 10 by 1 gives 10. maxDelta must not be negative, or the value
// moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace sc
