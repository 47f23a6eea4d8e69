/*
 * Stores a material's values in one small list per value type and hands the material to Graphics
 * when a pass is set. The typed getters and setters all go through GetValue and SetValue, which
 * share the search in FindValue. Since the lists are separate, one name can hold a float and an
 * int at the same time, and setting one leaves the other alone.
 */
#include "engine/rendering/Material.h"

#include <algorithm>

#include "engine/rendering/Graphics.h"

namespace Engine {

namespace {

// Materials hold a handful of properties, so a linear search beats a map.
template <class List>
auto* FindValue(List& list, std::string_view name) {
    // The decltype operand is not evaluated, so an empty list is fine here. For a const list it
    // yields a pointer to const. The pointer refers into the list and goes stale once the list
    // grows.
    decltype(&list.front().value) found = nullptr;
    for (auto& property : list) {
        if (property.name == name) {
            found = &property.value;
            break;
        }
    }
    return found;
}

template <class T>
T GetValue(const std::vector<MaterialProperty<T>>& list, std::string_view name) {
    const T* found = FindValue(list, name);
    // T{} is the fallback: 0 for numbers, an empty vector for arrays, a null pointer for textures.
    return found != nullptr ? *found : T{};
}

template <class T>
void SetValue(std::vector<MaterialProperty<T>>& list, std::string_view name, T value) {
    // Overwriting in place keeps each name once per list, which FindValue relies on because it
    // stops at the first match.
    if (T* found = FindValue(list, name)) {
        *found = std::move(value);
        return;
    }
    list.push_back({std::string(name), std::move(value)});
}

}  // namespace

// Copies field by field, so a member added to the class must be added here too. The value lists
// become independent, but the shader and the textures are shared pointers to the same objects.
std::shared_ptr<Material> Material::CopyOf(const Material& source) {
    auto copy = std::make_shared<Material>(source.shader_);
    copy->SetName(source.name());
    copy->renderQueue_ = source.renderQueue_;
    copy->floats_ = source.floats_;
    copy->ints_ = source.ints_;
    copy->colors_ = source.colors_;
    copy->vectors_ = source.vectors_;
    copy->matrices_ = source.matrices_;
    copy->floatArrays_ = source.floatArrays_;
    copy->textures_ = source.textures_;
    copy->keywords_ = source.keywords_;
    return copy;
}

Color Material::color() const {
    // Searches directly instead of calling GetColor, which could not tell a missing colour from a
    // stored one and so could not fall back to white.
    const Color* found = FindValue(colors_, kColorProperty);
    return found != nullptr ? *found : Color::white();
}

bool Material::HasProperty(std::string_view name) const {
    // A name that only the shader declares counts as well, yet its getter still returns the
    // default value.
    return FindValue(floats_, name) != nullptr || FindValue(ints_, name) != nullptr ||
           FindValue(colors_, name) != nullptr || FindValue(vectors_, name) != nullptr ||
           FindValue(matrices_, name) != nullptr || FindValue(textures_, name) != nullptr ||
           FindValue(floatArrays_, name) != nullptr ||
           (shader_ && shader_->DeclaresProperty(name));
}

std::vector<float> Material::GetFloatArray(std::string_view name) const { return GetValue(floatArrays_, name); }

void Material::SetFloatArray(std::string_view name, std::span<const float> values) {
    // The values are copied, so the caller may reuse its buffer afterwards.
    SetValue(floatArrays_, name, std::vector<float>(values.begin(), values.end()));
}

float Material::GetFloat(std::string_view name) const {
    return GetValue(floats_, name);
}
void Material::SetFloat(std::string_view name, float value) {
    SetValue(floats_, name, value);
}
int32_t Material::GetInt(std::string_view name) const {
    return GetValue(ints_, name);
}
void Material::SetInt(std::string_view name, int32_t value) {
    SetValue(ints_, name, value);
}
Color Material::GetColor(std::string_view name) const {
    return GetValue(colors_, name);
}
void Material::SetColor(std::string_view name, Color value) {
    SetValue(colors_, name, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetValue(vectors_, name);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    SetValue(vectors_, name, value);
}
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    return GetValue(matrices_, name);
}
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetValue(matrices_, name, value);
}
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return GetValue(textures_, name);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
    SetValue(textures_, name, std::move(value));
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword once, in the order of enabling.
    if (!IsKeywordEnabled(keyword)) {
        keywords_.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords_, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

bool Material::SetPass(int32_t pass) const {
    // Only pass 0 is accepted; for another number the previously active material stays active, so
    // callers should check the result before drawing.
    if (pass != 0) {
        return false;
    }
    Graphics::SetActiveMaterial(*this);
    return true;
}

}  // namespace Engine
