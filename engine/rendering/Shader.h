#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// A named shader asset. Headless nothing is compiled; a shader only names itself and the material
// properties it declares. Shader::Find looks only in the registry that assets and code add shaders to.
class Shader : public Object {
public:
    Shader() = default;
    explicit Shader(std::string name, std::vector<std::string> properties = {});

    // The property names the shader declares (materials report them through HasProperty).
    const std::vector<std::string>& properties() const { return properties_; }
    bool DeclaresProperty(std::string_view name) const;

    // The registered shader of that name; none (with a warning) when no shader of that name was added.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds the shader to the registry under its name, replacing one of the same name. An unnamed or
    // missing shader is refused with an error.
    static void Add(const std::shared_ptr<Shader>& shader);
    // Empties the registry.
    static void ClearRegistry();

private:
    friend void RegisterRenderingTypes();

    std::vector<std::string> properties_;
};

}  // namespace Engine
