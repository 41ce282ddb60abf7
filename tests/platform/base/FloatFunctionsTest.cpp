// The float maths functions the game's state depends on: close to the C library's double
// functions rounded to float, the C standard's special values, and the stand-ins for the C
// library's names that every caller in the program reaches (Bullet's too).

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/base/FloatFunctions.h"

using platform::FloatFunctions;

namespace {

// The distance in ulps between two finite floats of the same sign or zero.
std::int64_t Ulps(float a, float b) {
  // Puts floats on a line where neighbours differ by 1. Non-negative floats already rise with
  // their bits, but negative ones read as integers that rise as the float falls, so they are
  // mirrored: -0.0f has the bits of the lowest int32 and maps to 0, like +0.0f, and the next float
  // below it maps to -1. The result has 64 bits because the difference of two far-apart values
  // would overflow 32.
  const auto order = [](float f) {
    const std::int32_t i = std::bit_cast<std::int32_t>(f);
    return i < 0 ? std::int64_t{std::numeric_limits<std::int32_t>::min()} - i : std::int64_t{i};
  };
  const std::int64_t d = order(a) - order(b);
  return d < 0 ? -d : d;
}

// One function beside its double reference, with the range its arguments are drawn from. Functions
// of two arguments fit in by fixing one of them in a lambda.
struct Unary {
  const char* name;
  std::function<float(float)> ours;
  std::function<double(double)> reference;
  float lo;
  float hi;
};

}  // namespace

