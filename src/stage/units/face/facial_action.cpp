/*
 * Drives the blend shape weights of the eyebrow, upper and lower meshes and tints the last two. A
 * timed request fills a collection with a start and an end weight per shape, and OnUpdate moves
 * them a step a frame until the time is up; a request without time writes to the mesh directly. A
 * blink runs in slots of its own, by upper shape index, and holds the collections off the shapes
 * it owns while a slot is filled. OnWake has to come before OnEnable, which turns the shape names
 * gathered there into indices.
 */
#include "stage/units/face/facial_action.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "stage/units/face/facial_messages.h"

#include <algorithm>

namespace Orvel {
namespace {

constexpr std::string_view MaskChannelProperty = "_MaskChannel";
constexpr std::string_view BlendColorProperty = "_BlendColor";
// Full weight on the 0 to 100 scale of the meshes, given to the blink shape alone while the eyes
// are shut.
constexpr float ClosedWeight = 100;

std::vector<std::string> GetBlendShapeNames(const Handle<SkinnedMeshRenderer>& mesh)
{
    std::vector<std::string> names;
    // The mesh is tested in the loop condition, so a face without this mesh gives an empty list. A
    // name's place in the list is its shape index, which the index lookups below depend on.
    for (int index = 0; mesh && index < mesh->BlendShapeCount(); ++index)
        names.push_back(mesh->BlendShapeName(index));
    return names;
}

int32_t ShapeCount(const Handle<SkinnedMeshRenderer>& mesh)
{
    return mesh ? mesh->BlendShapeCount() : 0;
}

int32_t IndexOf(const std::vector<std::string>& names, std::string_view name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

const FacialParameters::BlendShapeParameter* FindEntry(const std::vector<FacialParameters::BlendShapeParameter>& list,
                                                       std::string_view name)
{
    // The names have to match exactly, and the first of several equal names wins. The pointer
    // leads into the caller's list and is good only while that list stays unchanged.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.BlendShapeName() == name; });
    return found == list.end() ? nullptr : &*found;
}

void LogMissingParameter(std::string_view shapeName)
{
    LogError("{0} has no parameters set.\n                        Set the parameters of {0}.", shapeName);
}

/// A smooth time of zero or less finishes at once, where dividing by it would give no number at all for a timer of 0.
float Progress(const FacialAction::WeightLerpParameter& parameter)
{
    return parameter.SmoothTime > 0 ? Clamp01(parameter.Timer / parameter.SmoothTime) : 1.0f;
}

/// Answers whether the shape has reached its end weight.
bool UpdateParameter(SkinnedMeshRenderer& mesh, int32_t index, const FacialAction::WeightLerpParameter& parameter)
{
    // With a start of 20, an end of 80, a smooth time of 0.2 and a timer of 0.05, t is 0.25 and
    // the weight is 35. Each step is worked out from the start weight, not from the last rounded
    // one, so rounding errors do not add up.
    const float t = Progress(parameter);
    const float weight = parameter.StartWeight + (parameter.EndWeight - parameter.StartWeight) * t;
    mesh.SetBlendShapeWeight(index, Round(weight, 2));
    // A shape whose start equals its end is at its goal from the first frame. Asking for t >= 1 as
    // well keeps it in motion until the smooth time has passed.
    return Approximately(weight, parameter.EndWeight) && t >= 1;
}

// The same name can sit at a different index on each mesh, so the match is made by name once and
// kept as a flag per index, sparing a string search for each shape in each frame.
std::vector<bool> SharedNames(const std::vector<std::string>& names, const std::vector<std::string>& upperNames)
{
    std::vector<bool> shared;
    for (const std::string& name : names)
        shared.push_back(IndexOf(upperNames, name) >= 0);
    return shared;
}

} // namespace

REGISTER_COMPONENT(FacialAction);

void FacialAction::WeightLerpParameter::Setup(float startWeight, float endWeight, float smoothTime)
{
    StartWeight = startWeight;
    EndWeight = endWeight;
    SmoothTime = smoothTime;
    Timer = 0;
}

void FacialAction::WeightLerpParameter::UpdateTimer()
{
    Timer += Time::Delta();
}

void FacialAction::WeightLerpParameterCollection::Setup(Handle<SkinnedMeshRenderer> mesh)
{
    Mesh = mesh;
    Parameters.clear();
    // One parameter is made per shape in mesh order, so an index into Parameters is also the index
    // handed to the mesh.
    for (std::string& name : GetBlendShapeNames(mesh))
        Parameters.emplace_back(std::move(name));
    IsUpdate = false;
}

void FacialAction::WeightLerpParameterCollection::CreateWeightLerpParameters(
    const std::vector<FacialParameters::BlendShapeParameter>& list, float smoothTime)
{
    if (!Mesh)
        return;
    for (size_t index = 0; index < Parameters.size(); ++index) {
        WeightLerpParameter& parameter = Parameters[index];
        const auto* entry = FindEntry(list, parameter.BlendShapeName);
        // IsUpdate is set only after the loop, so a call that stops here does not turn the blend
        // on. Parameters before the missing one have their new start and end by then.
        if (!entry)
            return LogMissingParameter(parameter.BlendShapeName);
        // Starting from the weight the mesh has now lets a new blend take over from an unfinished
        // one without a jump.
        parameter.Setup(Mesh->GetBlendShapeWeight(static_cast<int>(index)), entry->Weight(), smoothTime);
    }
    IsUpdate = true;
}

void FacialAction::WeightLerpParameterCollection::CreateWeightLerpParametersFromPrevParamter(float ratio,
                                                                                             float smoothTime)
{
    if (!Mesh)
        return;
    for (size_t index = 0; index < Parameters.size(); ++index) {
        const float current = Mesh->GetBlendShapeWeight(static_cast<int>(index));
        // A weight of 60 with a ratio of 0.5 moves from 60 to 30. A ratio of 1 moves nothing, yet
        // the collection still counts as updating for the whole smooth time, and that makes
        // BlendFacial pass over its frames.
        Parameters[index].Setup(current, current * ratio, smoothTime);
    }
    IsUpdate = true;
}

FacialAction::FacialAction() = default;
FacialAction::~FacialAction() = default;

void FacialAction::OnWake()
{
    // A setting given through SetSetting or the fields goes first. The meshes are read from it
    // once, here, so it has to be in place before this runs.
    if (!setting)
        setting = GetComponent<FacialSetting>();
    if (!setting)
        return;
    upperBlendShapeNames = GetBlendShapeNames(setting->Upper());
    lowerBlendShapeNames = GetBlendShapeNames(setting->Lower());
    eyebrowBlendShapeNames = GetBlendShapeNames(setting->Eyebrow());
    eyebrowInUpper = SharedNames(eyebrowBlendShapeNames, upperBlendShapeNames);
    lowerInUpper = SharedNames(lowerBlendShapeNames, upperBlendShapeNames);
    upperParameters.Setup(setting->Upper());
    lowerParameters.Setup(setting->Lower());
    eyebrowParameters.Setup(setting->Eyebrow());
}

void FacialAction::OnEnable()
{
    if (!setting || !setting->FacialParameter())
        return LogError("NotFound FacialSettings.");
    const FacialParameters& parameters = *setting->FacialParameter();
    upperBlinkBlendShapeIndex = IndexOf(upperBlendShapeNames, parameters.UpperBlinkBlendShapeName());
    // One slot per upper shape. Assigning anew also drops a blink that was still running when the
    // component was last enabled.
    blinkParameters.assign(upperBlendShapeNames.size(), std::nullopt);
    beforeBlinkWeights.assign(upperBlendShapeNames.size(), std::nullopt);
    // The order matters: BlendFacial takes the plain shape at 0 to 2 and its shouted form three
    // places further on.
    vowelIndices = {
        LowerShapeIndex(parameters.LowerBlendShapeA()),      LowerShapeIndex(parameters.LowerBlendShapeI()),
        LowerShapeIndex(parameters.LowerBlendShapeO()),      LowerShapeIndex(parameters.LowerBlendShapeShoutA()),
        LowerShapeIndex(parameters.LowerBlendShapeShoutI()), LowerShapeIndex(parameters.LowerBlendShapeShoutO())};
}

int32_t FacialAction::LowerShapeIndex(const std::string& name) const
{
    // A vowel without a name gets -1, which BlendFacial reads as having no shape.
    return name.empty() ? -1 : IndexOf(lowerBlendShapeNames, name);
}

bool FacialAction::IsBlink() const
{
    return std::any_of(blinkParameters.begin(), blinkParameters.end(),
                       [](const auto& slot) { return slot.has_value(); });
}

bool FacialAction::IsExit() const
{
    return !eyebrowParameters.IsUpdate && !upperParameters.IsUpdate && !lowerParameters.IsUpdate && !IsBlink();
}

bool FacialAction::HasUpperBlinkBlendShape(const WeightLerpParameterCollection& collection, size_t index) const
{
    // The collection is recognised by its address, so callers have to pass the member itself; a
    // copy of the upper collection would be judged by the eyebrow flags. On the upper mesh a blink
    // owns every shape, not just the one that closes the eye.
    if (&collection == &upperParameters)
        return IsBlink();
    const std::vector<bool>& shared = &collection == &lowerParameters ? lowerInUpper : eyebrowInUpper;
    return index < shared.size() && shared[index] && IsBlink();
}

void FacialAction::OnUpdate()
{
    if (IsExit())
        return;
    const float deltaTime = Time::Delta();
    // The collections go before the blink slots. A slot that finishes below is still filled while
    // they are stepped, so they write to the blink's shapes again from the next frame at the
    // earliest.
    StepCollection(eyebrowParameters, deltaTime);
    StepCollection(upperParameters, deltaTime);
    StepCollection(lowerParameters, deltaTime);

    const Handle<SkinnedMeshRenderer> upper = upperParameters.Mesh;
    for (size_t index = 0; index < blinkParameters.size(); ++index) {
        auto& slot = blinkParameters[index];
        if (!slot)
            continue;
        slot->Timer += deltaTime;
        // A slot is emptied when its shape arrives or when the mesh is gone. Without the second
        // case, IsBlink would stay true and the update would never come to rest.
        if (!upper || UpdateParameter(*upper, static_cast<int32_t>(index), *slot))
            slot.reset();
    }
}

void FacialAction::StepCollection(WeightLerpParameterCollection& collection, float deltaTime)
{
    if (!collection.IsUpdate)
        return;
    if (!collection.Mesh) {
        collection.IsUpdate = false;
        return;
    }
    bool isDone = true;
    for (size_t index = 0; index < collection.Parameters.size(); ++index) {
        WeightLerpParameter& parameter = collection.Parameters[index];
        // The timer advances even for a shape that a blink holds, so once released the shape is
        // where the blend would have brought it by then.
        parameter.Timer += deltaTime;
        // A skipped shape does not count as unfinished. An upper blend stepped during a blink
        // therefore ends in that frame, but its end weights remain, and BlinkOpenEye moves toward
        // them.
        if (HasUpperBlinkBlendShape(collection, index))
            continue;
        // UpdateParameter stands first so that it runs for each shape. With isDone in front, the
        // first unfinished shape would keep the later ones from being written.
        isDone = UpdateParameter(*collection.Mesh, static_cast<int32_t>(index), parameter) && isDone;
    }
    if (isDone)
        collection.IsUpdate = false;
}

void FacialAction::SetBlendShapeWeight(const WeightLerpParameterCollection& collection,
                                       const std::vector<FacialParameters::BlendShapeParameter>& list)
{
    if (!collection.Mesh)
        return;
    // Writes the weights at once and leaves the start, end and timer of the parameters as they
    // are. Shapes held by a blink are passed over.
    for (size_t index = 0; index < collection.Parameters.size(); ++index) {
        if (HasUpperBlinkBlendShape(collection, index))
            continue;
        const std::string& name = collection.Parameters[index].BlendShapeName;
        const auto* entry = FindEntry(list, name);
        if (!entry)
            return LogMissingParameter(name);
        collection.Mesh->SetBlendShapeWeight(static_cast<int>(index), Round(entry->Weight(), 2));
    }
}

void FacialAction::PlayFacial(const std::string& facialId, float smoothTime)
{
    // Both members are replaced before the check, so an unknown id leaves no current expression
    // behind, and the pointer never outlives the asset it leads into.
    faceParameter = setting ? setting->GetFaceParameter(facialId) : nullptr;
    parametersInUse = setting ? setting->FacialParameter() : nullptr;
    if (!faceParameter)
        return LogWarning("{} has no facialId: {}.", ObjectName(), facialId);

    // Without a smooth time the brows and eyes are set at once, and the lower mesh is not touched.
    if (smoothTime <= 0) {
        SetBlendShapeWeight(eyebrowParameters, faceParameter->EyebrowBlendShapeParameters());
        SetBlendShapeWeight(upperParameters, faceParameter->UpperBlendShapeParameters());
        return;
    }
    // A mouth that is moving already, as in lip sync, keeps its own motion.
    const bool isMouthMoving = lowerParameters.IsUpdate;
    eyebrowParameters.CreateWeightLerpParameters(faceParameter->EyebrowBlendShapeParameters(), smoothTime);
    upperParameters.CreateWeightLerpParameters(faceParameter->UpperBlendShapeParameters(), smoothTime);
    // IsUpdate alone decides, whether the motion came from PlayLipSyncTrack, PlayMouthClose or an
    // earlier expression.
    if (!isMouthMoving)
        lowerParameters.CreateWeightLerpParameters(faceParameter->LowerBlendShapeParameters(), smoothTime);
}

void FacialAction::PlayLipSyncTrack(const std::string& facialId, float smoothTime)
{
    if (!setting)
        return LogError("NotFound FacialSettings.");
    faceParameter = setting->GetFaceParameter(facialId);
    parametersInUse = setting->FacialParameter();
    // Without a smooth time the mouth does not move; the call only records the expression, which a
    // later immediate mouth close goes back to.
    if (smoothTime <= 0)
        return;
    if (!faceParameter)
        return LogError("NotFound FaceParameter.");
    lowerParameters.CreateWeightLerpParameters(faceParameter->LowerBlendShapeParameters(), smoothTime);
}

void FacialAction::PlayMouthClose(const MouthCloseMessage& message)
{
    if (message.SmoothTime > 0)
        return lowerParameters.CreateWeightLerpParametersFromPrevParamter(message.RatioFromPrevParameter,
                                                                          message.SmoothTime);
    if (faceParameter)
        SetBlendShapeWeight(lowerParameters, faceParameter->LowerBlendShapeParameters());
    else
        LogWarning("PlayMouseClose faceParameter is null.");
    // Ends a mouth blend still under way, which would overwrite the restored weights on the next
    // update, and lets BlendFacial write again.
    lowerParameters.IsUpdate = false;
}

void FacialAction::BlendFacial(float weightA, float weightI, float weightO, bool shoutA, bool shoutI, bool shoutO)
{
    const Handle<SkinnedMeshRenderer> lower = lowerParameters.Mesh;
    if (lowerParameters.IsUpdate || !lower)
        return;
    // Everything is cleared first because only the vowel shapes are written below, and a shape
    // from the previous frame would otherwise stay on.
    const int32_t count = ShapeCount(lower);
    for (int32_t index = 0; index < count; ++index)
        lower->SetBlendShapeWeight(index, 0);

    const float weights[] = {weightA, weightI, weightO};
    const bool shouts[] = {shoutA, shoutI, shoutO};
    for (size_t vowel = 0; vowel < 3; ++vowel) {
        const int32_t shout = vowelIndices[vowel + 3];
        // A shouted vowel without a shouted shape falls back to its plain one. For I, vowel is 1,
        // so the shapes are at 4 and 1, and a weight of 0.4 is written as 40. If two vowels lead
        // to the same shape, the later one replaces the earlier.
        const int32_t target = shouts[vowel] && shout >= 0 ? shout : vowelIndices[vowel];
        if (target >= 0 && target < count)
            lower->SetBlendShapeWeight(target, weights[vowel] * 100);
    }
}

void FacialAction::PlayBlink(const BlinkEyeMessage& message)
{
    // Only these two states start a motion; KeepClosed and Interval leave the eyes as they are.
    if (message.BlinkEyeState == BlinkEyeState::Open)
        BlinkOpenEye(message);
    else if (message.BlinkEyeState == BlinkEyeState::Close)
        BlinkCloseEye(message);
}

void FacialAction::BlinkCloseEye(const BlinkEyeMessage& message)
{
    const Handle<SkinnedMeshRenderer> upper = upperParameters.Mesh;
    if (!upper)
        return;
    for (size_t index = 0; index < blinkParameters.size(); ++index) {
        const float current = upper->GetBlendShapeWeight(static_cast<int>(index));
        if (!beforeBlinkWeights[index])
            beforeBlinkWeights[index] = current;
        // The other upper shapes fade out while the blink shape goes to 100, so that an expression
        // does not add to the closed lid. If the blink shape was not found, its index of -1
        // matches nothing and all shapes go to 0.
        const float end = static_cast<int32_t>(index) == upperBlinkBlendShapeIndex ? ClosedWeight : 0.0f;
        blinkParameters[index] = WeightLerpParameter(current, end, message.SmoothTime);
    }
}

void FacialAction::BlinkOpenEye(const BlinkEyeMessage& message)
{
    for (size_t index = 0; index < upperParameters.Parameters.size() && index < blinkParameters.size(); ++index) {
        // The motion starts from the closed pose, not from the mesh's present weights, so it
        // expects a finished close. A shape whose last blend ended at 30 goes from 0 to 30, and
        // the blink shape from 100 to its own end weight.
        const float start = static_cast<int32_t>(index) == upperBlinkBlendShapeIndex ? ClosedWeight : 0.0f;
        blinkParameters[index] =
            WeightLerpParameter(start, upperParameters.Parameters[index].EndWeight, message.SmoothTime);
    }
}

// Made on first use and kept, so that SetBlendColor can compare with the colour it set before.
// Inside the class the method's name hides the type's, hence the Orvel:: in front of the type.
Orvel::MaterialPropertyBlock& FacialAction::MaterialPropertyBlock()
{
    if (!materialPropertyBlock)
        materialPropertyBlock = std::make_unique<Orvel::MaterialPropertyBlock>();
    return *materialPropertyBlock;
}

void FacialAction::SetBlendColor(const BlendColorMessage& message)
{
    if (!setting || !setting->Upper())
        return;
    Orvel::MaterialPropertyBlock& block = MaterialPropertyBlock();
    const glm::vec4 current = block.GetVector(BlendColorProperty);
    const glm::vec4 wanted(message.Value.r, message.Value.g, message.Value.b, message.Value.a);
    const glm::vec4 difference = current - wanted;
    // This is a squared length, so the limit is a distance of about 0.00001. A change of 0.000005
    // in one channel gives 2.5e-11 and is dropped before any renderer is touched.
    if (glm::dot(difference, difference) < 9.9999994e-11f)
        return;

    // The block is read from the upper mesh before the two properties are set, as a later read
    // could replace them. The lower mesh, where there is one, is then given the same block.
    setting->Upper()->GetPropertyBlock(block);
    block.SetColor(BlendColorProperty, message.Value);
    block.SetFloat(MaskChannelProperty, static_cast<float>(message.MaskChannel));
    setting->Upper()->SetPropertyBlock(block);
    if (setting->Lower())
        setting->Lower()->SetPropertyBlock(block);
}

} // namespace Orvel
