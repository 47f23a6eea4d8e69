/*
 * Checks the 4x4 matrix against results reached another way: TRS against scaling, turning and
 * moving points without a matrix, inverses against the identity, and projections against the
 * corners and planes they should map. Matrices act on column vectors, so the right factor of a
 * product is applied first. MultiplyPoint includes the translation and divides by w, while
 * MultiplyVector leaves the translation out.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "tests/engine/MathAssertions.h"

using namespace Engine;
using MathAssertions::Near;
using MathAssertions::SameRotation;

// The matrix must stay sixteen packed floats that can be copied as raw bytes; an extra field or a
// virtual method stops the build here.
static_assert(std::is_trivially_copyable_v<Matrix4x4> && sizeof(Matrix4x4) == 16 * sizeof(float));

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Covers the identity, uneven scales, a mirrored axis and a very small scale. A matrix shows that
// an axis was mirrored but not which one, and the lossyScale test expects the minus sign back on
// x, so a pose mirrored on y or z would not fit it.
const Pose kPoses[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{3, -2, 7}, Quaternion::Euler(30, 45, 60), {1, 1, 1}},
    {{-1, 4, 0.5f}, Quaternion::Euler(-80, 190, 10), {2, 0.5f, 3}},
    {{10, 0, -10}, Quaternion::Euler(0, 0, 135), {-1, 2, 1}},
    {{0.1f, 0.2f, 0.3f}, Quaternion::Euler(5, -95, 270), {0.01f, 4, 0.25f}},
};

const Vector3 kPoints[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 9}};

}  // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithRowColumnAccess) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) {
        // Each element holds its own flat index, row + 4 * column, so the expected values can be
        // worked out: m01 is 0 + 4 * 1 = 4 and m23 is 2 + 4 * 3 = 14.
        m[i] = static_cast<float>(i);
    }
    EXPECT_EQ(m.m10, 1.0f);
    EXPECT_EQ(m.m01, 4.0f);
    EXPECT_EQ(m.m23, 14.0f);
    EXPECT_EQ(m(2, 3), 14.0f);
    EXPECT_EQ(m.GetColumn(1), Vector4(4, 5, 6, 7));
    EXPECT_EQ(m.GetRow(1), Vector4(1, 5, 9, 13));
    m.SetColumn(0, {9, 9, 9, 9});
    // Written after the column, so the element they share, row 3 of column 0, ends as -1 and not
    // 9.
    m.SetRow(3, {-1, -2, -3, -4});
    EXPECT_EQ(m.GetColumn(0), Vector4(9, 9, 9, -1));
    EXPECT_EQ(m.transpose().GetColumn(3), m.GetRow(3));
    EXPECT_THROW(m[16], IndexOutOfRangeException);
    EXPECT_THROW(m(0, 4), IndexOutOfRangeException);
    EXPECT_THROW(m.GetColumn(-1), IndexOutOfRangeException);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        for (const Vector3 p : kPoints) {
            // Scale comes first, because after the turn an uneven scale would stretch the point
            // along the wrong axes.
            const Vector3 expected = pose.position + pose.rotation * Vector3::Scale(pose.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected)) << pose.position;
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected)) << pose.position;
            EXPECT_TRUE(Near(m.MultiplyVector(p), pose.rotation * Vector3::Scale(pose.scale, p)));
        }
        const Matrix4x4 composed = Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(pose.rotation) *
                                   Matrix4x4::Scale(pose.scale);
        EXPECT_EQ(composed, m);
    }
}

TEST(Matrix4x4, InverseOfTrsUndoesItAndGivesIdentity) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Matrix4x4 inverse = m.inverse();
        EXPECT_EQ(m * inverse, Matrix4x4::identity()) << m;
        EXPECT_EQ(inverse * m, Matrix4x4::identity()) << m;
        for (const Vector3 p : kPoints) {
            // Wider than the default 1e-4, as the errors of two multiplications add up and undoing
            // a scale of 0.01 multiplies them by 100.
            EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f)) << p;
        }
    }
}

TEST(Matrix4x4, InverseHandlesGeneralMatricesAndZeroesSingularOnes) {
    const Matrix4x4 general({2, 1, 0, 1}, {0, 3, 1, 0}, {1, 0, 4, 2}, {5, -1, 2, 1});
    EXPECT_EQ(general * general.inverse(), Matrix4x4::identity());
    EXPECT_FLOAT_EQ(general.determinant() * general.inverse().determinant(), 1.0f);
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_EQ(projection.inverse() * projection, Matrix4x4::identity());
    // A scale of 0 on y flattens space, so the determinant is 0 and nothing can undo it. The
    // caller gets the zero matrix, not an exception.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, DeterminantIsTheVolumeScale) {
    EXPECT_FLOAT_EQ(Matrix4x4::identity().determinant(), 1.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    // 2 * -1 * 3 = -6: turning and moving leave the volume alone, and the minus sign comes from
    // the mirrored axis.
    EXPECT_NEAR(Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(10, 20, 30), {2, -1, 3}).determinant(), -6.0f,
                1e-4f);
    EXPECT_FLOAT_EQ(Matrix4x4::zero().determinant(), 0.0f);
}

TEST(Matrix4x4, LossyScaleAndRotationComeBackFromTrs) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        EXPECT_TRUE(Near(m.lossyScale(), pose.scale)) << pose.scale;
        // Compared as turns, since q and -q give the same matrix and it cannot tell which one it
        // was built from.
        EXPECT_TRUE(SameRotation(m.rotation(), pose.rotation)) << pose.scale;
        EXPECT_TRUE(Near(m.GetPosition(), pose.position));
    }
    // With z scaled to 0 that axis has no direction left to take a rotation from.
    EXPECT_EQ(Matrix4x4::Scale({1, 1, 0}).rotation(), Quaternion::identity());
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 1, 1, 10);
    // The view looks along -z, and depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(projection.MultiplyPoint({0, 0, -10}), {0, 0, 1}));
    // At 90 degrees x and y keep their size, and w is -z = 2, so both become 2 / 2 = 1. Depth is
    // (22/9 - 20/9) / 2 = 1/9.
    EXPECT_TRUE(Near(projection.MultiplyPoint({2, 2, -2}), {1, 1, 0.1111111f}));
    const Vector4 clip = projection * Vector4(2, 2, -2, 1);
    EXPECT_FLOAT_EQ(clip.w, 2.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheUnitCube) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 20);
    // Near and far are distances along -z, so the near plane at 0.5 lies at z = -0.5.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, 2, -20}), {1, 1, 1}));
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // The turn takes forward, (0, 0, 1), to (1, 0, 0), and the move adds 1 on x. In the other
    // order the move gives (1, 0, 1), which turns to (1, 0, -1).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::forward()), {2, 0, 0}));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::forward()), {1, 0, -1}));
}
