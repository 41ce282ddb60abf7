#pragma once
// The float maths functions the game's state depends on, the same to the last bit in every
// build: each is computed in double precision from additions, multiplications, divisions
// and square roots alone (which IEEE arithmetic rounds the same everywhere), and rounded to
// float once at the end. The C library's own functions differ between the native and the
// browser build in the last bit for some arguments, and a replay recorded in one parted
// from the other because of it (docs/replays.md).
//
// FloatFunctions.cpp also defines the C library's names (sinf, cosf, sincosf, tanf, asinf,
// acosf, atanf, atan2f, expf, exp2f, logf, log2f, powf) as these, so that every call in the
// program uses them: the game's own through std::, GLM's, and Bullet's (a shared library
// natively, whose calls bind to the executable's definitions first; linked statically in the
// browser build, where these come before the C library's). The engine's base library makes
// the linker take that file into every program that links it.
//
// Accuracy: correctly rounded but for rare arguments within a hair of a rounding boundary,
// where the result is one ulp off (the same one in every build). sin, cos and tan reduce
// their argument exactly enough for |x| < 1.6e6; beyond, they stay deterministic but lose
// accuracy. Special values (NaN, infinities, signed zeros, poles) are the C standard's.

namespace platform {

class FloatFunctions {
 public:
  FloatFunctions() = delete;

  static float Sin(float x);
  static float Cos(float x);
  static void SinCos(float x, float& sin, float& cos);
  static float Tan(float x);
  static float Asin(float x);
  static float Acos(float x);
  static float Atan(float x);
  static float Atan2(float y, float x);
  static float Exp(float x);
  static float Exp2(float x);
  static float Log(float x);
  static float Log2(float x);
  static float Pow(float x, float y);
};

}  // namespace platform
