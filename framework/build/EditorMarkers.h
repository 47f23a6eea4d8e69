#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::General {

// Markers that editor-side tooling reads from the fields of settings objects (attached with
// SerializeUtility::MarkField) to draw and edit them; the app itself never reads them.

// A field that names a resource by path; the tool offers resources of this type.
class ResourceLinkAttribute : public Engine::Attribute {
public:
    explicit ResourceLinkAttribute(std::type_index resourceType = typeid(Engine::Object))
        : resourceType(resourceType) {}

    std::type_index resourceType;
};

// An array drawn with one entry per member of an enumeration, labelled by member name.
class EnumArrayAttribute : public Engine::Attribute {
public:
    EnumArrayAttribute(std::string propertyName, std::type_index enumType)
        : PropertyName(std::move(propertyName)), EnumType(enumType) {}

    std::string PropertyName;
    std::type_index EnumType;
};

// A field edited through a property of its object; given as the name of the property's setter.
class PropertyValueAttribute : public Engine::Attribute {
public:
    explicit PropertyValueAttribute(std::string propertyName) : propertyName(std::move(propertyName)) {}

    const std::string& PropertyName() const { return propertyName; }

private:
    std::string propertyName;
};

// A sorting-layer name chosen from the project's layers, set through a property like its base.
class SortingLayerAttribute : public PropertyValueAttribute {
public:
    using PropertyValueAttribute::PropertyValueAttribute;
};

// An enumeration edited as a set of flags.
class EnumFlagsAttribute : public Engine::Attribute {};

// A vector drawn on one line.
class VectorCompactAttribute : public Engine::Attribute {};

// A text chosen from the scenes of the build.
class SceneNameAttribute : public Engine::Attribute {};

// A field the tooling draws as a button.
class ButtonAttribute : public Engine::Attribute {};

// A plain marker, not tied to a field drawer.
class OverrideAttribute : public Engine::Attribute {};

}  // namespace Modules::General
