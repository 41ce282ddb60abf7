#pragma once
// Maths on GLM in 32-bit floats. Left-handed, y up, z forward, x right.
//
// Euler angles are in degrees and apply z, then x, then y: positive x pitches the forward
// vector down, positive y turns it towards +x. EulerAngles() returns each angle in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Vectors {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
}  // namespace Vectors

class Mathf {
 public:
  Mathf() = delete;

  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1.17549435e-38f;  // smallest normal float

  static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
  static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
  static float MoveTowards(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  // Equal within a relative tolerance, for comparisons after float arithmetic.
  static bool Approximately(float a, float b);
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Critically damped spring towards target; velocity is carried between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                          float maxSpeed = 3.40282347e+38f);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = 3.40282347e+38f);
};

// Linear interpolation of vectors with t clamped to [0, 1] (Unclamped: t as given).
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
// A vector of length maxLength or less, in the direction of v.
Vector3 ClampMagnitude(Vector3 v, float maxLength);
// The vector scaled to length 1, or zero when it is too short to have a direction.
Vector3 Normalized(Vector3 v);

// Rotations from and to Euler angles in degrees (z, then x, then y).
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
Vector3 EulerAngles(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
inline Quaternion QuaternionIdentity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
// Normalised interpolation of rotations; t clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion Nlerp(Quaternion a, Quaternion b, float t);
// Rotation that turns +z to forward, keeping up as near to upwards as it can.
Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vectors::up);
float Angle(Quaternion a, Quaternion b);

}  // namespace platform
