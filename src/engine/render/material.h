#pragma once

#include "base/colour.h"
#include "engine/render/texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <set>
#include <variant>

namespace Orvel {

using ShaderValue = std::variant<float, glm::vec4, glm::mat4, Ref<Texture>>;
using ShaderValues = std::map<std::string, ShaderValue, std::less<>>;

/// One linked variant of a shader.
class ShaderProgram {
public:
    /// Makes it current, building it first if need be. One that does not build is logged once, and answers false.
    bool Use();

    /// These set a uniform of the current program. One that it lacks is passed over.
    void Set(std::string_view name, float value);
    void Set(std::string_view name, std::span<const glm::vec4> values);
    void Set(std::string_view name, const glm::mat4& value);
    void Set(std::string_view name, const Texture& texture, int unit);

private:
    friend class Shader;

    int Location(std::string_view name);

    std::string title;
    std::string vertexSource;
    std::string fragmentSource;
    GpuObject object{GpuObject::Kind::Program};
    bool isLinked = false;
    std::map<std::string, int, std::less<>> locations;
};

/// A named pair of GLSL ES 3.00 sources, with no version line. Defining one, as a static object, registers it.
class Shader {
public:
    /// `defaults` lists every value that a material of this shader has.
    Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderValues defaults = {});
    ~Shader();

    /// Null when there is none of that name.
    static const Shader* Find(std::string_view name);

    const std::string& Name() const { return name; }
    const ShaderValues& Defaults() const { return defaults; }

    /// The variant that has `defines`, which are whole lines of source, in front of both stages.
    ShaderProgram& Variant(std::string_view defines) const;

private:
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    ShaderValues defaults;
    mutable std::map<std::string, ShaderProgram, std::less<>> variants;
};

/// A shader with values for its uniforms, and keywords that become its defines. Copying one gives an independent one.
class Material {
public:
    explicit Material(const Shader& shader);
    /// Throws when there is no shader of that name.
    explicit Material(std::string_view shaderName);

    const Shader& GetShader() const { return *shader; }

    void SetFloat(std::string_view property, float value) { Set(property, value); }
    void SetVector(std::string_view property, glm::vec4 value) { Set(property, value); }
    void SetColor(std::string_view property, Color value);
    void SetMatrix(std::string_view property, const glm::mat4& value) { Set(property, value); }
    /// An empty texture is drawn as white.
    void SetTexture(std::string_view property, Ref<Texture> value) { Set(property, std::move(value)); }

    /// These give zero or nothing for a property that is missing or of another type.
    bool HasProperty(std::string_view property) const { return values.contains(property); }
    float GetFloat(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    Ref<Texture> GetTexture(std::string_view property) const;

    void SetKeyword(std::string_view keyword, bool isEnabled);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.contains(keyword); }

    /// Makes a variant current and gives it this material's values, leaving texture unit 0 to the caller. Null when the
    /// shader does not build.
    ShaderProgram* Use(std::string_view extraDefines = {}) const;

    std::string name;

private:
    void Set(std::string_view property, ShaderValue value);

    const Shader* shader;
    ShaderValues values;
    std::set<std::string, std::less<>> keywords;
};

} // namespace Orvel