// Over many arguments of the range the game uses, every result is within one ulp of the
// double function rounded to float, and nearly all are exactly it.
TEST(FloatFunctionsTest, ResultsAreTheRoundedDoubleFunctionButForRareArguments) {
  // The ranges stay inside each function's domain and below overflow: exp stops at 88 because the
  // largest float is about e^88.72, and tan stops short of pi / 2. The low ends of exp and exp2
  // reach results that are subnormal. A fixed argument is the float widened to double, since 0.37
  // written as a double is a slightly different number and would give the reference another
  // question to answer.
  const std::vector<Unary> cases = {
      {"sin", FloatFunctions::Sin, [](double x) { return std::sin(x); }, -100.0f, 100.0f},
      {"cos", FloatFunctions::Cos, [](double x) { return std::cos(x); }, -100.0f, 100.0f},
      {"tan", FloatFunctions::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
      {"asin", FloatFunctions::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
      {"acos", FloatFunctions::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
      {"atan", FloatFunctions::Atan, [](double x) { return std::atan(x); }, -50.0f, 50.0f},
      {"exp", FloatFunctions::Exp, [](double x) { return std::exp(x); }, -100.0f, 88.0f},
      {"exp2", FloatFunctions::Exp2, [](double x) { return std::exp2(x); }, -140.0f, 127.0f},
      {"log", FloatFunctions::Log, [](double x) { return std::log(x); }, 1e-30f, 1e30f},
      {"log2", FloatFunctions::Log2, [](double x) { return std::log2(x); }, 1e-6f, 64.0f},
      {"pow(x, 0.37)", [](float x) { return FloatFunctions::Pow(x, 0.37f); },
       [](double x) { return std::pow(x, static_cast<double>(0.37f)); }, 0.0f, 1000.0f},
      {"pow(0.98, t)", [](float t) { return FloatFunctions::Pow(0.98f, t); },
       [](double t) { return std::pow(static_cast<double>(0.98f), t); }, -2000.0f, 2000.0f},
      {"atan2(y, -0.7)", [](float y) { return FloatFunctions::Atan2(y, -0.7f); },
       [](double y) { return std::atan2(y, static_cast<double>(-0.7f)); }, -10.0f, 10.0f},
  };
  // A fixed seed, so that a failing argument turns up again on the next run.
  std::mt19937 random(24);
  for (const Unary& c : cases) {
    std::uniform_real_distribution<float> in(c.lo, c.hi);
    int exact = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
      const float x = in(random);
      const float ours = c.ours(x);
      // Widening x to double is exact, so the reference is rounded to float only once, at the end.
      const float reference = static_cast<float>(c.reference(x));
      // An assertion and not an expectation: it ends the test at the first bad argument instead of
      // printing up to 200000 messages.
      ASSERT_LE(Ulps(ours, reference), 1) << c.name << "(" << x << "): " << ours << " against " << reference;
      exact += ours == reference ? 1 : 0;
    }
    // With n = 200000 this asks for 199800 exact results, so at most 200 arguments per function
    // may be one ulp off.
    EXPECT_GE(exact, n - n / 1000) << c.name;
  }
  // The arguments whose sine the two C libraries round differently, among them the one that
  // parted a browser replay from the native game: the correctly rounded result.
  for (std::uint32_t bits : {0xbea9c91fu, 0xbe685697u, 0x3d76d1f6u}) {
    // Given as bits, so no decimal text stands between the table and the exact argument.
    const float x = std::bit_cast<float>(bits);
    EXPECT_EQ(FloatFunctions::Sin(x), static_cast<float>(std::sin(static_cast<double>(x)))) << x;
  }
}

TEST(FloatFunctionsTest, SpecialValuesAreTheCStandards) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Results are compared bit for bit below, so the expected angles must be the double constants
  // rounded to float.
  const float pi = static_cast<float>(M_PI);
  const float halfPi = static_cast<float>(M_PI / 2);
  struct Case {
    const char* what;
    float got;
    float want;
  };
  // Signs of zero matter throughout: atan2(0, -0) is pi because a minus zero counts as lying on
  // the negative x side, and pow of -0 keeps the sign only for odd whole exponents. Some rows sit
  // at the edge of the float range: exp(89) is about 4.5e38, past the largest float, while
  // exp(-103) is about 1.9e-45 and must still come out as the smallest subnormal, not as zero.
  const std::vector<Case> cases = {
      {"sin(-0)", FloatFunctions::Sin(-0.0f), -0.0f},
      {"sin(inf)", FloatFunctions::Sin(inf), nan},
      {"cos(-0)", FloatFunctions::Cos(-0.0f), 1.0f},
      {"tan(-0)", FloatFunctions::Tan(-0.0f), -0.0f},
      {"asin(-0)", FloatFunctions::Asin(-0.0f), -0.0f},
      {"asin(1)", FloatFunctions::Asin(1.0f), halfPi},
      {"asin(1.5)", FloatFunctions::Asin(1.5f), nan},
      {"acos(1)", FloatFunctions::Acos(1.0f), 0.0f},
      {"acos(-1)", FloatFunctions::Acos(-1.0f), pi},
      {"acos(nan)", FloatFunctions::Acos(nan), nan},
      {"atan(-inf)", FloatFunctions::Atan(-inf), -halfPi},
      {"atan2(-0, 1)", FloatFunctions::Atan2(-0.0f, 1.0f), -0.0f},
      {"atan2(0, -0)", FloatFunctions::Atan2(0.0f, -0.0f), pi},
      {"atan2(-0, -1)", FloatFunctions::Atan2(-0.0f, -1.0f), -pi},
      {"atan2(1, 0)", FloatFunctions::Atan2(1.0f, 0.0f), halfPi},
      {"atan2(-inf, -inf)", FloatFunctions::Atan2(-inf, -inf), static_cast<float>(-3 * M_PI / 4)},
      {"atan2(1, -inf)", FloatFunctions::Atan2(1.0f, -inf), pi},
      {"atan2(-1, inf)", FloatFunctions::Atan2(-1.0f, inf), -0.0f},
      {"atan2(nan, 1)", FloatFunctions::Atan2(nan, 1.0f), nan},
      {"exp(-inf)", FloatFunctions::Exp(-inf), 0.0f},
      {"exp(89)", FloatFunctions::Exp(89.0f), inf},
      {"exp(-103)", FloatFunctions::Exp(-103.0f), static_cast<float>(std::exp(-103.0))},
      {"exp2(-149)", FloatFunctions::Exp2(-149.0f), std::numeric_limits<float>::denorm_min()},
      {"exp2(10)", FloatFunctions::Exp2(10.0f), 1024.0f},
      {"log(0)", FloatFunctions::Log(0.0f), -inf},
      {"log(-1)", FloatFunctions::Log(-1.0f), nan},
      {"log(1)", FloatFunctions::Log(1.0f), 0.0f},
      {"log2(2^-140)", FloatFunctions::Log2(std::ldexp(1.0f, -140)), -140.0f},
      {"log2(inf)", FloatFunctions::Log2(inf), inf},
      {"pow(nan, 0)", FloatFunctions::Pow(nan, 0.0f), 1.0f},
      {"pow(1, nan)", FloatFunctions::Pow(1.0f, nan), 1.0f},
      {"pow(2, 10)", FloatFunctions::Pow(2.0f, 10.0f), 1024.0f},
      {"pow(-2, 3)", FloatFunctions::Pow(-2.0f, 3.0f), -8.0f},
      {"pow(-2, 0.5)", FloatFunctions::Pow(-2.0f, 0.5f), nan},
      {"pow(-0, -3)", FloatFunctions::Pow(-0.0f, -3.0f), -inf},
      {"pow(-0, 3)", FloatFunctions::Pow(-0.0f, 3.0f), -0.0f},
      {"pow(-0, 2)", FloatFunctions::Pow(-0.0f, 2.0f), 0.0f},
      {"pow(-1, inf)", FloatFunctions::Pow(-1.0f, inf), 1.0f},
      {"pow(0.5, -inf)", FloatFunctions::Pow(0.5f, -inf), inf},
      {"pow(-inf, -3)", FloatFunctions::Pow(-inf, -3.0f), -0.0f},
      {"pow(-inf, 2)", FloatFunctions::Pow(-inf, 2.0f), inf},
      {"pow(10, 40)", FloatFunctions::Pow(10.0f, 40.0f), inf},
      {"pow(10, -50)", FloatFunctions::Pow(10.0f, -50.0f), 0.0f},
  };
  for (const Case& c : cases) {
    // A NaN equals nothing, itself included, and its sign and payload bits may vary, so any NaN
    // will do.
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(c.got)) << c.what << " = " << c.got;
    } else {
      // Comparing bits tells -0.0f from 0.0f, which == would accept for each other.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(c.got), std::bit_cast<std::uint32_t>(c.want))
          << c.what << " = " << c.got << ", not " << c.want;
    }
  }
  float s = 0.0f;
  float c = 0.0f;
  // Must agree exactly with the separate calls, not just closely. At 2.5 the sine is positive and
  // the cosine negative, so swapped outputs would show.
  FloatFunctions::SinCos(2.5f, s, c);
  EXPECT_EQ(s, FloatFunctions::Sin(2.5f));
  EXPECT_EQ(c, FloatFunctions::Cos(2.5f));
}

