/*
 * Turns named shader sources and property values into GPU state for drawing. Shaders register
 * themselves by name and keep one program for each distinct text of defines. A material picks its
 * variant by its keywords, and `Material::Use` makes that program current, building it if needed,
 * then uploads the shared global values and the material's own. `ApplyState` sets the blending,
 * culling and depth separately, so a drawing that wants them calls both. A frame counter stamps
 * each use, and a hook at the end of frames releases programs that have gone unused.
 */
#include "engine/render/material.h"

#include "base/log.h"
#include "engine/scene/engine.h"
#include "engine/services/memory.h"

#include <GLES3/gl3.h>

namespace Orvel {
namespace {

// The driver cuts a longer log off at this size.
constexpr GLsizei MaxLogLength = 2048;

std::map<std::string, const Shader*, std::less<>>& Registry()
{
    // Made on the first call, so shaders that are static objects in other files can register
    // whatever the order of initialisation. It is also complete before the first of their
    // constructors ends, so it outlives them and their destructors can still erase from it.
    static std::map<std::string, const Shader*, std::less<>> shaders;
    return shaders;
}

const Shader& RequireShader(std::string_view name)
{
    const Shader* shader = Shader::Find(name);
    if (!shader)
        throw std::invalid_argument(fmt::format("There is no shader named \"{}\"", name));
    return *shader;
}

/// Answers the compiler's complaints.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char log[MaxLogLength] = "";
    glGetShaderInfoLog(shader, MaxLogLength, nullptr, log);
    glAttachShader(program, shader);
    // Only marks the stage for deletion: it lives on for as long as it is attached to the program.
    glDeleteShader(shader);
    return log;
}

template <class T>
T ValueOr(const ShaderValues& values, std::string_view property, T fallback)
{
    // A missing property and one that holds another type both end in the fallback.
    const auto found = values.find(property);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

ShaderValues globals;
// Also drops the textures that the globals refer to.
const ShutdownHook resetGlobals([] { globals.clear(); });

/// Counts frames across the engine's restarts, as the programs outlive them.
int64_t programFrame = 0;

const FrameHook releaseUnused(FramePhase::EndOfFrame, [] {
    // Looks only once in every so many frames, as the walk covers each variant of each shader.
    if (++programFrame % GpuObject::FramesBetweenLooks() == 0)
        Shader::ReleaseUnused();
});

GLenum FaceToCull(CullMode cull, bool invert)
{
    // Inverting swaps the two: `Back` gives GL_FRONT and `Front` gives GL_BACK. `Off` would count
    // as `Front` here, so `ApplyState` deals with it beforehand.
    const bool back = cull == CullMode::Back;
    return back != invert ? GL_BACK : GL_FRONT;
}

} // namespace

void SetShaderValue(ShaderValues& values, std::string_view property, ShaderValue value)
{
    // Setting a property again may also change its type, as the whole variant is replaced.
    if (const auto found = values.find(property); found != values.end())
        found->second = std::move(value);
    else
        values.emplace(property, std::move(value));
}

void GlobalShaderValues::SetFloat(std::string_view property, float value)
{
    SetShaderValue(globals, property, value);
}

void GlobalShaderValues::SetVector(std::string_view property, glm::vec4 value)
{
    SetShaderValue(globals, property, value);
}

void GlobalShaderValues::SetColor(std::string_view property, Color value)
{
    SetShaderValue(globals, property, glm::vec4(value.r, value.g, value.b, value.a));
}

void GlobalShaderValues::SetTexture(std::string_view property, Ref<Texture> value)
{
    SetShaderValue(globals, property, std::move(value));
}

float GlobalShaderValues::GetFloat(std::string_view property)
{
    return ValueOr(globals, property, 0.0f);
}

const ShaderValues& GlobalShaderValues::All()
{
    return globals;
}

void GlobalShaderValues::Clear()
{
    globals.clear();
}

bool ShaderProgram::Use()
{
    // Stamped before anything else, as `ReleaseUnused` measures a program's age from it.
    usedInFrame = programFrame;
    // True only when there was no GPU object yet. After a failed build the object stays, so later
    // calls skip this block and answer false without logging again.
    if (object.Create()) {
        // Locations belong to one linked program, and a rebuilt one may number its uniforms
        // differently.
        locations.clear();
        const std::string vertexLog = AttachStage(object.Name(), GL_VERTEX_SHADER, vertexSource);
        const std::string fragmentLog = AttachStage(object.Name(), GL_FRAGMENT_SHADER, fragmentSource);
        glLinkProgram(object.Name());
        GLint status = GL_FALSE;
        glGetProgramiv(object.Name(), GL_LINK_STATUS, &status);
        isLinked = status == GL_TRUE;
        if (!isLinked) {
            char linkLog[MaxLogLength] = "";
            glGetProgramInfoLog(object.Name(), MaxLogLength, nullptr, linkLog);
            LogError("The shader \"{}\" does not build: {}{}{}", title, vertexLog, fragmentLog, linkLog);
        }
    }
    if (isLinked)
        glUseProgram(object.Name());
    return isLinked;
}

void ShaderProgram::Set(std::string_view name, float value)
{
    glUniform1f(Location(name), value);
}

void ShaderProgram::Set(std::string_view name, std::span<const glm::vec4> values)
{
    // Needs at least one value, since the address is that of the first. More than one fills an
    // array uniform.
    glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), &values.front().x);
}

