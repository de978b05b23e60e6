/*
 * Double-precision 3D vector arithmetic in which operations return new values and leave their
 * operands unchanged; length builds on dot, and normalise on length.
 */
#pragma once
#include <cmath>

namespace furloom {

struct TVector3 {
    double x = 0.0, y = 0.0, z = 0.0;
    bool operator==(const TVector3&) const = default;
};

constexpr TVector3 operator+(const TVector3& a, const TVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr TVector3 operator-(const TVector3& a, const TVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr TVector3 operator*(const TVector3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr double dot(const TVector3& a, const TVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of arguments matters: (1,0,0) with (0,1,0) gives (0,0,1), swapped it gives (0,0,-1).
constexpr TVector3 cross(const TVector3& a, const TVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const TVector3& a) { return std::sqrt(dot(a, a)); }

// A vector whose length is not greater than 0 (or is NaN) normalises to zero.
inline TVector3 normalise(const TVector3& a) {
    const double len = length(a);
    // Negated because NaN fails every comparison; len <= 0.0 would let it through.
    if (!(len > 0.0)) return {};
    return {a.x / len, a.y / len, a.z / len};
}

}  // namespace furloom
