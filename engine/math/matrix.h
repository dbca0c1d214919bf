#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), acting on column vectors. Defaults to identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // OpenGL-style projection: camera space looks down -Z, depth maps to clip -w..w.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // View matrix of a camera at `eye` facing `target`, in the camera space Perspective expects.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    // All zeros when the matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Full transform including the divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: ignores translation.
    Vector3 MultiplyVector(Vector3 v) const;
    constexpr bool operator==(const Matrix4x4&) const = default;
};

// Pixel position of a world point, x and y from the bottom-left corner of the screen;
// z is the distance along the view direction (negative behind the camera).
Vector3 WorldToScreenPoint(const Matrix4x4& viewProjection, Vector3 world, float screenWidth, float screenHeight);

}  // namespace engine
