#pragma once

#include "base/colour.h"
#include "base/enum.h"
#include "engine/render/texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <set>
#include <variant>

namespace Orvel {

using ShaderValue = std::variant<float, glm::vec4, glm::mat4, Ref<Texture>>;
using ShaderValues = std::map<std::string, ShaderValue, std::less<>>;
/// Allocates only for a property that the list does not hold yet.
void SetShaderValue(ShaderValues& values, std::string_view property, ShaderValue value);

/// One linked variant of a shader. One that no drawing has used for `GpuObject::FramesKeptUnused` frames gives its GPU
/// program back, and is built again when next used: the shaders of a battle or a stage cost nothing once the player has
/// left it. A software renderer holds each program's compiled code in the process.
class ShaderProgram {
public:
    /// Makes it current, building it first if need be. One that does not build is logged once, and answers false.
    bool Use();
    bool IsBuilt() const { return object.Exists(); }

    /// These set a uniform of the current program. One that it lacks is passed over.
    void Set(std::string_view name, float value);
    void Set(std::string_view name, std::span<const glm::vec4> values);
    void Set(std::string_view name, const glm::mat4& value);
    void Set(std::string_view name, std::span<const glm::mat4> values);
    void Set(std::string_view name, const Texture& texture, int unit);
    /// Sets a whole list of values, textures from unit `firstUnit` on. Answers the next free unit.
    int Set(const ShaderValues& values, int firstUnit);

private:
    friend class Shader;

    int Location(std::string_view name);

    std::string title;
    std::string vertexSource;
    std::string fragmentSource;
    GpuObject object{GpuObject::Kind::Program};
    bool isLinked = false;
    std::map<std::string, int, std::less<>> locations;
    int64_t usedInFrame = 0;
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

    /// Gives back the programs that no drawing has used for more than `keptFrames` frames. The end of each frame calls
    /// it.
    static void ReleaseUnused(int keptFrames = GpuObject::FramesKeptUnused());
    /// How many programs are built on the GPU now, for the measures of memory.
    static int BuiltPrograms();

private:
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    ShaderValues defaults;
    mutable std::map<std::string, ShaderProgram, std::less<>> variants;
};

NAMED_ENUM(BlendMode, Opaque, Alpha, Additive);
NAMED_ENUM(CullMode, Back, Front, Off);

/// Where a material draws among others: opaque ones front to back first, then from `Transparent` back to front.
namespace RenderQueue {
inline constexpr int32_t Background = 1000;
inline constexpr int32_t Geometry = 2000;
inline constexpr int32_t AlphaTest = 2450;
inline constexpr int32_t Transparent = 3000;
inline constexpr int32_t Overlay = 4000;
} // namespace RenderQueue

/// Values that every material sees unless it has its own: clocks, the fog, the lights. Reset at shutdown.
namespace GlobalShaderValues {
void SetFloat(std::string_view property, float value);
void SetVector(std::string_view property, glm::vec4 value);
void SetColor(std::string_view property, Color value);
void SetTexture(std::string_view property, Ref<Texture> value);
float GetFloat(std::string_view property);
const ShaderValues& All();
void Clear();
} // namespace GlobalShaderValues

/// A shader with values for its uniforms, and keywords that become its defines. Copying one gives an independent one.
class Material {
public:
    explicit Material(const Shader& shader);
    /// Throws when there is no shader of that name.
    explicit Material(std::string_view shaderName);

    const Shader& GetShader() const { return *shader; }

    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, glm::vec4 value);
    void SetColor(std::string_view property, Color value);
    void SetMatrix(std::string_view property, const glm::mat4& value);
    /// An empty texture is drawn as white.
    void SetTexture(std::string_view property, Ref<Texture> value);

    /// These give zero or nothing for a property that is missing or of another type.
    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    glm::vec4 GetVector(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    Ref<Texture> GetTexture(std::string_view property) const;

    void SetKeyword(std::string_view keyword, bool isEnabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// In order of name.
    std::vector<std::string> Keywords() const;
    void SetKeywords(std::span<const std::string> enabled);

    /// Where a texture is placed: the offset kept in the "zw" of its "<property>_ST", whose "xy" is its scale. Zero
    /// when the material has no such value; setting one keeps the scale, or makes it 1.
    glm::vec2 GetTextureOffset(std::string_view textureProperty) const;
    void SetTextureOffset(std::string_view textureProperty, glm::vec2 offset);

    /// The properties that hold textures, in order of name.
    std::vector<std::string> TexturePropertyNames() const;
    const ShaderValues& Values() const { return values; }

    /// "_Color" and "_MainTex", which most shaders have.
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }
    Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Ref<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    /// An independent copy, shared by `Ref`, named after this one with `suffix`.
    Ref<Material> Clone(std::string_view suffix = "") const;

    /// Sets blending, culling and depth for drawing with it. `invertCulling` swaps the faces culled.
    void ApplyState(bool invertCulling = false) const;

    /// Makes a variant current and gives it this material's values, leaving texture unit 0 to the caller. Null when the
    /// shader does not build.
    ShaderProgram* Use(std::string_view extraDefines = {}) const;

    std::string name;
    int32_t renderQueue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    bool depthTest = true;

    bool IsTransparent() const { return renderQueue >= RenderQueue::Transparent; }

private:
    void Set(std::string_view property, ShaderValue value);

    const Shader* shader;
    ShaderValues values;
    std::set<std::string, std::less<>> keywords;
};

} // namespace Orvel
