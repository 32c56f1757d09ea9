#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "stage/stages/stage_messages.h"

namespace Orvel {

class Light;
class LensFlare;
class Material;
class Renderer3D;
class Texture;

struct OverrideLightInfo {
    NESTED_ENUM(OverrideLightType, LightA, LightB);

    OverrideLightType lightType = OverrideLightType::LightA;
    Color lightColor = Color::White();
    FIELDS(lightType, lightColor)

    OverrideLightType LightType() const { return lightType; }
    Color LightColor() const { return lightColor; }
};

/// Replacements of materials and textures on named renderers of a stage, for one song.
struct StageOverrideSettingInfo {
    struct TextureInfo {
        /// A texture property of the shader.
        std::string materialPropertyName;
        Ref<Texture> replaceTexture;
        FIELDS(materialPropertyName, replaceTexture)

        void Clear();
    };

    struct MaterialInfo {
        std::string materialName;
        Ref<Material> replaceMaterial;
        std::vector<TextureInfo> textureSets;
        FIELDS(materialName, replaceMaterial, textureSets)

        bool IsReplaceMaterial() const { return static_cast<bool>(replaceMaterial); }
        void AddEmptyInfo() { textureSets.emplace_back(); }
        /// The last one, if any.
        void RemoveInfo();
        void Clear();
    };

    struct RendererInfo {
        std::string rendererName;
        std::vector<MaterialInfo> materialInfo;
        FIELDS(rendererName, materialInfo)

        void AddEmptyInfo(std::string materialName)
        {
            materialInfo.push_back({.materialName = std::move(materialName)});
        }
        /// The last one, if any.
        void RemoveInfo();
        void Clear();
    };

    virtual ~StageOverrideSettingInfo() = default;

    /// Per renderer, matched by the renderer's name.
    std::vector<RendererInfo> rendererInfo;
    /// On any target renderer, matched by its shared material's name.
    std::vector<MaterialInfo> materialInfo;
    FIELDS(rendererInfo, materialInfo)

    void AddEmptyInfo() { rendererInfo.emplace_back(); }
    void RemoveInfo(int index);
    /// Empties the renderers' list only.
    void Clear() { rendererInfo.clear(); }
    /// Lists each renderer, with its materials and their texture properties, none replaced. Expects an empty list.
    void CreateInfo(std::span<const Handle<Renderer3D>> renderers);
    static std::vector<MaterialInfo> CreateMaterialInfo(const Renderer3D& renderer);
    static std::vector<TextureInfo> CreateTextureInfo(const Material& material);
};

/// The replacements for a sub stage.
struct SubStageOverrideSettingInfo final : StageOverrideSettingInfo {};

/// Which sub stages have a replacement list of their own.
struct SubStageOverrideOption {
    bool isOverrideEnabled = true;
    std::string subStageName;
    FIELDS(isOverrideEnabled, subStageName)

    bool IsOverrideEnabled() const { return isOverrideEnabled; }
    const std::string& SubStageName() const { return subStageName; }
    void SetSubStageName(std::string name) { subStageName = std::move(name); }
    std::string GetStageOverrideSettingDlcPath(const std::string& musicName) const;
};

/// What a stage looks like for one song: lights, fog and replaced materials. It announces itself when it starts, and
/// every piece of the stage applies its share. Its object is named after the song.
class StageOverrideSetting final : public Component {
public:
    const std::vector<Orvel::OverrideLightInfo>& OverrideLightInfo() const { return overrideLightInfo; }
    const std::vector<Orvel::OverrideLightInfo>& OverrideMaterialColorInfo() const { return overrideMaterialColorInfo; }
    Color FogColor() const { return fogColor; }
    const Ref<Orvel::StageOverrideSettingInfo>& StageOverrideSettingInfo() const { return stageOverrideSettingInfo; }
    const std::vector<SubStageOverrideOption>& SubStageOverrideOptions() const { return subStageOverrideOptions; }
    const std::string& MusicName() const { return ObjectName(); }

