/*
 * Supplies the out-of-line Vector4 operations: MoveTowards, which forwards to the template shared
 * with the smaller vectors, and stream output.
 */
#include "engine/math/Vector4.h"

#include <ostream>

#include "engine/math/VectorAlgorithms.h"

namespace Engine {

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return VectorAlgorithms::MoveTowards(current, target, maxDistanceDelta);
}

std::ostream& operator<<(std::ostream& out, Vector4 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace Engine
