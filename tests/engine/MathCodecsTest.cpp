/*
 * Checks how vectors, quaternions and colours are read from JSON and written back. Read takes a
 * list in component order or an object keyed by component name, and fills a value that already
 * exists, so components missing from an object keep what they had. Write gives the list form. Bad
 * input ends in a SerializationError.
 */
#include <gtest/gtest.h>

#include "engine/math/MathCodecs.h"

using namespace Engine;
using nlohmann::json;

TEST(MathCodecs, ReadListsOrObjectsOfComponentsAndWriteLists) {
    Vector3 position(9, 9, 9);
    FieldCodec<Vector3>::Read(json::array({1, 2.5, -3}), position);
    EXPECT_EQ(position, Vector3(1, 2.5f, -3));
    FieldCodec<Vector3>::Read(json{{"y", 7}}, position);
    EXPECT_EQ(position, Vector3(1, 7, -3));
    // These numbers are exact in binary, so going from float to a JSON number needs no tolerance.
    EXPECT_EQ(FieldCodec<Vector3>::Write(position), json::array({1.0, 7.0, -3.0}));

    Quaternion rotation;
    FieldCodec<Quaternion>::Read(json{{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}, rotation);
    EXPECT_EQ(rotation, Quaternion::identity());

    Vector2 size;
    FieldCodec<Vector2>::Read(json::array({100, 50}), size);
    EXPECT_EQ(FieldCodec<Vector2>::Write(size), json::array({100.0, 50.0}));

    Vector4 plane;
    FieldCodec<Vector4>::Read(json::array({1, 2, 3, 4}), plane);
    EXPECT_EQ(plane, Vector4(1, 2, 3, 4));
}

TEST(MathCodecs, AColourListMayLeaveOutAlpha) {
    Color color;
    FieldCodec<Color>::Read(json::array({1, 0.5, 0}), color);
    EXPECT_EQ(color, Color(1, 0.5f, 0, 1));
    // Red, green and blue stay as the list above set them; alpha goes from 1 to 0.25.
    FieldCodec<Color>::Read(json{{"a", 0.25}}, color);
    EXPECT_EQ(FieldCodec<Color>::Write(color), json::array({1.0, 0.5, 0.0, 0.25}));
}

TEST(MathCodecs, ErrorsNameTheComponent) {
    Vector3 value;
    // Turns a missing exception into the text "no error", which matches none of the expectations
    // below.
    const auto problem = [&value](const json& data) {
        try {
            FieldCodec<Vector3>::Read(data, value);
        } catch (const SerializationError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(problem(json::array({1, 2})), "expected a list of 3 numbers, found a list");
    EXPECT_NE(problem(json::array({1, "two", 3})).find("[1]: expected a number"), std::string::npos);
    EXPECT_EQ(problem(json{{"w", 1}}), "w: unknown component");
    EXPECT_NE(problem(json("up")).find("expected a list of numbers or an object of components"),
              std::string::npos);
}
