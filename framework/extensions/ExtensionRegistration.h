#pragma once

namespace Modules {

// Registers the helper library's types with the engine's type registry, after the engine's scene types:
// the serializable values (SerializedType, SerializedValue, SerializedField, JSONSerializedValue, with
// their stored fields) and the solver components CubicFunction and QuadraticFunction. Calling it again
// changes nothing.
void RegisterExtensionTypes();

}  // namespace Modules
