/*
 * Shaders are kept in a process-wide map from name to shared pointer, filled by Add and read by
 * Find. The map keeps a shader alive until it is replaced or the registry is cleared.
 */
#include "engine/rendering/Shader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so shaders can be added even while other static
// objects are being initialised.
std::unordered_map<std::string, std::shared_ptr<Shader>>& Registry() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    return shaders;
}

}  // namespace

Shader::Shader(std::string name, std::vector<std::string> properties)
    : Object(std::move(name)), properties_(std::move(properties)) {}

bool Shader::DeclaresProperty(std::string_view name) const {
    return std::find(properties_.begin(), properties_.end(), name) != properties_.end();
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const auto found = Registry().find(std::string(name));
    if (found == Registry().end()) {
        Log::Warning("Shader.Find: no shader named '" + std::string(name) + "' was added");
        return nullptr;
    }
    return found->second;
}

void Shader::Add(const std::shared_ptr<Shader>& shader) {
    if (!shader || shader->name().empty()) {
        Log::Error("Shader.Add: a shader needs a name to be found");
        return;
    }
    // The key is the name at this moment; a later rename does not move the entry.
    Registry()[shader->name()] = shader;
}

void Shader::ClearRegistry() {
    Registry().clear();
}

}  // namespace Engine
