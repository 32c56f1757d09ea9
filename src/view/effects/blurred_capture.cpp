#include "view/effects/blurred_capture.h"

#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/canvas.h"
#include "view/layer.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel {
namespace {

/// The longer side of the picture that is kept. Blurred as far as a backdrop is, a finer one looks the same: on a
/// screen of 1280 a texel of it is 4 pixels, where the blur spreads some 8 either way. Over a stage, the world is drawn
/// for it through every target of the stage's effects, each at its size.
constexpr int CaptureLength = 320;
/// The length, on the picture's longer side, that a step of the blur is measured against: how far a factor reaches is
/// a share of the screen, whatever the size of the picture.
constexpr float BlurReachLength = 480;

constexpr const char* BlurPass = R"(
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Step;
in vec2 uv;
out vec4 color;
void main()
{
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (float i = -4.0; i <= 4.0; i += 1.0) {
        float weight = exp(-i * i / 8.0);
        sum += weight * texture(_MainTex, uv + i * _Step.xy);
        total += weight;
    }
    color = sum / total;
})";

std::vector<LeftOutOfCaptures*>& LeftOut()
{
    static std::vector<LeftOutOfCaptures*> parts;
    return parts;
}

/// Draws with what is left out of captures out of sight.
void WithoutLeftOut(const std::function<void()>& draw)
{
    std::vector<std::pair<Handle<CanvasGroup>, float>> hidden;
    for (LeftOutOfCaptures* part : LeftOut())
        if (const Handle<CanvasGroup> group = part->GetComponent<CanvasGroup>()) {
            hidden.emplace_back(group, group->Alpha());
            group->SetAlpha(0);
        }
    draw();
    for (const auto& [group, alpha] : hidden)
        group->SetAlpha(alpha);
}

const Shader& BlurPassShader()
{
    static const Shader shader("Vekk/BlurPass", Renderer::BlitVertexSource, BlurPass, {{"_Step", Vector4(0)}});
    return shader;
}

} // namespace

void BlurredCapture::Capture()
{
    SetEnabled(false);
    Arrangement::Settle();

    const glm::ivec2 size(Screen::Size() * (CaptureLength / std::max(Screen::Size().x, Screen::Size().y)));
    const auto picture = New<RenderTexture>(size.x, size.y, false);
    const RenderTexture halfway(size.x, size.y, false);
    // The busy mark is the wait for what comes next, not the screen that it covers: the picture would keep it after
    // the wait had ended.
    WithoutLeftOut([&] {
        if (const auto overlay = ComponentLocator::GetOrNull<CommonOverlayObjects>())
            overlay->WithoutIndicator([&] { Renderer::CaptureScreen(*picture); });
        else
            Renderer::CaptureScreen(*picture);
    });

    Material blur(BlurPassShader());
    const Vector2 step = factor / 2 / (picture->Size() * (BlurReachLength / CaptureLength));
    blur.SetVector("_Step", {step.x, 0, 0, 0});
    Renderer::Blit(*picture, halfway, &blur);
    blur.SetVector("_Step", {0, step.y, 0, 0});
    Renderer::Blit(halfway, *picture, &blur);

    // Read back, a capture of an opaque screen is known to be opaque, and then covers whatever lies behind it: the
    // screens below a dialog are not drawn again in each frame only to be hidden. It is small, and read once.
    Picture pixels = picture->ReadPixels();
    if (pixels.IsOpaque())
        SetTexture(New<Texture>(std::move(pixels), TextureOptions{.hasMipmaps = false}));
    else
        SetTexture(picture);
    SetEnabled(true);
    onCaptured.Invoke();
}

void LeaveOutOfCaptures(const std::vector<Handle<Layer>>& layers)
{
    for (const Handle<Layer>& layer : layers) {
        if (!layer)
            continue;
        layer->GetOrAddComponent<CanvasGroup>();
        layer->GetOrAddComponent<LeftOutOfCaptures>();
    }
}

void LeaveOutOfCapturesButTheStill(const std::vector<Handle<Layer>>& layers)
{
    const auto holdsStill = [](const Handle<Transform>& part) {
        return static_cast<bool>(part->GetComponentInChildren<BlurredCapture>(Inactive::Include));
    };
    const bool hasStill = std::ranges::any_of(layers, [&](const Handle<Layer>& layer) {
        return layer && std::ranges::any_of(layer->GetTransform()->Children(), holdsStill);
    });
    if (!hasStill)
        return;
    for (const Handle<Layer>& layer : layers) {
        if (!layer)
            continue;
        for (const Handle<Transform>& part : layer->GetTransform()->Children()) {
            if (holdsStill(part))
                continue;
            part->GetOrAddComponent<CanvasGroup>();
            part->GetOrAddComponent<LeftOutOfCaptures>();
        }
    }
}

void LeftOutOfCaptures::OnEnable()
{
    LeftOut().push_back(this);
}

void LeftOutOfCaptures::OnDisable()
{
    std::erase(LeftOut(), this);
}

REGISTER_COMPONENT(BlurredCapture);
REGISTER_COMPONENT(LeftOutOfCaptures);

} // namespace Orvel