void ShaderProgram::Set(std::string_view name, const glm::mat4& value)
{
    // glm stores matrices by column, as GL expects, so nothing is transposed.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
}

void ShaderProgram::Set(std::string_view name, std::span<const glm::mat4> values)
{
    // An empty span has no first matrix to take the address of.
    if (!values.empty())
        glUniformMatrix4fv(Location(name), static_cast<GLsizei>(values.size()), GL_FALSE, &values.front()[0].x);
}

int ShaderProgram::Set(const ShaderValues& values, int firstUnit)
{
    int unit = firstUnit;
    for (const auto& [property, value] : values) {
        // Skipping here also saves texture units: a texture that the shader lacks takes none. From
        // unit 1, two textures that it does have take 1 and 2, and the answer is 3.
        if (Location(property) < 0)
            continue;
        if (const auto* number = std::get_if<float>(&value))
            Set(property, *number);
        else if (const auto* vector = std::get_if<glm::vec4>(&value))
            Set(property, std::span(vector, 1));
        else if (const auto* matrix = std::get_if<glm::mat4>(&value))
            Set(property, *matrix);
        else if (const auto* texture = std::get_if<Ref<Texture>>(&value))
            Set(property, *texture ? **texture : *Texture::White(), unit++);
    }
    return unit;
}

void ShaderProgram::Set(std::string_view name, const Texture& texture, int unit)
{
    texture.Bind(unit);
    glUniform1i(Location(name), unit);
}

int ShaderProgram::Location(std::string_view name)
{
    auto found = locations.find(name);
    // A uniform that the program lacks is remembered as -1, so the driver is asked once for each
    // name. The copy into a string gives GL the closing null that a view may not have.
    if (found == locations.end()) {
        const std::string key(name);
        found = locations.emplace(key, glGetUniformLocation(object.Name(), key.c_str())).first;
    }
    return found->second;
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderValues defaults)
    : name(std::move(name)),
      vertexSource(std::move(vertexSource)),
      fragmentSource(std::move(fragmentSource)),
      defaults(std::move(defaults))
{
    // `this->name` is needed, as the plain name is the parameter, already moved from. The registry
    // keeps this address, so a shader must stay where it was made. A second one of the same name
    // takes the first one's place.
    Registry()[this->name] = this;
}

Shader::~Shader()
{
    Registry().erase(name);
}

