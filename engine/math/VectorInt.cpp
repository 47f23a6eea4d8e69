/*
 * Prints the integer vectors in the same bracketed, comma-separated layout that the float vectors
 * use for their components.
 */
#include "engine/math/VectorInt.h"

#include <ostream>

namespace Engine {

std::ostream& operator<<(std::ostream& out, Vector2Int v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

std::ostream& operator<<(std::ostream& out, Vector3Int v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
