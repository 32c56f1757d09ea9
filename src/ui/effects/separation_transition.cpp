/*
 * Wipes graphics by animating one threshold against the shades of a rule picture. BuildTargets
 * gives the graphics effect materials, Run sends them the settings and starts a tween, and
 * SetProgress turns each tween value into the shader's `_Power`. The materials must be built
 * before a run, which waking and SetGraphics both do.
 */
#include "ui/effects/separation_transition.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "ui/effects/effect_shaders.h"

namespace Orvel {

REGISTER_COMPONENT(SeparationTransition);
REGISTER_METHOD(SeparationTransition, Play);
REGISTER_METHOD(SeparationTransition, Reverse);
REGISTER_METHOD(SeparationTransition, Complete);

void SeparationTransition::Complete()
{
    // Without automatic playing this ends as Play does, with the graphics shown.
    if (autoPlayMode == AutoPlayMode::Reverse)
        Reverse(true);
    else
        Play(true);
}

void SeparationTransition::SetGraphics(std::vector<Handle<Graphic>> value)
{
    graphics = std::move(value);
    BuildTargets();
}

Handle<Graphic> SeparationTransition::RuleGraphic() const
{
    switch (imageType) {
    case ImageType::Image: return ruleImage;
    case ImageType::RawImage: return ruleRawImage;
    }
    LogError("{}: the image type is not set up. Attach SeparationTransition again.", ObjectName());
    return {};
}

void SeparationTransition::OnWake()
{
    BuildTargets();
}

void SeparationTransition::OnEnable()
{
    // The flag is spent only while `isFirstEnableOnly` is set, as the test stops early otherwise.
    if (isFirstEnableOnly && !std::exchange(isFirst, false))
        return;
    if (autoPlayMode == AutoPlayMode::Normal)
        Play();
    else if (autoPlayMode == AutoPlayMode::Reverse)
        Reverse();
}

void SeparationTransition::BuildTargets()
{
    materials.clear();
    for (const Handle<Graphic>& graphic : graphics) {
        if (!graphic)
            continue;
        const Ref<Material> source = graphic->GetMaterial();
        // Graphics that shared a material go on sharing one copy, and those with none share the
        // entry under null.
        Ref<Material>& effect = materials[source];
        if (!effect)
            effect = source ? New<Material>(*source) : New<Material>(Shaders::SeparationTransition);
        graphic->SetMaterial(effect);
    }
}

void SeparationTransition::Run(float from, float to, bool isSkip)
{
    // A tween still running would go on writing its own progress over the new run's.
    tweener.Kill();
    const Handle<Graphic> rule = RuleGraphic();
    const Matrix4 matrix = WorldToUnitSquare(*GetRectTransform());
    for (const auto& [source, material] : materials) {
        material->SetTexture("_SeparationTex", rule ? rule->MainTexture() : nullptr);
        material->SetFloat("_Brighten", brighten);
        material->SetMatrix("_WorldToSeparationTexMatrix", matrix);
        material->SetFloat("_Width", width);
    }
    // Sets the starting state now, so the old one does not linger until the tween's first step.
    SetProgress(isSkip ? to : from);
    if (!isSkip)
        tweener = Tweens::Value(this, from, to, duration, [this](float value) { SetProgress(value); }).SetEase(ease);
}

// With a width of 0.2, progress 0, 0.5 and 1 give a power of -0.2, 0.4 and 1. The shader adds the
// width back, so the ends are fully hidden and fully shown.
void SeparationTransition::SetProgress(float progress)
{
    // The soft edge starts wholly before the picture.
    const float power = Clamp01(progress) * (width + 1) - width;
    for (const auto& [source, material] : materials)
        material->SetFloat("_Power", power);
}

} // namespace Orvel