const Shader* Shader::Find(std::string_view name)
{
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

void Shader::ReleaseUnused(int keptFrames)
{
    size_t released = 0;
    for (const auto& [name, shader] : Registry()) {
        for (auto& [defines, program] : shader->variants) {
            // One that did not build stays as it is, and is not logged again.
            if (program.isLinked && programFrame - program.usedInFrame > keptFrames) {
                program.object.Release();
                // The sources stay in the variant, so the next `Use` creates the object and builds
                // it anew.
                program.isLinked = false;
                ++released;
            }
        }
    }
    if (released > 0) {
        GpuObject::DeleteReleased();
        Memory::ReturnFreePagesOnMainThreadSoon();
    }
}

int Shader::BuiltPrograms()
{
    int built = 0;
    for (const auto& [name, shader] : Registry()) {
        // Counts GPU objects, so a program that failed to link is included.
        for (const auto& [defines, program] : shader->variants)
            built += program.IsBuilt() ? 1 : 0;
    }
    return built;
}

ShaderProgram& Shader::Variant(std::string_view defines) const
{
    // The key is the exact text, so the same defines in another order make another variant.
    // References into a map survive later insertions, so callers may hold on to the answer.
    if (const auto found = variants.find(defines); found != variants.end())
        return found->second;
    ShaderProgram& program = variants[std::string(defines)];
    // GLSL ES wants the version line first, which is why the sources carry none and the defines
    // follow it. Nothing is compiled until the program's first `Use`.
    const std::string head = fmt::format("#version 300 es\nprecision highp float;\n{}", defines);
    program.title = name;
    program.vertexSource = head + vertexSource;
    program.fragmentSource = head + fragmentSource;
    return program;
}

// Copies the defaults but only points at the shader, which has to outlive the material.
Material::Material(const Shader& shader) : name(shader.Name()), shader(&shader), values(shader.Defaults()) {}

Material::Material(std::string_view shaderName) : Material(RequireShader(shaderName)) {}

void Material::SetFloat(std::string_view property, float value)
{
    Set(property, value);
}

void Material::SetVector(std::string_view property, glm::vec4 value)
{
    Set(property, value);
}

void Material::SetColor(std::string_view property, Color value)
{
    Set(property, glm::vec4(value.r, value.g, value.b, value.a));
}

void Material::SetMatrix(std::string_view property, const glm::mat4& value)
{
    Set(property, value);
}

void Material::SetTexture(std::string_view property, Ref<Texture> value)
{
    Set(property, std::move(value));
}

bool Material::HasProperty(std::string_view property) const
{
    return values.contains(property);
}

float Material::GetFloat(std::string_view property) const
{
    return ValueOr(values, property, 0.0f);
}

glm::vec4 Material::GetVector(std::string_view property) const
{
    return ValueOr(values, property, glm::vec4(0));
}

Color Material::GetColor(std::string_view property) const
{
    const glm::vec4 value = GetVector(property);
    return {value.x, value.y, value.z, value.w};
}

Ref<Texture> Material::GetTexture(std::string_view property) const
{
    return ValueOr(values, property, Ref<Texture>());
}

glm::vec2 Material::GetTextureOffset(std::string_view textureProperty) const
{
    const glm::vec4 placing = GetVector(fmt::format("{}_ST", textureProperty));
    return {placing.z, placing.w};
}

void Material::SetTextureOffset(std::string_view textureProperty, glm::vec2 offset)
{
    const std::string name = fmt::format("{}_ST", textureProperty);
    // For a missing value `GetVector` would give a scale of zero, squeezing the texture into one
    // point. A value of (2, 2, 0, 0) with the offset (0.5, 0) becomes (2, 2, 0.5, 0).
    const glm::vec4 placing = HasProperty(name) ? GetVector(name) : glm::vec4(1, 1, 0, 0);
    SetVector(name, {placing.x, placing.y, offset.x, offset.y});
}

void Material::SetKeyword(std::string_view keyword, bool isEnabled)
{
    // Takes effect at the next `Use`, which may then have to build another variant.
    if (isEnabled)
        keywords.emplace(keyword);
    else
        keywords.erase(std::string(keyword));
}

ShaderProgram* Material::Use(std::string_view extraDefines) const
{
    // Static to reuse its memory from one drawing to the next, so two threads must not be in here
    // at once.
    static std::string defines;
    defines = extraDefines;
    // The set is sorted, so the same keywords give the same text whatever order they were enabled
    // in. `extraDefines` has to end in a newline, or the first keyword would run into it.
    for (const std::string& keyword : keywords)
        defines.append("#define ").append(keyword).append("\n");
    ShaderProgram& program = shader->Variant(defines);
    if (!program.Use())
        return nullptr;
    // Globals first, so that a material's own value wins. Unit 0 stays the caller's.
    const int unit = program.Set(globals, 1);
    // Carries on from the units that the globals took: if they used 1 and 2, the first texture
    // here gets 3. Starting at 1 again would replace textures that the program still reads.
    program.Set(values, unit);
    return &program;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return keywords.contains(keyword);
}

std::vector<std::string> Material::Keywords() const
{
    return {keywords.begin(), keywords.end()};
}

void Material::SetKeywords(std::span<const std::string> enabled)
{
    keywords = {enabled.begin(), enabled.end()};
}

std::vector<std::string> Material::TexturePropertyNames() const
{
    std::vector<std::string> names;
    for (const auto& [property, value] : values) {
        // Goes by the type held, so a property with an empty texture is listed too.
        if (std::holds_alternative<Ref<Texture>>(value))
            names.push_back(property);
    }
    return names;
}

Ref<Material> Material::Clone(std::string_view suffix) const
{
    // Takes values, keywords and draw state along; both materials point at the same shader.
    Ref<Material> copy = New<Material>(*this);
    copy->name.append(suffix);
    return copy;
}

void Material::ApplyState(bool invertCulling) const
{
    // GL keeps its state between drawings, so each setting is written both ways, on or off, and
    // nothing of the previous material lingers.
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(FaceToCull(cull, invertCulling));
    }
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    // GL writes no depth while the depth test is off, even with `depthWrite` set.
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    switch (blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    // Colours on the GPU are multiplied by their alpha, so "alpha" blending is the premultiplied kind.
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Half-transparent red arrives as (0.5, 0, 0, 0.5) and is added to half of what is there.
        // GL_SRC_ALPHA would darken it a second time.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds colour but keeps the target's alpha.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void Material::Set(std::string_view property, ShaderValue value)
{
    SetShaderValue(values, property, std::move(value));
}

} // namespace Orvel