    /// The fog, and the main replacements.
    void OverrideMain(std::span<const Handle<Renderer3D>> targets) const;
    static void Override(std::span<const Handle<Renderer3D>> targets, const Orvel::StageOverrideSettingInfo& info);
    /// Loads the sub stage's replacements, when its option allows, and applies them.
    void OverrideSubStage(const std::string& subStageName, std::vector<Handle<Renderer3D>> targets);

    void OnStart() override;

private:
    static void OverrideTexture(Renderer3D& renderer,
                                std::span<const Orvel::StageOverrideSettingInfo::MaterialInfo> infos);
    static void OverrideMaterialForTargetRenderers(std::span<const Handle<Renderer3D>> targets,
                                                   const Orvel::StageOverrideSettingInfo::MaterialInfo& info);
    static Ref<Material> GetMaterial(Renderer3D& renderer, const Orvel::StageOverrideSettingInfo::MaterialInfo& info);
    static void SetTexture(Material& material, const Orvel::StageOverrideSettingInfo::MaterialInfo& info);
    Routine LoadSubOverrideSettingInfo(std::string path,
                                       std::function<void(const Ref<SubStageOverrideSettingInfo>&)> onLoaded);

    std::vector<Orvel::OverrideLightInfo> overrideLightInfo;
    std::vector<Orvel::OverrideLightInfo> overrideMaterialColorInfo;
    Color fogColor = Color::Gray();
    Ref<Orvel::StageOverrideSettingInfo> stageOverrideSettingInfo;
    std::vector<SubStageOverrideOption> subStageOverrideOptions;
    FIELDS(overrideLightInfo, overrideMaterialColorInfo, fogColor, stageOverrideSettingInfo, subStageOverrideOptions)
};

/// Recolours something of the stage by the light type that a song's setting names.
class OverrideLightBase : public Component {
public:
    OverrideLightInfo::OverrideLightType LightType() const { return lightType; }
    virtual void OverrideColor(const StageCustomSettingMessage& message) = 0;

    void OnWake() override;

protected:
    OverrideLightInfo::OverrideLightType lightType = OverrideLightInfo::OverrideLightType::LightA;
    FIELDS(lightType)
};

class OverrideLightColor final : public OverrideLightBase {
public:
    void OverrideColor(const StageCustomSettingMessage& message) override;

private:
    std::vector<Handle<Light>> targets;
    FIELDS_WITH_BASE(OverrideLightBase, targets)
};

/// Gives its renderers copies of their materials, shared as the originals were, and recolours the copies.
class OverrideLightMaterialColor final : public OverrideLightBase {
public:
    void OverrideColor(const StageCustomSettingMessage& message) override;

    void OnStart() override;

private:
    std::vector<Handle<Renderer3D>> targets;
    FIELDS_WITH_BASE(OverrideLightBase, targets)

    /// From each source material to its copy.
    std::vector<std::pair<const Material*, Ref<Material>>> overrideMaterialInfo;
};

/// Shows the stage's lens flare only at the graphics levels that draw it.
class StageLensFlare final : public Component {
public:
    void Apply();

    void OnWake() override;

private:
    OptionalHandle<LensFlare> lensFlare;
    FIELDS(lensFlare)
};

/// Which of a stage's settings the guild raid uses for each boss.
struct GuildRaidResourceSetting {
    struct GuildRaidResourceInfo {
        int32_t tagId = 0;
        std::string overrideSettingName;
        FIELDS(tagId, overrideSettingName)
    };

    std::vector<GuildRaidResourceInfo> resourceInfo;
    FIELDS(resourceInfo)
};

/// Gives the stage's shaders the unscaled time.
class StageTimeUpdate final : public Component {
public:
    static constexpr std::string_view UnscaledTimeId = "_UnscaledTime";
    void OnUpdate() override;
};

} // namespace Orvel
