/*
 * Builds, reads, combines and inverts 4x4 matrices that act on column vectors. Indexed access goes
 * through one table of member pointers, while most of the arithmetic names the members directly.
 * Translation and scale matrices are both made by TRS, which takes its axes from Rotate; the
 * product of two matrices reduces to the matrix-vector product, one column at a time. The
 * determinant and the inverse share one set of 2x2 minors, so both judge singularity by the same
 * value.
 */
#include "engine/math/Matrix4x4.h"

#include <ostream>

#include "engine/core/Exceptions.h"

namespace Engine {

namespace {

// The members in storage order, so that an index reaches a named member without pointer arithmetic.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,  //
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,  //
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,  //
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

float At(const Matrix4x4& m, int row, int column) {
    return m.*kElements[row + column * 4];
}

// Checks one row or column number, 0 to 3; the caller supplies the message so that the exception
// tells which kind of index was wrong.
void CheckIndex(int index, const char* message) {
    if (index < 0 || index > 3) {
        throw IndexOutOfRangeException(message);
    }
}

}  // namespace

float& Matrix4x4::operator[](int index) {
    // Flat indices run down the columns: 7 is row 3 of column 1, so it reaches m31.
    if (index < 0 || index > 15) {
        throw IndexOutOfRangeException("Invalid matrix index!");
    }
    return this->*kElements[index];
}

float& Matrix4x4::operator()(int row, int column) {
    // Row and column are checked separately because a bad pair can still land inside the table:
    // row 5, column 0 would give index 5 and silently reach m11.
    CheckIndex(row, "Invalid matrix index!");
    CheckIndex(column, "Invalid matrix index!");
    return this->*kElements[row + column * 4];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, "Invalid column index!");
    return {At(*this, 0, index), At(*this, 1, index), At(*this, 2, index), At(*this, 3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, "Invalid row index!");
    return {At(*this, index, 0), At(*this, index, 1), At(*this, index, 2), At(*this, index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index, "Invalid column index!");
    for (int row = 0; row < 4; ++row) {
        this->*kElements[row + index * 4] = column[row];
    }
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index, "Invalid row index!");
    for (int column = 0; column < 4; ++column) {
        this->*kElements[index + column * 4] = row[column];
    }
}

// Expects a unit quaternion, since the doubled products give orthonormal columns only then. A
// quarter turn about y, q = (0, 0.7071, 0, 0.7071), has yy = wy = 1, so column 0 becomes (0, 0,
// -1) and column 2 becomes (1, 0, 0): z turns onto x.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float xx = q.x * q.x * 2.0f, yy = q.y * q.y * 2.0f, zz = q.z * q.z * 2.0f;
    const float xy = q.x * q.y * 2.0f, xz = q.x * q.z * 2.0f, yz = q.y * q.z * 2.0f;
    const float wx = q.w * q.x * 2.0f, wy = q.w * q.y * 2.0f, wz = q.w * q.z * 2.0f;
    return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
            {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
            {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    const Matrix4x4 r = Rotate(q);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, without a
    // full product. The position goes in unscaled and unrotated because it is applied last.
    return {r.GetColumn(0) * s.x, r.GetColumn(1) * s.y, r.GetColumn(2) * s.z, {pos.x, pos.y, pos.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(Vector3 vector) {
    return TRS(vector, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 vector) {
    return TRS(Vector3::zero(), Quaternion::identity(), vector);
}

// fov is the full vertical angle in degrees; aspect is width over height and narrows x only. The
// planes must differ and aspect must not be zero, as both end up in divisors.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / depth;
    // With planes 1 and 3, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
    // 3 = 1.
    m.m23 = 2.0f * zFar * zNear / depth;
    // Makes the resulting w equal to -z, so the later divide shrinks things with distance; m33 has
    // to stay 0 for this.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Each axis is scaled to a length of 2 and then shifted to centre on 0: left 0 and right 4
    // give m00 = 0.5 and m03 = -1, so x = 0 maps to -1 and x = 4 to 1.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c) of a matrix, from which the
// determinant and every cofactor follow (Laplace expansion by complementary minors).
struct Minors {
    // Numbered by column pair, in the order 01, 02, 03, 12, 13, 23; the sums below depend on this
    // order.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& m)
        : s0(m.m00 * m.m11 - m.m10 * m.m01),
          s1(m.m00 * m.m12 - m.m10 * m.m02),
          s2(m.m00 * m.m13 - m.m10 * m.m03),
          s3(m.m01 * m.m12 - m.m11 * m.m02),
          s4(m.m01 * m.m13 - m.m11 * m.m03),
          s5(m.m02 * m.m13 - m.m12 * m.m03),
          c0(m.m20 * m.m31 - m.m30 * m.m21),
          c1(m.m20 * m.m32 - m.m30 * m.m22),
          c2(m.m20 * m.m33 - m.m30 * m.m23),
          c3(m.m21 * m.m32 - m.m31 * m.m22),
          c4(m.m21 * m.m33 - m.m31 * m.m23),
          c5(m.m22 * m.m33 - m.m32 * m.m23) {}

    // Each top minor meets the bottom minor of the two columns it leaves out, such as s0 (columns
    // 01) with c5 (columns 23).
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4x4::determinant() const {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n(*this);
    const float det = n.Determinant();
    // An exact test that guards the division below; a tiny non-zero determinant is still inverted,
    // with correspondingly large results.
    if (det == 0.0f) {
        return zero();
    }
    const float k = 1.0f / det;
    Matrix4x4 r;
    // The adjugate times 1 / det. Result columns 0 and 1 combine top-row elements with the bottom
    // minors, columns 2 and 3 bottom-row elements with the top minors. Cofactors land transposed:
    // r.m01 is the cofactor of m10.
    r.m00 = (m11 * n.c5 - m12 * n.c4 + m13 * n.c3) * k;
    r.m01 = (-m01 * n.c5 + m02 * n.c4 - m03 * n.c3) * k;
    r.m02 = (m31 * n.s5 - m32 * n.s4 + m33 * n.s3) * k;
    r.m03 = (-m21 * n.s5 + m22 * n.s4 - m23 * n.s3) * k;
    r.m10 = (-m10 * n.c5 + m12 * n.c2 - m13 * n.c1) * k;
    r.m11 = (m00 * n.c5 - m02 * n.c2 + m03 * n.c1) * k;
    r.m12 = (-m30 * n.s5 + m32 * n.s2 - m33 * n.s1) * k;
    r.m13 = (m20 * n.s5 - m22 * n.s2 + m23 * n.s1) * k;
    r.m20 = (m10 * n.c4 - m11 * n.c2 + m13 * n.c0) * k;
    r.m21 = (-m00 * n.c4 + m01 * n.c2 - m03 * n.c0) * k;
    r.m22 = (m30 * n.s4 - m31 * n.s2 + m33 * n.s0) * k;
    r.m23 = (-m20 * n.s4 + m21 * n.s2 - m23 * n.s0) * k;
    r.m30 = (-m10 * n.c3 + m11 * n.c1 - m12 * n.c0) * k;
    r.m31 = (m00 * n.c3 - m01 * n.c1 + m02 * n.c0) * k;
    r.m32 = (-m30 * n.s3 + m31 * n.s1 - m32 * n.s0) * k;
    r.m33 = (m20 * n.s3 - m21 * n.s1 + m22 * n.s0) * k;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    // The constructor takes columns, so handing it the rows swaps the two.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x(m00, m10, m20);
    const Vector3 y(m01, m11, m21);
    const Vector3 z(m02, m12, m22);
    // The triple product is negative when the axes are mirrored. Which axis was flipped cannot be
    // told from the matrix, so x carries the sign: Scale((1, -2, 3)) reads back as (-1, 2, 3).
    const float mirror = Vector3::Dot(x, Vector3::Cross(y, z)) < 0.0f ? -1.0f : 1.0f;
    return {x.magnitude() * mirror, y.magnitude(), z.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    const Vector3 forward(m02, m12, m22);
    // Tested here first because LookRotation would log a message for a zero forward.
    if (forward.normalized().sqrMagnitude() == 0.0f) {
        return Quaternion::identity();
    }
    // The x column is not consulted, so a mirrored matrix still yields a proper rotation, one that
    // fits the negated x of lossyScale.
    return Quaternion::LookRotation(forward, {m01, m11, m21});
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // For an affine matrix, whose bottom row is 0, 0, 0, 1, w is 1 and the result equals that of
    // MultiplyPoint3x4.
    const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    return MultiplyPoint3x4(p) / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column) {
        // Column by column, a is applied to what b does to each axis, so the product applies b
        // first and then a.
        r.SetColumn(column, a * b.GetColumn(column));
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    // The result is the sum of the columns weighted by the components of v, so v.w decides how
    // much translation enters.
    return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (!(a.GetColumn(column) == b.GetColumn(column))) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        const Vector4 r = m.GetRow(row);
        // The line break precedes every row but the first, which leaves no trailing newline.
        out << (row == 0 ? "" : "\n") << r.x << '\t' << r.y << '\t' << r.z << '\t' << r.w;
    }
    return out;
}

}  // namespace Engine