// Every call of the C library's names, from this program or from a shared library such as
// Bullet's, reaches the functions above: the name resolves to this executable, not to libm.
TEST(FloatFunctionsTest, TheCLibrarysNamesResolveToThem) {
  Dl_info self{};
  // dladdr finds the loaded module that holds an address and returns 0 when there is none. The
  // base address of the module holding Sin is what the names below are measured against.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&FloatFunctions::Sin), &self), 0);
  for (const char* name : {"sinf", "cosf", "sincosf", "tanf", "asinf", "acosf", "atanf", "atan2f", "expf", "exp2f",
                           "logf", "log2f", "powf"}) {
    // Searches as the dynamic linker does for a shared library: the executable first, then the
    // libraries in load order. The executable's own definition is found only if it is in its
    // dynamic symbol table, so a build that does not export these names fails here or at the base
    // address.
    void* found = dlsym(RTLD_DEFAULT, name);
    ASSERT_NE(found, nullptr) << name;
    Dl_info where{};
    ASSERT_NE(dladdr(found, &where), 0) << name;
    // Modules are compared, not function addresses, because the function behind a C name may be a
    // separate one that calls into FloatFunctions.
    EXPECT_EQ(where.dli_fbase, self.dli_fbase) << name << " resolves to " << where.dli_fname;
  }
  // Called through the pointer just looked up, since the compiler may treat a plain call to sinf
  // as a builtin and work it out itself.
  const auto sinf = reinterpret_cast<float (*)(float)>(dlsym(RTLD_DEFAULT, "sinf"));
  // One of the arguments on which C libraries disagree, so another sine behind the name can give
  // itself away in the last bit.
  const float x = std::bit_cast<float>(0xbe685697u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(sinf(x)), std::bit_cast<std::uint32_t>(FloatFunctions::Sin(x)));
}
