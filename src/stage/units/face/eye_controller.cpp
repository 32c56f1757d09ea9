/*
 * Slides the pupil and highlight textures of both eyes by writing UV offsets into a property block
 * per renderer. Look-at messages set the target, the strength and the highlight amount; the late
 * update then reads the pupil's present offset, moves it toward the target and derives the
 * highlight's offset from the pupil's. A separate limit narrows the highlight's vertical range,
 * with timers that ease the change. The blocks are made on first use, so the renderers must be
 * given before the eyes can move.
 */
#include "stage/units/face/eye_controller.h"

#include "base/numbers/numeric.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "stage/units/face/facial_parameters.h"

#include <cmath>

namespace Orvel {

REGISTER_COMPONENT(EyeController);

// Defined here, where `MaterialPropertyBlock` is a complete type, as deleting it through a unique
// pointer requires.
EyeController::EyeController() = default;
EyeController::~EyeController() = default;

void EyeController::Setup(Handle<FacialSetting> faceSetting, Handle<MeshRenderer> leftEye,
                          Handle<MeshRenderer> rightEye)
{
    setting = faceSetting;
    leftEyeRenderer = leftEye;
    rightEyeRenderer = rightEye;
}

float EyeController::EyeHighlightOffsetX() const
{
    return setting ? setting->EyeHighlightOffsetX() : FacialSetting::DefaultEyeHighlightOffsetX;
}

float EyeController::EyeHighlightOffsetTop() const
{
    return setting ? setting->EyeHighlightOffsetTop() : FacialSetting::DefaultEyeHighlightOffsetTop;
}

float EyeController::EyeHighlightOffsetBottom() const
{
    return setting ? setting->EyeHighlightOffsetBottom() : FacialSetting::DefaultEyeHighlightOffsetBottom;
}

float EyeController::LimitHighlightMaxY() const
{
    return setting ? setting->LimitHighlightMaxY() : 0.0f;
}

float EyeController::LimitHighlightMinY() const
{
    return setting ? setting->LimitHighlightMinY() : -0.2f;
}

MaterialPropertyBlock* EyeController::BlockOf(std::unique_ptr<MaterialPropertyBlock>& block,
                                              const Handle<MeshRenderer>& renderer)
{
    if (!renderer)
        return nullptr;
    // Made from the shared material's values and set on the renderer at once, so that the read
    // back in `ReadOffset` finds a scale and an offset there.
    if (!block) {
        block = std::make_unique<MaterialPropertyBlock>();
        const Ref<Material> material = renderer->SharedMaterial();
        // A material that says nothing draws each texture once, unmoved.
        const auto transformOf = [&](std::string_view property) {
            return material && material->HasProperty(property) ? material->GetVector(property) : glm::vec4(1, 1, 0, 0);
        };
        block->SetVector(EyePupilUvPropertyName, transformOf(EyePupilUvPropertyName));
        block->SetVector(EyeHighlightUvPropertyName, transformOf(EyeHighlightUvPropertyName));
        renderer->SetPropertyBlock(*block);
    }
    return block.get();
}

MaterialPropertyBlock* EyeController::LeftEyeMaterialProperty()
{
    return BlockOf(leftEyeMaterialProperty, leftEyeRenderer);
}

MaterialPropertyBlock* EyeController::RightEyeMaterialProperty()
{
    return BlockOf(rightEyeMaterialProperty, rightEyeRenderer);
}

Vector2 EyeController::ReadOffset(MaterialPropertyBlock* block, const Handle<MeshRenderer>& renderer,
                                  std::string_view property)
{
    if (!block || !renderer)
        return Vector2(0);
    // Fetched anew, so that values set on the renderer since the last write are kept when
    // `WriteOffset` sets the block again.
    renderer->GetPropertyBlock(*block);
    const glm::vec4 transform = block->GetVector(property);
    return {transform.z, transform.w};
}

void EyeController::WriteOffset(MaterialPropertyBlock* block, const Handle<MeshRenderer>& renderer,
                                std::string_view property, Vector2 offset)
{
    if (!block || !renderer)
        return;
    const glm::vec4 transform = block->GetVector(property);
    // x and y hold the scale, which stays; z and w hold the offset.
    block->SetVector(property, glm::vec4(transform.x, transform.y, offset.x, offset.y));
    renderer->SetPropertyBlock(*block);
}

EyeController::Eye EyeController::LeftEye()
{
    return {leftEyeRenderer, LeftEyeMaterialProperty(), leftLimitTime, leftUnlimitTime, limitHighlightLeft};
}

EyeController::Eye EyeController::RightEye()
{
    return {rightEyeRenderer, RightEyeMaterialProperty(), rightLimitTime, rightUnlimitTime, limitHighlightRight};
}

void EyeController::OnEnable()
{
    lookAtTargetProvider = {};
    highlightAmount = defaultHighlightAmount;
}

void EyeController::OnLookAtTarget(const LookAtTargetMessage& message)
{
    if (isDisable)
        return;
    lookAtTargetMessage = message;
    highlightAmount = message.EyeHighlightValue;
    target = lookAtTargetProvider.GetTarget(message.TargetType);
}

void EyeController::OnLookAtTargetPause(int32_t /*position*/)
{
    // The highlight amount stays as the last message set it, until the next message or enable.
    target = nullptr;
}

void EyeController::DisableEyeOffsetStrength(bool value)
{
    isDisable = value;
    // Clearing the target ends the turning by the next late update, as messages are ignored while
    // the block lasts.
    if (value)
        target = nullptr;
}

void EyeController::LimitHighlight(float smoothTime, bool isLimit)
{
    // The timers are left alone here: each branch of `SetHighlightOffset` zeroes the other's, so a
    // change of mode starts from 0.
    limitHighlightAnimationTime = smoothTime;
    isLimitHighlight = isLimit;
}

Vector2 EyeController::LookAtStep(Vector3 direction, float strength, Vector2 current)
{
    // The forward part never drops under 0, so a target behind and to one side counts as a quarter
    // turn that way.
    const float forward = std::max(direction.z, 0.0f);
    const float angleX = std::atan2(direction.x, forward);
    const float angleY = std::atan2(direction.y, forward);
    const float blend = Clamp01(strength);
    const Vector2 wanted(strength * OffsetStrengthMultiplier * Clamp(-angleX, -EyePupilOffsetX, EyePupilOffsetX),
                         strength * OffsetStrengthMultiplier * Clamp(angleY, -EyePupilOffsetY, EyePupilOffsetY));
    // Strength scales both the aim and the step. At 0.5, starting from 0, with K the offset aimed
    // at for strength 1, the aim is K/2: the first call gives K/4 and the second 3K/8. At 1 the
    // aim is reached at once; at 0 the pupil stays.
    return current + (wanted - current) * blend;
}

Vector2 EyeController::HighlightStep(Vector2 pupil) const
{
    const float top = isLimitHighlight ? LimitHighlightMaxY() : EyeHighlightOffsetTop();
    const float bottom = isLimitHighlight ? LimitHighlightMinY() : EyeHighlightOffsetBottom();
    // The vertical part takes its sign from the bounds, as the pupil's ratio is made absolute.
    // With the limit on, no setting and an amount of 1, a pupil halfway down gives 0.5 * -0.2 =
    // -0.1, and one looking up gives 0.
    return {pupil.x / EyePupilOffsetX * EyeHighlightOffsetX() * highlightAmount,
            highlightAmount * std::abs(pupil.y / EyePupilOffsetY) * (pupil.y > 0 ? top : bottom)};
}

float EyeController::Ease(float from, float to, float timer, float duration)
{
    // No duration slides at once, where dividing would give no number for a timer that has not moved.
    const float t = duration > 0 ? Clamp01(timer / duration) : 1.0f;
    // Smoothstep, slow at both ends: a quarter of the duration covers 0.15625 of the way.
    const float s = 3 * t * t - 2 * t * t * t;
    return to * s + from * (1 - s);
}

void EyeController::SetPupilOffset(Eye eye, Vector2 value)
{
    const Vector2 clamped(Clamp(value.x, -EyePupilOffsetX, EyePupilOffsetX),
                          Clamp(value.y, -EyePupilOffsetY, EyePupilOffsetY));
    WriteOffset(eye.block, eye.renderer, EyePupilUvPropertyName, clamped);
    SetHighlightOffset(eye, HighlightStep(clamped));
}

void EyeController::SetHighlightOffset(Eye eye, Vector2 value)
{
    const float x = Clamp(value.x, -EyeHighlightOffsetX(), EyeHighlightOffsetX());
    float y;
    if (isLimitHighlight) {
        // The limited value is remembered as the start of the slide back once the limit is lifted.
        // With limits of -0.2 and 0, a value of -0.3 halfway through the time gives -0.25.
        const float limited = Clamp(value.y, LimitHighlightMinY(), LimitHighlightMaxY());
        eye.limitHighlight = limited;
        eye.limitTime += Time::Delta();
        y = Ease(value.y, limited, eye.limitTime, limitHighlightAnimationTime);
        eye.unlimitTime = 0;
    } else {
        eye.unlimitTime += Time::Delta();
        y = Ease(eye.limitHighlight, Clamp(value.y, EyeHighlightOffsetBottom(), EyeHighlightOffsetTop()),
                 eye.unlimitTime, limitHighlightAnimationTime);
        eye.limitTime = 0;
    }
    WriteOffset(eye.block, eye.renderer, EyeHighlightUvPropertyName, Vector2(x, y));
}

void EyeController::OnLateUpdate()
{
    for (Eye eye : {LeftEye(), RightEye()}) {
        if (!eye.renderer)
            continue;
        const Vector2 pupil = ReadOffset(eye.block, eye.renderer, EyePupilUvPropertyName);
        if (target) {
            const Handle<Transform> eyeTransform = eye.renderer->GetTransform();
            // Measured from the middle of the renderer's bounds; the transform gives its rotation
            // alone.
            const Vector3 toTarget = target->Position() - eye.renderer->WorldBounds().center;
            // Models face their -Z, so the gaze runs along the eye's -Z: turned half round, it runs along +Z.
            const Vector3 local = eyeTransform->Rotation().Inverse() * toTarget;
            const Vector3 gaze(-local.x, local.y, -local.z);
            SetPupilOffset(eye, LookAtStep(gaze, lookAtTargetMessage.EyeOffsetStrength, pupil));
        } else {
            // Without a target the pupil stays where it was left, and the highlight alone is set.
            SetHighlightOffset(eye, HighlightStep(pupil));
        }
    }
}

} // namespace Orvel
