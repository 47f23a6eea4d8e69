#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/GraphicAssets.h"

namespace Engine {

// One named value of a material.
template <class T>
struct MaterialProperty {
    std::string name;
    T value{};
};

// A shader with the values it draws with: named properties of six kinds and shader keywords. Getting a
// property the material holds no value for gives the kind's zero (none for a texture). Objects are not
// copyable; CopyOf makes the independent copy a renderer's instance material is.
class Material : public Object {
public:
    static constexpr std::string_view kColorProperty = "_Color";
    static constexpr std::string_view kMainTextureProperty = "_MainTex";

    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    // A new material with the same name, shader, queue, properties and keywords.
    [[nodiscard]] static std::shared_ptr<Material> CopyOf(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> value) { shader_ = std::move(value); }

    // The "_Color" property; white while the material holds none.
    Color color() const;
    void SetColor(Color value) { SetColor(kColorProperty, value); }
    // The "_MainTex" property.
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture2D> value) {
        SetTexture(kMainTextureProperty, std::move(value));
    }
    // -1 draws in the shader's own queue.
    int32_t renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int32_t value) { renderQueue_ = value; }

    // True when the material holds a value of that name or its shader declares it.
    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int32_t GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int32_t value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // Matrices are set by code as it draws; they are not part of a material file.
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    // Arrays are set by code as it draws; they are not part of a material file. An array the material
    // does not hold is empty.
    std::vector<float> GetFloatArray(std::string_view name) const;
    void SetFloatArray(std::string_view name, std::span<const float> values);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value);

    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Makes this material the one the next draw uses (Graphics keeps the active material and its
    // shader); false for a pass the material does not have (a headless shader has one pass).
    bool SetPass(int32_t pass) const;

private:
    friend void RegisterRenderingTypes();

    std::shared_ptr<Shader> shader_;
    int32_t renderQueue_ = -1;
    std::vector<MaterialProperty<float>> floats_;
    std::vector<MaterialProperty<int32_t>> ints_;
    std::vector<MaterialProperty<Color>> colors_;
    std::vector<MaterialProperty<Vector4>> vectors_;
    std::vector<MaterialProperty<Matrix4x4>> matrices_;
    std::vector<MaterialProperty<std::vector<float>>> floatArrays_;
    std::vector<MaterialProperty<std::shared_ptr<Texture2D>>> textures_;
    std::vector<std::string> keywords_;
};

}  // namespace Engine
