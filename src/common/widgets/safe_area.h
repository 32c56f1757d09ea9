#pragma once

#include "engine/scene/transform.h"

#include <map>

namespace Orvel {

/// Beside a `UISafeAreaInsets`, lets the game use a part of the unsafe margin at the top and the bottom.
class SafeAreaExtensions : public Component {
public:
    static constexpr float CommonDecreaseRateHeight = 0.7f;

    float RateHeight() const { return isCommonRate ? CommonDecreaseRateHeight : decreaseRateHeight; }

private:
    bool isCommonRate = true;
    float decreaseRateHeight = CommonDecreaseRateHeight;
    FIELDS(isCommonRate, decreaseRateHeight)
};

/// Fits its rectangle into the part of the display that no notch covers, and can shrink its children to match.
class UISafeAreaInsets : public Component {
public:
    /// Does nothing while the safe area is as it was, unless forced.
    void UpdateSafeArea(bool isForce);
    /// In screen pixels.
    Rect GetSafeArea() const;

    void OnStart() override { UpdateSafeArea(false); }

private:
    /// A child as it was before it was shrunk.
    struct AdjustmentInfo {
        Vector3 scale;
        Vector3 position;
        Vector2 offsetMin;
        Vector2 offsetMax;
    };

    void FixAnchor(const Rect& area);
    void AdjustScale(const Rect& area);
    void Shrink(RectTransform& child, float factor, Axis by);
    void RestoreScale();

    bool fixedWidth = true;
    bool fixedHeight = true;
    bool adjustedWidthScale = false;
    bool adjustedMinScale = false;
    bool adjustedHeightScale = false;
    FIELDS(fixedWidth, fixedHeight, adjustedWidthScale, adjustedMinScale, adjustedHeightScale)

    Rect lastSafeArea;
    /// By instance id.
    std::map<int32_t, AdjustmentInfo> beforeAdjustmentInfo;
};

} // namespace Orvel
