/*
 * Builds and applies 4x4 transforms for column vectors: object placement, camera view, perspective
 * projection, products, the inverse and the final step to pixels. In a product the right factor
 * acts first, so projection * view * model carries a model-space point to clip space. The
 * projection stores the view distance in clip w, and the divides in MultiplyPoint and
 * WorldToScreenPoint depend on that. The builders start from the identity default and write only
 * the entries they need to set.
 */
#include "engine/math/matrix.h"

#include "engine/math/mathf.h"

namespace engine {

// Expands the quaternion straight into the three rotated axes, which is a pure rotation only for a
// unit quaternion. A 90 degree yaw, about (0, 0.707, 0, 0.707), gives right = (0, 0, -1) and
// forward = (1, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Quaternion& q = rotation;
    Vector3 right{1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
                  2.0f * (q.x * q.z - q.w * q.y)};
    Vector3 up{2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
               2.0f * (q.y * q.z + q.w * q.x)};
    Vector3 forward{2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
                    1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
    // Scaling whole columns applies the scale along the object's own axes, before rotation and
    // translation. A zero scale factor makes the matrix singular.
    Vector3 columns[3] = {right * scale.x, up * scale.y, forward * scale.z};
    Matrix4x4 r;
    for (int column = 0; column < 3; ++column) {
        r(0, column) = columns[column].x;
        r(1, column) = columns[column].y;
        r(2, column) = columns[column].z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical field of view: 90 degrees gives 1, so a point as high as it
    // is far away lands on the top edge.
    float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = focal / aspect;
    r(1, 1) = focal;
    // With zNear 1 and zFar 3 these two entries are -2 and -3: z = -1 gives depth -1 / 1 = -1, and
    // z = -3 gives 3 / 3 = 1. Equal planes would divide by zero.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Clip w becomes -z, the distance in front of the camera. The identity's 1 in the corner has
    // to be cleared, or w would be one too large.
    r(3, 2) = -1.0f;
    r(3, 3) = 0.0f;
    return r;
}

// When eye and target coincide, LookRotation falls back to the identity, so the camera faces +Z.
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // Same basis as a transform looking at the target; camera space then flips Z to look down -Z.
    Quaternion facing = Quaternion::LookRotation(target - eye, up);
    Vector3 axes[3] = {facing * Vector3::Right(), facing * Vector3::Up(), -(facing * Vector3::Forward())};
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        r(row, 0) = axes[row].x;
        r(row, 1) = axes[row].y;
        r(row, 2) = axes[row].z;
        // The axes are stored as rows, which inverts the rotation, and this term moves the eye to
        // the origin. An eye at (0, 0, 5) facing the origin gets -5 here, so the origin ends up at
        // z = -5, ahead of the camera.
        r(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return r;
}

// Adjugate divided by the determinant, with the twelve 2x2 minors shared between both. For a
// diagonal of 2, 4, 5, 1: s0 = 8, c5 = 5, det = 40, and b(0, 0) = 4 * 5 / 40 = 0.5.
Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    // 2x2 minors of the top two rows (s) and the bottom two rows (c).
    float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Matrix4x4 b;
    // Only an exact zero counts as singular; a nearly singular matrix still gets an inverse, with
    // very large entries. The loop is needed because a new matrix starts as the identity.
    if (det == 0.0f) {
        for (float& v : b.m) v = 0.0f;
        return b;
    }
    float k = 1.0f / det;
    b(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
    b(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
    b(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
    b(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
    b(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
    b(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
    b(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
    b(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
    b(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
    b(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
    b(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
    b(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
    b(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
    b(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
    b(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
    b(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
    return b;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int i = 0; i < 4; ++i) sum += (*this)(row, i) * o(i, column);
            r(row, column) = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Needed for matrices with a projection in them. The divide expects a non-zero w, which a point in
// the camera's own plane does not have.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return Vector3{h.x, h.y, h.z} / h.w;
}

// Matches MultiplyPoint when the bottom row is 0, 0, 0, 1, as in the results of TRS and LookAt,
// and saves the divide.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return {h.x, h.y, h.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // A w of 0 cancels the translation column; rotation and scale still apply, so the length may
    // change.
    Vector4 h = *this * Vector4{v.x, v.y, v.z, 0.0f};
    return {h.x, h.y, h.z};
}

Vector3 WorldToScreenPoint(const Matrix4x4& viewProjection, Vector3 world, float screenWidth, float screenHeight) {
    Vector4 clip = viewProjection * Vector4{world.x, world.y, world.z, 1.0f};
    float ndcX = clip.x / clip.w;
    float ndcY = clip.y / clip.w;
    // Maps -1..1 to 0..size: ndcX 0.5 on an 800 pixel wide screen gives 600. Behind the camera w
    // is negative and mirrors x and y, so check the sign of z before using them.
    return {(ndcX * 0.5f + 0.5f) * screenWidth, (ndcY * 0.5f + 0.5f) * screenHeight, clip.w};
}

}  // namespace engine
