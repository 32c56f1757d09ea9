/*
 * Drives a screen cover by one number, its range, which a worker shows through an image's shader
 * or a canvas group's alpha. The fade routine starts from the range it reads off the worker and
 * writes a new one each frame until the target is reached. The image is used when both workers are
 * set.
 */
#include "view/effects/fader.h"

#include "engine/layout/asset_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/canvas_shader.h"

namespace Orvel {
namespace {

constexpr std::string_view FadeTextureFolder = "Built-in/Textures/FadeTextures/";

// A texel with red 1 follows the range, while one with red 0 gets 2 * range - 1: still clear at
// 0.5, covered at 1.
constexpr const char* FadeEffect = R"(
uniform float _Range;
vec4 Effect()
{
    float lateness = 1.0 - Sample(uv).r;
    return Shade(vec4(1.0)) * clamp(_Range * (1.0 + lateness) - lateness, 0.0, 1.0);
})";

const Shader FadeShader = MakeCanvasShader("Vekk/UI/Fade", FadeEffect, {{"_Range", 0.0f}});

std::string NameOf(const Ref<Texture>& texture)
{
    return texture ? texture->name.substr(texture->name.rfind('/') + 1) : "";
}

} // namespace

void FadeImage::OnWake()
{
    serializedTextureName = NameOf(texture);
    SetMaterial(New<Material>(FadeShader));
    SetRange(range);
}

void FadeImage::SetRange(float value)
{
    range = value;
    // Before waking there is no material, so the value is just kept, and `OnWake` applies it.
    if (material)
        material->SetFloat("_Range", range);
    SetEnabled(range > 0);
}

float FadeUI::Range() const
{
    return GetComponent<CanvasGroup>()->Alpha();
}

void FadeUI::SetRange(float range)
{
    GetComponent<CanvasGroup>()->SetAlpha(range);
}

Handle<IFadeWorker> Fader::FadeWorker() const
{
    return fadeImage ? Handle<IFadeWorker>(fadeImage) : Handle<IFadeWorker>(fadeUi);
}

RoutineHandle Fader::StartFade(float target, float time, std::function<void()> action)
{
    return StartRoutine(Fade(target, time, std::move(action)));
}

Routine Fader::Fade(float target, float time, std::function<void()> action)
{
    // `time` is for a full sweep. With target 1, time 2 and range 0.25, the end is 1.5 seconds off
    // and the first step gives |1 - 0.75| = 0.25, so nothing jumps.
    const double end = Time::RealSinceStartup() + time * std::abs(target - FadeWorker()->Range());
    // A time of 0 skips the loop, and with it the division by `time`.
    while (time > 0 && Time::RealSinceStartup() <= end) {
        const auto remaining = static_cast<float>((end - Time::RealSinceStartup()) / time);
        FadeWorker()->SetRange(std::abs(target - remaining));
        co_await EndOfFrame();
    }
    FadeWorker()->SetRange(target);
    if (action)
        action();
}

void Fader::ChangeFadeImageColor(Color color)
{
    if (fadeImage)
        fadeImage->SetColor(color);
}

std::string Fader::CurrentMaskTextureName() const
{
    return fadeImage ? NameOf(fadeImage->GetTexture()) : "";
}

void Fader::ChangeFadeImageTexture(Ref<Texture> texture)
{
    if (fadeImage && texture)
        fadeImage->SetTexture(texture);
}

void Fader::LoadMaskTexture(std::string_view name)
{
    ChangeFadeImageTexture(Resources::Source().FindTexture(fmt::format("{}{}", FadeTextureFolder, name)));
}

REGISTER_COMPONENT(FadeImage);
REGISTER_COMPONENT(FadeUI);
REGISTER_COMPONENT(Fader);

} // namespace Orvel
