/*
 * Drives three effects through the materials of graphics: a soft-edged fade, a picture blended
 * over them, and a blur. The two masks share one material among the graphics that have none, then
 * send their values to every material found on the list, so a custom one receives them as well.
 * The fade recomputes when flagged, the blend mask compares its values each late update, and the
 * blur watches its sample count.
 */
#include "ui/effects/material_effects.h"

#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "ui/effects/effect_shaders.h"

namespace Orvel {
namespace {

// Can be called again with the same list, since a graphic that took the material earlier is passed
// over.
void GiveUnlessCustom(const std::vector<Handle<Graphic>>& graphics, const Ref<Material>& material)
{
    for (const Handle<Graphic>& graphic : graphics) {
        if (graphic && !graphic->GetMaterial())
            graphic->SetMaterial(material);
    }
}

std::vector<Ref<Material>> MaterialsOf(const std::vector<Handle<Graphic>>& graphics)
{
    std::vector<Ref<Material>> materials;
    for (const Handle<Graphic>& graphic : graphics) {
        // Drops only neighbouring repeats: materials A, A, B, A give A, B, A. The callers just set
        // the same values on A twice.
        if (graphic && graphic->GetMaterial() && (materials.empty() || materials.back() != graphic->GetMaterial()))
            materials.push_back(graphic->GetMaterial());
    }
    return materials;
}

} // namespace

REGISTER_COMPONENT(RectFadeMask);
REGISTER_COMPONENT(TextureBlendMask);
REGISTER_COMPONENT(UIBlur);

void RectFadeMask::SetGraphics(std::vector<Handle<Graphic>> value)
{
    graphics = std::move(value);
}

void RectFadeMask::UpdateView()
{
    // The gradient and the material are made once, at the first update, and reused after that.
    if (!maskMaterial) {
        maskTexture = MakeGradient();
        maskMaterial = New<Material>(Shaders::SeparationAlphaMask);
    }
    GiveUnlessCustom(graphics, maskMaterial);
    const Matrix4 matrix = WorldToUnitSquare(MaskRect());
    for (const Ref<Material>& material : MaterialsOf(graphics)) {
        material->SetTexture("_AlphaMaskTex", maskTexture);
        material->SetMatrix("_WorldToMaskMatrix", matrix);
    }
    isUpdate = false;
}

void RectFadeMask::OnStart()
{
    // The watch only raises a flag, so several changes before an update cost one pass.
    if (isAutoUpdate)
        Streams::Watch([this] { return WorldToUnitSquare(MaskRect()); }).Subscribe(this, [this] { isUpdate = true; });
    // Or-ed in, so that a request already raised is not lost when playing on start is off.
    isUpdate |= isPlayOnStart;
}

void RectFadeMask::OnUpdate()
{
    if (isUpdate)
        UpdateView();
}

const RectTransform& RectFadeMask::MaskRect() const
{
    return maskRectTransform ? *maskRectTransform : *GetRectTransform();
}

Ref<Texture> RectFadeMask::MakeGradient() const
{
    const bool isVertical = axis == Axis::Vertical;
    const Vector2 size = MaskRect().Size();
    // At least one texel, even for an area of no size.
    const int32_t length = Clamp(TruncateToInt(isVertical ? size.y : size.x), 1, Picture::MaxSide);
    const auto gradient = isVertical ? New<AlphaTexture>(1, length) : New<AlphaTexture>(length, 1);
    for (int32_t i = 0; i < length; ++i) {
        const int32_t fromEnd = std::min(i, length - 1 - i);
        // With a margin of 10, the third texel from either end has 2 / 10 = 0.2, stored as 51. A
        // margin of 0 never reaches the division and leaves the whole strip opaque.
        const float alpha = fromEnd < maskMargin ? static_cast<float>(fromEnd) / static_cast<float>(maskMargin) : 1;
        (isVertical ? gradient->EditRow(i)[0] : gradient->EditRow(0)[i]) =
            static_cast<uint8_t>(RoundToInt(alpha * 255));
    }
    return gradient;
}

void TextureBlendMask::OnWake()
{
    // A material set in the fields is used as it stands, so the blend mode and the cut-out do not
    // affect it.
    if (!material) {
        material = New<Material>(Shaders::TextureBlendMask);
        material->SetKeyword("BLENDMODE_" + ToUpper(ToString(blendMode)), true);
        material->SetKeyword("CUT_OUT", isCutOut);
    }
    GiveUnlessCustom(graphics, material);
}

void TextureBlendMask::OnStart()
{
    if (!maskImage)
        return;
    material->SetTexture("_BlendMaskTex", maskImage->MainTexture());
    // Places the mask at once. `currentMatrix` is still empty and differs from any matrix, so this
    // first call is sure to send one.
    OnLateUpdate();
}

void TextureBlendMask::OnLateUpdate()
{
    if (!maskImage)
        return;
    const Matrix4 matrix = WorldToUnitSquare(*maskImage->GetRectTransform());
    // Stores the new matrix and compares the old one, so an unmoved mask sets nothing.
    if (std::exchange(currentMatrix, matrix) != matrix) {
        for (const Ref<Material>& target : MaterialsOf(graphics))
            target->SetMatrix("_WorldToBlendMaskTexMatrix", matrix);
    }
    // The remembered colour and offset start at the shader's defaults, so they are first sent when
    // they differ from those.
    if (std::exchange(currentBlendMaskColor, maskImage->GetColor()) != maskImage->GetColor()) {
        for (const Ref<Material>& target : MaterialsOf(graphics))
            target->SetColor("_BlendMaskColor", currentBlendMaskColor);
    }
    if (std::exchange(currentOffsetValue, offsetValue) != offsetValue) {
        for (const Ref<Material>& target : MaterialsOf(graphics))
            target->SetFloat("_OffsetValue", offsetValue);
    }
}

void UIBlur::Refresh()
{
    if (!graphic || !graphic->GetMaterial())
        return;
    Material& target = *graphic->GetMaterial();
    target.SetFloat("_SampleCount", static_cast<float>(sampleCount));
    target.SetFloat("_HorizontalIntensity", horizontalIntensity);
    target.SetFloat("_VerticalIntensity", verticalIntensity);
    target.SetFloat("_BlurIntensity", blurIntensity);
    target.SetFloat("_Equable", equable);
}

void UIBlur::OnWake()
{
    if (!graphic)
        return;
    if (!material)
        material = New<Material>(Shaders::Blur);
    // Unlike the masks, this replaces a material that the graphic already had.
    graphic->SetMaterial(material);
    Refresh();
}

void UIBlur::OnUpdate()
{
    // The remembered count starts at 0, so the first update refreshes once for any other count.
    if (std::exchange(updateSampleCount, sampleCount) != sampleCount)
        Refresh();
}

void UIBlur::OnDestroy()
{
    if (graphic)
        graphic->SetMaterial({});
}

} // namespace Orvel
