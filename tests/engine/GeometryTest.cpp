/*
 * Exercises the geometric value types on small shapes whose results can be worked out by hand:
 * Rect, Bounds, Ray and Plane. The edge rules differ between them: a Rect leaves out its maximum
 * edges and mere contact, while Bounds count their faces as inside. Bounds are built from a centre
 * and a full size, a Rect from its minimum corner and a size. Ray queries give distances along the
 * normalised direction, and those may be negative.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/MathAssertions.h"

using namespace Engine;
using MathAssertions::Near;

TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
    const Rect rect(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},           {{10, 0}, false},      {{0, 5}, false},
                          {{9.999f, 4.999f}, true}, {{-0.001f, 1}, false}, {{5, 2.5f}, true},
                          {{10, 5}, false},         {{5, -0.001f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point;
    }
    // The Vector3 overload looks at x and y alone, so a z of -100 does not matter.
    EXPECT_TRUE(rect.Contains(Vector3(5, 2, -100)));
}

TEST(Rect, InvertedRectanglesContainOnlyWhenAllowed) {
    // Negative sizes run back from (10, 5) to (0, 0), so the area is the same as that of Rect(0,
    // 0, 10, 5). It counts only if the last argument allows inversion.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 2, 0), true));
    EXPECT_FALSE(inverted.Overlaps(Rect(4, 1, 2, 2)));
    EXPECT_TRUE(inverted.Overlaps(Rect(4, 1, 2, 2), true));
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect rect(0, 0, 10, 5);
    // Moving one edge changes the size: with xMax held at 10, an xMin of 2 leaves a width of 8.
    // SetCenter and SetPosition below shift the whole rectangle and keep its size of (6, 7).
    rect.SetXMin(2);
    EXPECT_EQ(rect, Rect(2, 0, 8, 5));
    rect.SetYMax(8);
    EXPECT_EQ(rect, Rect(2, 0, 8, 8));
    rect.SetMin({4, 1});
    EXPECT_EQ(rect.max(), Vector2(10, 8));
    rect.SetCenter({0, 0});
    EXPECT_EQ(rect.size(), Vector2(6, 7));
    EXPECT_EQ(rect.min(), Vector2(-3, -3.5f));
    rect.SetPosition({1, 1});
    EXPECT_EQ(rect.max(), Vector2(7, 8));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
    EXPECT_EQ(Rect(1, 2, 3, 6).center(), Vector2(2.5f, 5));
}

TEST(Rect, OverlapsNeedsSharedInteriorNotATouchingEdge) {
    const Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.Overlaps(Rect(9, 9, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(rect.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(rect.Overlaps(Rect(-5, 11, 30, 1)));
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds bounds({0, 0, 0}, {2, 2, 2});
    // The box runs from -1 to 1 on each axis. Taking in x = 3 moves only that face, so the centre
    // slides to x = 1.
    bounds.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(bounds.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(bounds.max(), Vector3(3, 1, 1));
    EXPECT_EQ(bounds.center, Vector3(1, 0, 0));
    // A point already inside must change nothing.
    bounds.Encapsulate(Vector3(0, 0.5f, 0));
    EXPECT_EQ(bounds.size(), Vector3(4, 2, 2));
    // This box reaches from 4.5 to 5.5 in y, so the top rises to 5.5 and the other faces stay.
    bounds.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(bounds.max(), Vector3(3, 5.5f, 1));
    EXPECT_EQ(bounds.min(), Vector3(-1, -1, -1));
    // The amount is added to the full size, so each face moves out by half of it, from -1 to -2.
    bounds.Expand(2);
    EXPECT_EQ(bounds.min(), Vector3(-2, -2, -2));
}

TEST(Bounds, ClosestPointAndDistanceClampToTheBox) {
    const Bounds bounds({1, 1, 1}, {2, 2, 2});
    struct Case {
        Vector3 point;
        Vector3 closest;
        float sqrDistance;
    };
    // The box runs from 0 to 2, and each coordinate is clamped on its own. For (3, 4, -1) the
    // overshoots are 1, 2 and 1, so the squared distance is 1 + 4 + 1 = 6. Points inside are their
    // own closest point.
    const Case cases[] = {{{1, 1.5f, 0.5f}, {1, 1.5f, 0.5f}, 0},
                          {{5, 1, 1}, {2, 1, 1}, 9},
                          {{-1, -1, 1}, {0, 0, 1}, 2},
                          {{3, 4, -1}, {2, 2, 0}, 6},
                          {{2, 2, 2}, {2, 2, 2}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(bounds.ClosestPoint(c.point), c.closest) << c.point;
        EXPECT_FLOAT_EQ(bounds.SqrDistance(c.point), c.sqrDistance) << c.point;
    }
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds bounds({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(bounds.Contains({1, 1, 1}));
    EXPECT_TRUE(bounds.Contains({0, -1, 0.5f}));
    EXPECT_FALSE(bounds.Contains({0, -1.001f, 0}));
    // The second box spans x from 1 to 3 and shares only the face at x = 1. Moved by 0.01 it no
    // longer touches.
    EXPECT_TRUE(bounds.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(bounds.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(bounds.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    const Bounds bounds({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    };
    // The distance is measured along the unit direction: the diagonal from (-5, -5) to the edge at
    // (-1, -1) is 4 times the square root of 2. The steep ray is already at y = 8 when it reaches
    // x = -1.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 1}, true, 4},           // straight in through a face
        {{0, 0, -5}, {0, 0, -1}, false, 0},         // pointing away
        {{0, 3, -5}, {0, 0, 1}, false, 0},          // parallel, passing above
        {{0, 1, -5}, {0, 0, 1}, true, 4},           // parallel, grazing the top face
        {{-5, -5, 0}, {1, 1, 0}, true, 5.656854f},  // diagonal onto the edge
        {{0, 0, 0}, {1, 0, 0}, true, -1},           // from inside: the entry lies behind the origin
        {{-5, 0, 0}, {1, 2, 0}, false, 0},          // too steep, passes over
        {{3, 0, 0}, {1, 0, 0}, false, 0},           // box behind the origin
    };
    for (const Case& c : cases) {
        float distance = -100;
        const Ray ray(c.origin, c.direction);
        EXPECT_EQ(bounds.IntersectRay(ray, distance), c.hit) << c.origin << " " << c.direction;
        EXPECT_EQ(bounds.IntersectRay(ray), c.hit);
        // The distance is compared only for hits; nothing is expected of it after a miss.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin << " " << c.direction;
        }
    }
}

TEST(Ray, KeepsItsDirectionNormalised) {
    Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(ray.direction(), Vector3::forward());
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f));
    ray.SetDirection({0, -3, 0});
    EXPECT_EQ(ray.GetPoint(1), Vector3(1, -1, 0));
}

TEST(Plane, DistancesClosestPointsAndRaycasts) {
    // The normal is given with length 4 and must be normalised. The stored distance is minus the
    // dot product of the normal and the point, hence -2 for a plane at height 2.
    const Plane floor(Vector3::up() * 4.0f, Vector3(0, 2, 0));
    EXPECT_EQ(floor.normal, Vector3::up());
    EXPECT_FLOAT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 7, 1}), 5.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, -1, 1}), -3.0f);
    EXPECT_EQ(floor.ClosestPointOnPlane({5, 7, 1}), Vector3(5, 2, 1));
    EXPECT_TRUE(floor.GetSide({0, 3, 0}));
    EXPECT_FALSE(floor.flipped().GetSide({0, 3, 0}));

    float enter = 0;
    // The ray drops 8 units, but its direction slopes at 45 degrees, so it travels 8 times the
    // square root of 2.
    EXPECT_TRUE(floor.Raycast(Ray({0, 10, 0}, {0, -1, 1}), enter));
    EXPECT_NEAR(enter, 8.0f * 1.41421356f, 1e-4f);
    // Pointing away still reports where the line meets the plane, as a negative distance, together
    // with false. A parallel ray gives false and 0, so the result tells the two apart only through
    // enter.
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);

    // The order of the three points decides which side the normal faces; zero, right, up gives
    // forward.
    const Plane throughPoints(Vector3::zero(), Vector3::right(), Vector3::up());
    EXPECT_EQ(throughPoints.normal, Vector3::forward());
    EXPECT_TRUE(Near(throughPoints.ClosestPointOnPlane({3, 4, 5}), {3, 4, 0}));
}
