#pragma once

#include "engine/scene/component.h"
#include "stage/units/face/facial_parameters.h"

#include <memory>
#include <optional>

namespace Orvel {

class FacialSetting;
class MaterialPropertyBlock;
struct BlendColorMessage;
struct BlinkEyeMessage;
struct MouthCloseMessage;

/// Puts expressions, blinks, mouth shapes and a tint on the face's three meshes. Weights move linearly over the smooth
/// time of each operation, a step a frame; the per-frame work stops when nothing moves.
class FacialAction final : public Component {
public:
    /// One blend shape in motion.
    struct WeightLerpParameter {
        WeightLerpParameter() = default;
        explicit WeightLerpParameter(std::string name) : BlendShapeName(std::move(name)) {}
        WeightLerpParameter(float startWeight, float endWeight, float smoothTime)
        {
            Setup(startWeight, endWeight, smoothTime);
        }

        void Setup(float startWeight, float endWeight, float smoothTime);
        void UpdateTimer();

        std::string BlendShapeName;
        float StartWeight = 0;
        float EndWeight = 0;
        float Timer = 0;
        float SmoothTime = 0;
    };

    /// The motion of one mesh: a parameter for each of its shapes, at the shape's index.
    struct WeightLerpParameterCollection {
        void Setup(Handle<SkinnedMeshRenderer> mesh);
        /// Toward an expression's weights. A shape that the list lacks is an error, and the blend does not start.
        void CreateWeightLerpParameters(const std::vector<FacialParameters::BlendShapeParameter>& list,
                                        float smoothTime);
        /// Toward each shape's weight times `ratio`.
        void CreateWeightLerpParametersFromPrevParamter(float ratio, float smoothTime);

        Handle<SkinnedMeshRenderer> Mesh;
        std::vector<WeightLerpParameter> Parameters;
        bool IsUpdate = false;
    };

    FacialAction();
    ~FacialAction() override;

    void PlayFacial(const std::string& facialId, float smoothTime);
    void PlayLipSyncTrack(const std::string& facialId, float smoothTime);
    void PlayMouthClose(const MouthCloseMessage& message);
    /// The mouth of one frame of lip sync, from vowel weights of 0 to 1. Passed over while a mouth blend runs.
    void BlendFacial(float weightA, float weightI, float weightO, bool shoutA, bool shoutI, bool shoutO);
    void PlayBlink(const BlinkEyeMessage& message);
    void SetBlendColor(const BlendColorMessage& message);

    bool IsBlink() const;
    /// Nothing moves.
    bool IsExit() const;
    Orvel::MaterialPropertyBlock& MaterialPropertyBlock();

    const WeightLerpParameterCollection& EyebrowParameters() const { return eyebrowParameters; }
    const WeightLerpParameterCollection& UpperParameters() const { return upperParameters; }
    const WeightLerpParameterCollection& LowerParameters() const { return lowerParameters; }
    /// The expression last looked up, which an immediate mouth close restores.
    const FacialParameters::FaceParameter* CurrentFaceParameter() const { return faceParameter; }

    /// For a face that came without one.
    void SetSetting(Handle<FacialSetting> value) { setting = value; }

    void OnWake() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void SetBlendShapeWeight(const WeightLerpParameterCollection& collection,
                             const std::vector<FacialParameters::BlendShapeParameter>& list);
    bool HasUpperBlinkBlendShape(const WeightLerpParameterCollection& collection, size_t index) const;
    void BlinkCloseEye(const BlinkEyeMessage& message);
    void BlinkOpenEye(const BlinkEyeMessage& message);
    void StepCollection(WeightLerpParameterCollection& collection, float deltaTime);
    int32_t LowerShapeIndex(const std::string& name) const;

    OptionalHandle<FacialSetting> setting;
    FIELDS(setting)

    const FacialParameters::FaceParameter* faceParameter = nullptr;
    /// Keeps the expressions that `faceParameter` points into.
    Ref<FacialParameters> parametersInUse;
    WeightLerpParameterCollection eyebrowParameters;
    WeightLerpParameterCollection upperParameters;
    WeightLerpParameterCollection lowerParameters;
    /// By upper shape index: the blink's motion of that shape, while it moves.
    std::vector<std::optional<WeightLerpParameter>> blinkParameters;
    /// The weights that the eyes had when a blink first closed them.
    std::vector<std::optional<float>> beforeBlinkWeights;
    int32_t upperBlinkBlendShapeIndex = -1;
    std::vector<std::string> upperBlendShapeNames;
    std::vector<std::string> lowerBlendShapeNames;
    std::vector<std::string> eyebrowBlendShapeNames;
    /// By shape index of each mesh: whether the upper mesh has a shape of that name, which a blink then owns.
    std::vector<bool> eyebrowInUpper;
    std::vector<bool> lowerInUpper;
    /// The lower shapes of A, I, O and their shouted forms, or -1.
    std::array<int32_t, 6> vowelIndices{-1, -1, -1, -1, -1, -1};
    std::unique_ptr<Orvel::MaterialPropertyBlock> materialPropertyBlock;
};

} // namespace Orvel
