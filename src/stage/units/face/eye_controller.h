#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/body/look_at_target.h"

#include <memory>

namespace Orvel {

class FacialSetting;
class MaterialPropertyBlock;
class MeshRenderer;

/// Turns the pupils of the face toward a look-at target, and moves the highlight with them, by writing the offsets of
/// the eye materials' texture transforms. A facial action can hold the highlight in a narrower band.
class EyeController final : public Component {
public:
    static constexpr float EyePupilOffsetX = 0.125f;
    static constexpr float EyePupilOffsetY = 0.1f;
    static constexpr std::string_view EyePupilUvPropertyName = "_PupilTex_ST";
    static constexpr std::string_view EyeHighlightUvPropertyName = "_HilightTex_ST";
    static constexpr float OffsetStrengthMultiplier = 0.5f;

    EyeController();
    ~EyeController() override;

    void OnLookAtTarget(const LookAtTargetMessage& message);
    void OnLookAtTargetPause(int32_t position);
    void LimitHighlight(float smoothTime, bool isLimit);
    void DisableEyeOffsetStrength(bool isDisable);

    Handle<MeshRenderer> LeftEyeRenderer() const { return leftEyeRenderer; }
    Handle<MeshRenderer> RightEyeRenderer() const { return rightEyeRenderer; }
    Vector2 LeftEyePupilOffset()
    {
        return ReadOffset(LeftEyeMaterialProperty(), leftEyeRenderer, EyePupilUvPropertyName);
    }
    Vector2 RightEyePupilOffset()
    {
        return ReadOffset(RightEyeMaterialProperty(), rightEyeRenderer, EyePupilUvPropertyName);
    }
    Vector2 LeftEyeHighlightOffset()
    {
        return ReadOffset(LeftEyeMaterialProperty(), leftEyeRenderer, EyeHighlightUvPropertyName);
    }
    Vector2 RightEyeHighlightOffset()
    {
        return ReadOffset(RightEyeMaterialProperty(), rightEyeRenderer, EyeHighlightUvPropertyName);
    }
    MaterialPropertyBlock* LeftEyeMaterialProperty();
    MaterialPropertyBlock* RightEyeMaterialProperty();

    float EyeHighlightOffsetX() const;
    float EyeHighlightOffsetTop() const;
    float EyeHighlightOffsetBottom() const;
    float LimitHighlightMaxY() const;
    float LimitHighlightMinY() const;
    float HighlightAmount() const { return highlightAmount; }
    bool IsTracking() const { return static_cast<bool>(target); }

    /// The pupil offset a frame brings toward a target that lies along `direction` in the eye's own axes.
    static Vector2 LookAtStep(Vector3 direction, float strength, Vector2 current);
    /// Where the highlight wants to be for a pupil offset.
    Vector2 HighlightStep(Vector2 pupil) const;
    /// From `from` to `to` along a smooth curve over `duration` seconds, the timer having advanced by this frame.
    static float Ease(float from, float to, float timer, float duration);

    /// For a face model that came without a controller of its own.
    void Setup(Handle<FacialSetting> faceSetting, Handle<MeshRenderer> leftEye, Handle<MeshRenderer> rightEye);

    void OnEnable() override;
    void OnLateUpdate() override;

private:
    struct Eye {
        Handle<MeshRenderer> renderer;
        MaterialPropertyBlock* block;
        float& limitTime;
        float& unlimitTime;
        float& limitHighlight;
    };

    Eye LeftEye();
    Eye RightEye();
    MaterialPropertyBlock* BlockOf(std::unique_ptr<MaterialPropertyBlock>& block, const Handle<MeshRenderer>& renderer);
    static Vector2 ReadOffset(MaterialPropertyBlock* block, const Handle<MeshRenderer>& renderer,
                              std::string_view property);
    static void WriteOffset(MaterialPropertyBlock* block, const Handle<MeshRenderer>& renderer,
                            std::string_view property, Vector2 offset);
    void SetPupilOffset(Eye eye, Vector2 value);
    void SetHighlightOffset(Eye eye, Vector2 value);

    OptionalHandle<FacialSetting> setting;
    OptionalHandle<MeshRenderer> leftEyeRenderer;
    OptionalHandle<MeshRenderer> rightEyeRenderer;
    float defaultHighlightAmount = 0.5f;
    FIELDS(setting, leftEyeRenderer, rightEyeRenderer, defaultHighlightAmount)

    float highlightAmount = 0.5f;
    std::unique_ptr<MaterialPropertyBlock> leftEyeMaterialProperty;
    std::unique_ptr<MaterialPropertyBlock> rightEyeMaterialProperty;
    LookAtTargetMessage lookAtTargetMessage;
    LookAtTargetProvider lookAtTargetProvider;
    Handle<Transform> target;
    bool isLimitHighlight = false;
    bool isDisable = false;
    float limitHighlightAnimationTime = 0;
    float leftLimitTime = 0;
    float leftUnlimitTime = 0;
    float rightLimitTime = 0;
    float rightUnlimitTime = 0;
    float limitHighlightLeft = 0;
    float limitHighlightRight = 0;
};

} // namespace Orvel
