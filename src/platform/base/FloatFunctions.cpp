#include "platform/base/FloatFunctions.h"

// No <cmath> here: this file defines the C library's own names, and its declarations of
// them differ between the C libraries. Built with -ffp-contract=off (src/CMakeLists.txt), so
// that no compiler fuses a multiplication and an addition where the other would not.
#include <cstdint>
#include <limits>

namespace platform {

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts; the first two have 33 significant bits, so that k times each is exact
// for |k| < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// Beyond this the three parts are no longer exact enough (k reaches 2^20).
constexpr double kReducedLimit = 0x1.8p20;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
// ln 2 in two parts; the first has 40 significant bits, so that k times it is exact for
// |k| < 2^13.
constexpr double kLn2Hi = 0x1.62e42fefa2p-1;
constexpr double kLn2Lo = 0x1.9ef35793c7673p-41;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
// BitCast is missing from the browser build's standard library.
template <class To, class From>
To BitCast(From from) {
  return __builtin_bit_cast(To, from);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool IsNaN(float x) { return x != x; }
bool IsInf(float x) { return x == kInf || x == -kInf; }
bool SignBit(float x) { return (BitCast<std::uint32_t>(x) >> 31) != 0; }
double Abs(double x) { return BitCast<double>(BitCast<std::uint64_t>(x) & ~(1ull << 63)); }
double Sqrt(double x) { return __builtin_sqrt(x); }  // IEEE: correctly rounded everywhere

// The nearest integer (ties to even), for |x| < 2^51.
double RoundToInt(double x) {
  constexpr double kShift = 0x1.8p52;
  return (x + kShift) - kShift;
}

// 2^k for -1022 <= k <= 1023.
double Power2(int k) { return BitCast<double>(static_cast<std::uint64_t>(1023 + k) << 52); }

// sin and cos of |r| <= pi/4 (a little more is fine): Taylor terms to r^17 and r^18, the
// first left out below 1e-17 of the result.
double SinPoly(double r) {
  const double s = r * r;
  double p = 1.0 / 355687428096000.0;
  p = p * s - 1.0 / 1307674368000.0;
  p = p * s + 1.0 / 6227020800.0;
  p = p * s - 1.0 / 39916800.0;
  p = p * s + 1.0 / 362880.0;
  p = p * s - 1.0 / 5040.0;
  p = p * s + 1.0 / 120.0;
  p = p * s - 1.0 / 6.0;
  return r + r * s * p;
}

double CosPoly(double r) {
  const double s = r * r;
  double p = -1.0 / 6402373705728000.0;
  p = p * s + 1.0 / 20922789888000.0;
  p = p * s - 1.0 / 87178291200.0;
  p = p * s + 1.0 / 479001600.0;
  p = p * s - 1.0 / 3628800.0;
  p = p * s + 1.0 / 40320.0;
  p = p * s - 1.0 / 720.0;
  p = p * s + 1.0 / 24.0;
  p = p * s - 0.5;
  return 1.0 + s * p;
}

// x = r + k pi/2 with |r| <= pi/4; the quadrant is k mod 4. x is finite.
struct Reduced {
  double r;
  int quadrant;
};

Reduced ReduceHalfPi(double x) {
  // Far arguments first lose whole turns of the double nearest 2 pi (fmod is exact in every C
  // library), which keeps them deterministic, if less accurate.
  if (Abs(x) >= kReducedLimit) x = __builtin_fmod(x, kTwoPi);
  const double k = RoundToInt(x * kTwoOverPi);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  return {r, static_cast<int>(static_cast<std::int64_t>(k) & 3)};
}

// atan(k/16) for k = 0 ... 16, each the double nearest.
constexpr double kAtanSixteenths[17] = {
    0x0.0p+0,
    0x1.ff55bb72cfdeap-5,
    0x1.fd5ba9aac2f6ep-4,
    0x1.7b97b4bce5b02p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.362773707ebccp-2,
    0x1.6f61941e4def1p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.dac670561bb4fp-2,
    0x1.0657e94db30d0p-1,
    0x1.1e00babdefeb4p-1,
    0x1.345f01cce37bbp-1,
    0x1.4978fa3269ee1p-1,
    0x1.5d58987169b18p-1,
    0x1.700a7c5784634p-1,
    0x1.819d0b7158a4dp-1,
    0x1.921fb54442d18p-1,
};

// atan of 0 <= a <= 1: atan a = atan c + atan t, with c the nearest sixteenth and
// t = (a - c) / (1 + a c), |t| <= 1/32, where Taylor terms to t^11 leave out less than 1e-20.
double AtanUnit(double a) {
  const int k = static_cast<int>(a * 16.0 + 0.5);
  const double c = k * (1.0 / 16.0);
  const double t = (a - c) / (1.0 + a * c);
  const double s = t * t;
  double p = -1.0 / 11.0;
  p = p * s + 1.0 / 9.0;
  p = p * s - 1.0 / 7.0;
  p = p * s + 1.0 / 5.0;
  p = p * s - 1.0 / 3.0;
  return kAtanSixteenths[k] + (t + t * s * p);
}

// atan2 of finite y and x, not both zero, y not -0.
double Atan2Finite(double y, double x) {
  const double ay = Abs(y);
  const double ax = Abs(x);
  double a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
  if (x < 0.0) a = kPi - a;
  return y < 0.0 ? -a : a;
}

// e^z for -110 <= z <= 90: z = k ln 2 + r with |r| <= ln 2 / 2, Taylor terms to r^13 (the
// first left out is below 1e-17 of e^r).
double ExpD(double z) {
  const double k = RoundToInt(z * kInvLn2);
  const double r = (z - k * kLn2Hi) - k * kLn2Lo;
  double p = 1.0 / 6227020800.0;
  p = p * r + 1.0 / 479001600.0;
  p = p * r + 1.0 / 39916800.0;
  p = p * r + 1.0 / 3628800.0;
  p = p * r + 1.0 / 362880.0;
  p = p * r + 1.0 / 40320.0;
  p = p * r + 1.0 / 5040.0;
  p = p * r + 1.0 / 720.0;
  p = p * r + 1.0 / 120.0;
  p = p * r + 1.0 / 24.0;
  p = p * r + 1.0 / 6.0;
  p = p * r + 0.5;
  p = p * r + 1.0;
  p = p * r + 1.0;
  return p * Power2(static_cast<int>(k));
}

// ln v for a positive, finite, normal v: v = m 2^e with sqrt(1/2) < m <= sqrt(2), and
// ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172, by its series to s^21 (the first
// term left out is below 1e-18).
double LogD(double v) {
  const std::uint64_t bits = BitCast<std::uint64_t>(v);
  int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  double m = BitCast<double>((bits & 0xfffffffffffffull) | 0x3ff0000000000000ull);
  if (m > kSqrt2) {
    m *= 0.5;
    ++e;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  double p = 1.0 / 21.0;
  p = p * s2 + 1.0 / 19.0;
  p = p * s2 + 1.0 / 17.0;
  p = p * s2 + 1.0 / 15.0;
  p = p * s2 + 1.0 / 13.0;
  p = p * s2 + 1.0 / 11.0;
  p = p * s2 + 1.0 / 9.0;
  p = p * s2 + 1.0 / 7.0;
  p = p * s2 + 1.0 / 5.0;
  p = p * s2 + 1.0 / 3.0;
  const double logM = 2.0 * s + 2.0 * s * s2 * p;
  return e * kLn2Hi + (e * kLn2Lo + logM);
}

// y is finite here.
bool IsInteger(float y) {
  if (Abs(y) >= 0x1p23) return true;
  return static_cast<float>(static_cast<std::int32_t>(y)) == y;
}
bool IsOdd(float y) { return Abs(y) < 0x1p24 && IsInteger(y) && (static_cast<std::int32_t>(y) & 1) != 0; }

}  // namespace

float FloatFunctions::Sin(float x) {
  if (IsNaN(x)) return x;
  if (IsInf(x)) return kNaN;
  if (x == 0.0f) return x;  // keeps the sign of zero
  const Reduced d = ReduceHalfPi(x);
  switch (d.quadrant) {
    case 0: return static_cast<float>(SinPoly(d.r));
    case 1: return static_cast<float>(CosPoly(d.r));
    case 2: return static_cast<float>(-SinPoly(d.r));
    default: return static_cast<float>(-CosPoly(d.r));
  }
}

float FloatFunctions::Cos(float x) {
  if (IsNaN(x)) return x;
  if (IsInf(x)) return kNaN;
  if (x == 0.0f) return 1.0f;
  const Reduced d = ReduceHalfPi(x);
  switch (d.quadrant) {
    case 0: return static_cast<float>(CosPoly(d.r));
    case 1: return static_cast<float>(-SinPoly(d.r));
    case 2: return static_cast<float>(-CosPoly(d.r));
    default: return static_cast<float>(SinPoly(d.r));
  }
}

void FloatFunctions::SinCos(float x, float& sin, float& cos) {
  if (IsNaN(x) || IsInf(x)) {
    sin = cos = IsNaN(x) ? x : kNaN;
    return;
  }
  if (x == 0.0f) {
    sin = x;  // keeps the sign of zero
    cos = 1.0f;
    return;
  }
  const Reduced d = ReduceHalfPi(x);
  const double s = SinPoly(d.r);
  const double c = CosPoly(d.r);
  switch (d.quadrant) {
    case 0: sin = static_cast<float>(s), cos = static_cast<float>(c); break;
    case 1: sin = static_cast<float>(c), cos = static_cast<float>(-s); break;
    case 2: sin = static_cast<float>(-s), cos = static_cast<float>(-c); break;
    default: sin = static_cast<float>(-c), cos = static_cast<float>(s); break;
  }
}

float FloatFunctions::Tan(float x) {
  if (IsNaN(x)) return x;
  if (IsInf(x)) return kNaN;
  if (x == 0.0f) return x;
  const Reduced d = ReduceHalfPi(x);
  const double s = SinPoly(d.r);
  const double c = CosPoly(d.r);
  return static_cast<float>((d.quadrant & 1) == 0 ? s / c : -c / s);
}

float FloatFunctions::Asin(float x) {
  if (IsNaN(x)) return x;
  if (x > 1.0f || x < -1.0f) return kNaN;
  if (x == 0.0f) return x;
  const double v = x;
  return static_cast<float>(Atan2Finite(v, Sqrt((1.0 - v) * (1.0 + v))));
}

float FloatFunctions::Acos(float x) {
  if (IsNaN(x)) return x;
  if (x > 1.0f || x < -1.0f) return kNaN;
  const double v = x;
  return static_cast<float>(Atan2Finite(Sqrt((1.0 - v) * (1.0 + v)), v));
}

float FloatFunctions::Atan(float x) {
  if (IsNaN(x) || x == 0.0f) return x;
  if (IsInf(x)) return static_cast<float>(x > 0.0f ? kHalfPi : -kHalfPi);
  return static_cast<float>(Atan2Finite(x, 1.0));
}

float FloatFunctions::Atan2(float y, float x) {
  // A NaN argument is the result as it is (arithmetic on NaNs differs in its bits by machine).
  if (IsNaN(y)) return y;
  if (IsNaN(x)) return x;
  const double sign = SignBit(y) ? -1.0 : 1.0;
  if (y == 0.0f) return SignBit(x) ? static_cast<float>(sign * kPi) : y;
  if (IsInf(y)) {
    const double a = x == kInf ? kQuarterPi : (x == -kInf ? 3.0 * kQuarterPi : kHalfPi);
    return static_cast<float>(sign * a);
  }
  if (IsInf(x)) return x > 0.0f ? static_cast<float>(sign * 0.0) : static_cast<float>(sign * kPi);
  return static_cast<float>(Atan2Finite(y, x));
}

float FloatFunctions::Exp(float x) {
  if (IsNaN(x)) return x;
  if (x > 89.0f) return kInf;
  if (x < -104.0f) return 0.0f;
  return static_cast<float>(ExpD(x));
}

float FloatFunctions::Exp2(float x) {
  if (IsNaN(x)) return x;
  if (x > 129.0f) return kInf;
  if (x < -151.0f) return 0.0f;
  return static_cast<float>(ExpD(static_cast<double>(x) * kLn2));
}

float FloatFunctions::Log(float x) {
  if (IsNaN(x) || x == kInf) return x;
  if (x == 0.0f) return -kInf;
  if (x < 0.0f) return kNaN;
  return static_cast<float>(LogD(x));
}

float FloatFunctions::Log2(float x) {
  if (IsNaN(x) || x == kInf) return x;
  if (x == 0.0f) return -kInf;
  if (x < 0.0f) return kNaN;
  return static_cast<float>(LogD(x) * kInvLn2);
}

float FloatFunctions::Pow(float x, float y) {
  if (y == 0.0f || x == 1.0f) return 1.0f;
  if (IsNaN(x)) return x;
  if (IsNaN(y)) return y;
  if (IsInf(y)) {
    if (x == -1.0f) return 1.0f;
    const bool above = (x < 0.0f ? -x : x) > 1.0f;
    return above == (y > 0.0f) ? kInf : 0.0f;
  }
  const bool odd = IsOdd(y);
  if (x == 0.0f) {
    if (y < 0.0f) return odd && SignBit(x) ? -kInf : kInf;
    return odd ? x : 0.0f;
  }
  if (IsInf(x)) {
    const bool negative = x < 0.0f && odd;
    if (y < 0.0f) return negative ? -0.0f : 0.0f;
    return negative ? -kInf : kInf;
  }
  bool negative = false;
  if (x < 0.0f) {
    if (!IsInteger(y)) return kNaN;
    negative = odd;
    x = -x;
  }
  const double z = static_cast<double>(y) * LogD(x);
  float r = 0.0f;
  if (z > 90.0) {
    r = kInf;
  } else if (z >= -110.0) {
    r = static_cast<float>(ExpD(z));
  }
  return negative ? -r : r;
}

}  // namespace platform

// The C library's names, so that every caller in the program takes the functions above.
using platform::FloatFunctions;
extern "C" {
float sinf(float x);
float cosf(float x);
void sincosf(float x, float* sin, float* cos);
float tanf(float x);
float asinf(float x);
float acosf(float x);
float atanf(float x);
float atan2f(float y, float x);
float expf(float x);
float exp2f(float x);
float logf(float x);
float log2f(float x);
float powf(float x, float y);

float sinf(float x) { return FloatFunctions::Sin(x); }
float cosf(float x) { return FloatFunctions::Cos(x); }
void sincosf(float x, float* sin, float* cos) { FloatFunctions::SinCos(x, *sin, *cos); }
float tanf(float x) { return FloatFunctions::Tan(x); }
float asinf(float x) { return FloatFunctions::Asin(x); }
float acosf(float x) { return FloatFunctions::Acos(x); }
float atanf(float x) { return FloatFunctions::Atan(x); }
float atan2f(float y, float x) { return FloatFunctions::Atan2(y, x); }
float expf(float x) { return FloatFunctions::Exp(x); }
float exp2f(float x) { return FloatFunctions::Exp2(x); }
float logf(float x) { return FloatFunctions::Log(x); }
float log2f(float x) { return FloatFunctions::Log2(x); }
float powf(float x, float y) { return FloatFunctions::Pow(x, y); }
}
