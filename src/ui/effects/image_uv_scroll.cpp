#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas_shader.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {
namespace {

constexpr const char* OffsetProperty = "_MainTexOffset";

constexpr const char* ScrollEffect = R"(
uniform vec4 _MainTexOffset;

vec4 Effect()
{
    return Shade(Sample(fract(uv + _MainTexOffset.xy)));
})";

const Shader ScrollShader = MakeCanvasShader("UI/Scroll", ScrollEffect, {{OffsetProperty, Vector4(0)}});

/// Rolls a picture through its graphic, round and round. The picture must have a texture to itself.
class ImageUVScroll final : public Component {
public:
    void OnWake() override
    {
        const Ref<Material> source = image->GetMaterial();
        const auto copyMaterial = source ? New<Material>(*source) : New<Material>(ScrollShader);
        image->SetMaterial(copyMaterial);
        const auto roll = [this, copyMaterial](float share) {
            copyMaterial->SetVector(OffsetProperty, Vector4(scrollU, scrollV, 0, 0) * share);
        };
        Tweens::Value(this, 0, 1, duration, roll).SetEase(ease).SetLoops(setLoop);
    }

private:
    Handle<Graphic> image;
    /// How far it rolls in one loop, in pictures.
    float scrollU = 0;
    float scrollV = -0.5f;
    float duration = 15;
    int32_t setLoop = Tween::Endless;
    Ease ease = Ease::Linear;
    FIELDS(image, scrollU, scrollV, duration, setLoop, ease)
};

} // namespace

REGISTER_COMPONENT(ImageUVScroll);

} // namespace Orvel
