/*
 * Changes a stage's look for one song: fog, textures, materials and light colours. A
 * `StageOverrideSetting` announces itself by message when it starts, and light components whose
 * type it lists take their colour from it. Renderers go another way: `OverrideMain` and
 * `OverrideSubStage` are called with the targets and both end in `Override`, which finds renderers
 * and materials by name. The components at the end stand apart from this; one follows a graphics
 * switch, the other feeds time to the shaders.
 */
#include "stage/stages/stage_override_setting.h"

#include "content/bundles/asset_bundle_spawner.h"
#include "engine/reactive/broker.h"
#include "engine/render/lighting/lens_flare.h"
#include "engine/render/lighting/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "stage/graphics/graphics_settings.h"

#include <algorithm>

namespace Orvel {
namespace {

using MaterialInfo = StageOverrideSettingInfo::MaterialInfo;

// Gives the first entry of that type, or null. The pointer leads into the caller's list, so it
// must not be kept beyond the life of that list.
const OverrideLightInfo* FindOfType(std::span<const OverrideLightInfo> infos, OverrideLightInfo::OverrideLightType type)
{
    const auto found = std::ranges::find(infos, type, &OverrideLightInfo::lightType);
    return found == infos.end() ? nullptr : &*found;
}

} // namespace

REGISTER_COMPONENT(StageOverrideSetting);
REGISTER_COMPONENT(OverrideLightColor);
REGISTER_COMPONENT(OverrideLightMaterialColor);
REGISTER_COMPONENT(StageLensFlare);
REGISTER_COMPONENT(StageTimeUpdate);

void StageOverrideSettingInfo::TextureInfo::Clear()
{
    materialPropertyName.clear();
    replaceTexture = nullptr;
}

void StageOverrideSettingInfo::MaterialInfo::RemoveInfo()
{
    // `pop_back` on an empty vector is undefined, so an empty list is left alone.
    if (!textureSets.empty())
        textureSets.pop_back();
}

void StageOverrideSettingInfo::MaterialInfo::Clear()
{
    materialName.clear();
    textureSets.clear();
}

void StageOverrideSettingInfo::RendererInfo::RemoveInfo()
{
    if (!materialInfo.empty())
        materialInfo.pop_back();
}

void StageOverrideSettingInfo::RendererInfo::Clear()
{
    rendererName.clear();
    materialInfo.clear();
}

void StageOverrideSettingInfo::RemoveInfo(int index)
{
    // `std::ssize` is signed, which keeps the comparison with `index` signed. With three entries 2
    // passes, while -1 and 3 throw.
    if (index < 0 || index >= std::ssize(rendererInfo))
        throw std::out_of_range(fmt::format("No renderer entry {}", index));
    rendererInfo.erase(rendererInfo.begin() + index);
}

// Appends one entry per renderer, listing its materials and their texture properties with empty
// replacements to be filled in. Entries already there stay, so a second call with the same
// renderers lists them twice.
void StageOverrideSettingInfo::CreateInfo(std::span<const Handle<Renderer3D>> renderers)
{
    for (const Handle<Renderer3D>& renderer : renderers)
        rendererInfo.push_back({renderer->ObjectName(), CreateMaterialInfo(*renderer)});
}

std::vector<StageOverrideSettingInfo::MaterialInfo>
StageOverrideSettingInfo::CreateMaterialInfo(const Renderer3D& renderer)
{
    std::vector<MaterialInfo> infos;
    // Each slot must hold a material, since its name is read without a test.
    for (const Ref<Material>& material : renderer.SharedMaterials())
        infos.push_back({material->name, nullptr, CreateTextureInfo(*material)});
    return infos;
}

std::vector<StageOverrideSettingInfo::TextureInfo> StageOverrideSettingInfo::CreateTextureInfo(const Material& material)
{
    std::vector<TextureInfo> infos;
    for (std::string& property : material.TexturePropertyNames())
        infos.push_back({std::move(property), nullptr});
    return infos;
}

std::string SubStageOverrideOption::GetStageOverrideSettingDlcPath(const std::string& musicName) const
{
    return ResourcePaths::Format(PathType::SubStageOverrideSetting, subStageName, musicName);
}

void StageOverrideSetting::OnStart()
{
    // The light components subscribe in `OnWake`, so publishing from `OnStart` reaches those that
    // have woken by then.
    Broker::Publish(StageCustomSettingMessage{this});
}

void StageOverrideSetting::OverrideMain(std::span<const Handle<Renderer3D>> targets) const
{
    // The fog colour applies even when the setting has no info for renderers.
    RenderSettings::CurrentFog().color = fogColor;
    if (stageOverrideSettingInfo)
        Override(targets, *stageOverrideSettingInfo);
}

void StageOverrideSetting::Override(std::span<const Handle<Renderer3D>> targets,
                                    const Orvel::StageOverrideSettingInfo& info)
{
    // Entries for a named renderer go first, then those that apply to every target. The second
    // pass sees what the first put in place, so a replacement whose name matches a later entry is
    // itself replaced. If two targets share a name, just the first is found here.
    for (const auto& rendererInfo : info.rendererInfo) {
        const auto target = std::ranges::find(targets, rendererInfo.rendererName, &Renderer3D::ObjectName);
        if (target != targets.end())
            OverrideTexture(**target, rendererInfo.materialInfo);
    }
    for (const MaterialInfo& materialInfo : info.materialInfo)
        OverrideMaterialForTargetRenderers(targets, materialInfo);
}

void StageOverrideSetting::OverrideTexture(Renderer3D& renderer, std::span<const MaterialInfo> infos)
{
    for (const MaterialInfo& info : infos) {
        const Ref<Material> material = GetMaterial(renderer, info);
        if (!material)
            continue;
        // A replacement ends the work on this renderer: later entries are not looked at, while
        // textures set by earlier ones were written to the materials it had before.
        if (info.IsReplaceMaterial()) {
            renderer.SetSharedMaterial(info.replaceMaterial);
            return;
        }
        SetTexture(*material, info);
    }
}

void StageOverrideSetting::OverrideMaterialForTargetRenderers(std::span<const Handle<Renderer3D>> targets,
                                                              const MaterialInfo& info)
{
    // An entry without a replacement has nothing to put in place.
    if (!info.IsReplaceMaterial())
        return;
    for (const Handle<Renderer3D>& target : targets) {
        const Ref<Material> shared = target->SharedMaterial();
        // The whole name must match here, unlike in `GetMaterial`.
        if (shared && shared->name == info.materialName)
            target->SetSharedMaterial(info.replaceMaterial);
    }
}

Ref<Material> StageOverrideSetting::GetMaterial(Renderer3D& renderer, const MaterialInfo& info)
{
    for (const Ref<Material>& material : renderer.GetMaterials()) {
        // A part of the name is enough: the entry "Floor" fits both "Floor (Instance)" and
        // "FloorEdge", and the first in the renderer's order wins. An empty entry name fits the
        // first material.
        if (material->name.find(info.materialName) != std::string::npos)
            return material;
    }
    return nullptr;
}

void StageOverrideSetting::SetTexture(Material& material, const MaterialInfo& info)
{
    for (const auto& texture : info.textureSets)
        material.SetTexture(texture.materialPropertyName, texture.replaceTexture);
}

// Takes the targets by value and moves them into the callback, because the load ends after this
// call has returned. A sub stage that is not listed, or whose option is off, keeps its look.
void StageOverrideSetting::OverrideSubStage(const std::string& subStageName, std::vector<Handle<Renderer3D>> targets)
{
    const auto option = std::ranges::find(subStageOverrideOptions, subStageName, &SubStageOverrideOption::subStageName);
    if (option == subStageOverrideOptions.end() || !option->IsOverrideEnabled())
        return;
    StartRoutine(
        LoadSubOverrideSettingInfo(option->GetStageOverrideSettingDlcPath(MusicName()),
                                   [targets = std::move(targets)](const auto& loaded) { Override(targets, *loaded); }));
}

Routine
StageOverrideSetting::LoadSubOverrideSettingInfo(std::string path,
                                                 std::function<void(const Ref<SubStageOverrideSettingInfo>&)> onLoaded)
{
    const auto load = AssetBundleSpawner::LoadAsync<SubStageOverrideSettingInfo>(std::move(path));
    co_await load;
    // After a failed load the callback is not called, and the renderers stay as they were.
    if (!load->IsError)
        onLoaded(load->Result);
}

void OverrideLightBase::OnWake()
{
    Broker::Receive<StageCustomSettingMessage>()
        .Where([this](const StageCustomSettingMessage& message) {
            // The handle in the message must not be empty. A match in either list lets the message
            // through, although each subclass reads just one of them; that is why `OverrideColor`
            // tests for null again.
            const auto& setting = *message.StageCustomSetting;
            return FindOfType(setting.OverrideLightInfo(), lightType) ||
                   FindOfType(setting.OverrideMaterialColorInfo(), lightType);
        })
        .Subscribe(this, [this](const StageCustomSettingMessage& message) { OverrideColor(message); });
}

void OverrideLightColor::OverrideColor(const StageCustomSettingMessage& message)
{
    const OverrideLightInfo* info = FindOfType(message.StageCustomSetting->OverrideLightInfo(), lightType);
    if (!info)
        return;
    for (const Handle<Light>& light : targets)
        light->color = info->lightColor;
}

// Makes one copy per distinct material before any recolouring, so the shared source keeps its
// colour. Three renderers on two materials give two copies, and the two that shared a material go
// on sharing its copy.
void OverrideLightMaterialColor::OnStart()
{
    for (const Handle<Renderer3D>& target : targets) {
        const Ref<Material> source = target->SharedMaterial();
        if (source &&
            std::ranges::find(overrideMaterialInfo, source.Get(), &decltype(overrideMaterialInfo)::value_type::first) ==
                overrideMaterialInfo.end())
            overrideMaterialInfo.emplace_back(source.Get(), source->Clone());
    }
}

void OverrideLightMaterialColor::OverrideColor(const StageCustomSettingMessage& message)
{
    const OverrideLightInfo* info = FindOfType(message.StageCustomSetting->OverrideMaterialColorInfo(), lightType);
    if (!info)
        return;
    for (const Handle<Renderer3D>& target : targets) {
        const Material* shown = target->SharedMaterial().Get();
        // A renderer that already shows its copy is recoloured again by a later song.
        const auto copy = std::ranges::find_if(overrideMaterialInfo, [shown](const auto& pair) {
            return pair.first == shown || pair.second.Get() == shown;
        });
        // A renderer given some other material since `OnStart`, such as a song's replacement, has
        // no pair here and keeps what it shows.
        if (copy == overrideMaterialInfo.end())
            continue;
        // Targets that share a copy write the same colour to it more than once, which changes
        // nothing.
        copy->second->SetMainColor(info->lightColor);
        target->SetSharedMaterial(copy->second);
    }
}

void StageLensFlare::OnWake()
{
    Broker::Receive<GraphicsEffectLevelChangedMessage>().Subscribe(this, [this] { Apply(); });
    // The message tells just of later changes, so the present level is applied once here.
    Apply();
}

void StageLensFlare::Apply()
{
    // The flare has no switch of its own here: it is on exactly when `SoftParticles` is.
    if (lensFlare)
        lensFlare->SetEnabled(GraphicsSettings::Switches().SoftParticles);
}

void StageTimeUpdate::OnUpdate()
{
    // Set anew on each update, as a shader value holds still until it is written again. Unscaled
    // time goes on at its normal pace when game time is slowed or stopped.
    GlobalShaderValues::SetFloat(UnscaledTimeId, static_cast<float>(Time::UnscaledNow()));
}

} // namespace Orvel
