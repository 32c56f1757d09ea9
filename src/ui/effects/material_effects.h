#pragma once

#include "engine/ui/graphics/image.h"
#include "ui/effects/graphic_mask.h"

#include <glm/mat4x4.hpp>

namespace Orvel {

/// Fades graphics out toward two opposite edges of a rectangle, which gives a scrolling area soft ends.
class RectFadeMask : public GraphicMask {
public:
    NESTED_ENUM(Axis, Horizontal, Vertical);

    /// They take the fade with the next update. One with a material of its own keeps it, and is only told the values.
    void SetGraphics(std::vector<Handle<Graphic>> value) override;
    void UpdateView() override;

    void OnStart() override;
    void OnUpdate() override;

private:
    const RectTransform& MaskRect() const;
    Ref<Texture> MakeGradient() const;

    /// This object's, unless set.
    OptionalHandle<RectTransform> maskRectTransform;
    std::vector<Handle<Graphic>> graphics;
    /// The length of each fade.
    int32_t maskMargin = 10;
    bool isPlayOnStart = true;
    bool isAutoUpdate = true;
    Axis axis = Axis::Vertical;
    FIELDS(maskRectTransform, graphics, maskMargin, isPlayOnStart, isAutoUpdate, axis)

    bool isUpdate = false;
    Ref<Material> maskMaterial;
    Ref<Texture> maskTexture;
};

/// Blends graphics with the picture of a raw image laid over them, following its place and its colour.
class TextureBlendMask : public Component {
public:
    NESTED_ENUM(BlendMode, AlphaMask, Add, Mul, Overlay, Unmask);

    void SetOffsetValue(float value) { offsetValue = value; }

    void OnWake() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    /// These two go into the material that is made when none is set.
    BlendMode blendMode = BlendMode::AlphaMask;
    bool isCutOut = true;
    Ref<Material> material;
    OptionalHandle<RawImage> maskImage;
    float offsetValue = 0;
    std::vector<Handle<Graphic>> graphics;
    FIELDS(blendMode, isCutOut, material, maskImage, offsetValue, graphics)

    std::optional<Matrix4> currentMatrix;
    Color currentBlendMaskColor = Color::White();
    float currentOffsetValue = 0;
};

/// Blurs the picture of one graphic.
class UIBlur : public Component {
public:
    /// Sends the values to the material. Only a change of `sampleCount` does this by itself.
    void Refresh();

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    OptionalHandle<Graphic> graphic;
    Ref<Material> material;
    int32_t sampleCount = 8;
    /// The blur reaches over these parts of the picture, times `blurIntensity`.
    float horizontalIntensity = 0.5f;
    float verticalIntensity = 0.5f;
    float blurIntensity = 0.1f;
    /// 1 weighs all samples alike, and 0 favours the nearest.
    float equable = 1;
    FIELDS(graphic, material, sampleCount, horizontalIntensity, verticalIntensity, blurIntensity, equable)

private:
    int32_t updateSampleCount = 0;
};

} // namespace Orvel
