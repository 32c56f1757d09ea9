/*
 * Loads the face, hair and costume models of idols in limited batches and puts copies of them
 * together on pooled avatars. UnitLoader records each wanted path in its part map and queues it;
 * its update starts the loads, and each load writes its outcome back into the map. Meanwhile the
 * factory runs one setup routine per avatar, which polls that map, dresses the avatar, applies its
 * materials and reports to a shared result. The factory state is shared by all loaders and follows
 * the latest load, whose id tells current work from dropped work. Parts must be in the map before
 * the factory starts, because a path without an entry counts as failed.
 */
#include "stage/units/loading/unit_loader.h"

#include "base/guid.h"
#include "base/json/json.h"
#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/index/indexer.h"
#include "core/objects/reboot_hook.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/animation/animator.h"
#include "engine/model/model_asset.h"
#include "engine/model/model_extras.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "masterdata/units/avatar.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/face/eye_controller.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/loading/part_nodes.h"
#include "stage/units/loading/parts_references.h"

#include <algorithm>

namespace Orvel {

/// What a bare face model says of itself, in the extras of its root node.
struct FaceExtras {
    FacialParameters facialParameters;
    // These defaults apply as they stand when the model has no extras, since ReadFace then starts
    // from a fresh object.
    float eyeHighlightOffsetX = FacialSetting::DefaultEyeHighlightOffsetX;
    float eyeHighlightOffsetTop = FacialSetting::DefaultEyeHighlightOffsetTop;
    float eyeHighlightOffsetBottom = FacialSetting::DefaultEyeHighlightOffsetBottom;
    float limitHighlightMaxY = 0.0f;
    float limitHighlightMinY = -0.2f;
    FIELDS(facialParameters, eyeHighlightOffsetX, eyeHighlightOffsetTop, eyeHighlightOffsetBottom, limitHighlightMaxY,
           limitHighlightMinY)
};

namespace {

/// The suffix of the data asset that holds a face's expressions, beside the model.
constexpr std::string_view FacialParametersSuffix = "_facial";

/// What one load gathers until each of its avatars is ready or has failed.
struct LoadResult {
    // In the order of the request, whatever order the avatars finish in. An empty handle marks one
    // that could not be made.
    std::vector<Handle<Avatar>> avatars;
    size_t remaining = 0;
    UnitLoader::FinishCallback onFinish;

    // Must be called at most once per index, as each call counts one avatar off. With two avatars,
    // index 1 finishing first leaves 1 remaining; index 0 then brings it to 0, and the callback
    // gets both in request order.
    void Deliver(size_t index, Handle<Avatar> avatar)
    {
        avatars[index] = avatar;
        if (--remaining == 0 && onFinish)
            onFinish(avatars);
    }
};

struct FactoryState {
    // Not owned: it points at the part map inside the loader that made the latest load, and is
    // null before the first one.
    const std::map<std::string, UnitLoader::PartsInfo, std::less<>>* partsInfo = nullptr;
    std::vector<RoutineHandle> coroutineList;
    std::string currentGuid;
};

FactoryState& Factory()
{
    // Never destroyed, so code that runs during shutdown can still reach it.
    [[clang::no_destroy]] static FactoryState state;
    return state;
}

// The parts belong to a loader of the last run.
const RebootHook forgetFactory([] { Factory() = {}; });

// Null means that the path is unset or nobody asked for it. An entry with neither a model nor the
// failed flag is still loading. The pointer survives later insertions, as map nodes don't move,
// but not a clearing of the map.
const UnitLoader::PartsInfo* PartOf(const std::optional<std::string>& path)
{
    if (!path || path->empty() || !Factory().partsInfo)
        return nullptr;
    const auto found = Factory().partsInfo->find(*path);
    return found == Factory().partsInfo->end() ? nullptr : &found->second;
}

// The fallback for a costume model that doesn't name its own rig. A costume without a relation row
// counts as Pants.
CostumeBoneType BoneTypeOfCostume(int costumeId)
{
    const auto relation = CostumeResource::GetCostumeResourceRelationData(costumeId);
    if (!relation)
        return CostumeBoneType::Pants;
    switch (relation->ValidateCostumeBoneType) {
    case ValidateCostumeBoneType::Mini: return CostumeBoneType::Mini;
    case ValidateCostumeBoneType::Long: return CostumeBoneType::Long;
    case ValidateCostumeBoneType::Panier: return CostumeBoneType::Panier;
    default: return CostumeBoneType::Pants;
    }
}

/// What a bare costume model says of itself.
struct CostumeExtras {
    /// The name of a `CostumeBoneType`.
    std::string costumeBoneType;
    FIELDS(costumeBoneType)
};

/// Those of the model's root, or of its node of that name, which a model of several roots has under its own.
template <class Extras>
Ref<Extras> ExtrasOf(const Handle<EngineObject>& model, std::string_view rootName)
{
    auto extras = model->GetComponent<ModelExtras>();
    if (!extras) {
        const Handle<Transform> root = PartNodes(model->GetTransform()).Find(rootName);
        extras = root ? root->GetComponent<ModelExtras>() : nullptr;
    }
    return extras ? FromJson<Extras>(extras->json) : nullptr;
}

bool IsModelFile(const std::string& path)
{
    // The index decides what is a model file, so the path is normalized the way the index has it
    // before the two are compared.
    const std::vector<std::string> models = Indexer::GetAssets(".glb");
    return std::find(models.begin(), models.end(), Indexer::Normalized(path, false)) != models.end();
}

Handle<EngineObject> MakeCopy(const Handle<EngineObject>& model, const Handle<Transform>& parent)
{
    const Handle<EngineObject> copy = Instantiate(model, parent);
    // Gives the copy the model's own name, whatever name the instancing chose.
    copy->SetName(model->Name());
    return copy;
}

/// Gives a costume that came as a bare model the components that the rest of the client looks for.
Handle<CostumePartsReference> PrepareCostume(const Handle<EngineObject>& costume, int costumeId)
{
    Handle<CostumePartsReference> reference = costume->GetComponent<CostumePartsReference>();
    if (!reference) {
        const auto extras = ExtrasOf<CostumeExtras>(costume, PartNodes::CostumeRoot);
        const auto boneType = extras ? ParseEnum<CostumeBoneType>(extras->costumeBoneType) : std::nullopt;
        reference = costume->AddComponent<CostumePartsReference>();
        // The rig named in the model's extras comes first, then the one that the master data gives
        // for the costume id, then Pants.
        reference->ResolveFromNodes(boneType.value_or(BoneTypeOfCostume(costumeId)));
    }
    PrepareSpringBones(costume->GetTransform());
    return reference;
}

// Adds only the components that the face lacks, in the order in which they need each other: the
// part reference supplies the renderers for the setting, and the setting supplies the action and
// the eyes.
void PrepareFace(const Handle<EngineObject>& face, const Ref<FaceExtras>& faceExtras)
{
    Handle<FacePartsReference> reference = face->GetComponent<FacePartsReference>();
    if (!reference) {
        reference = face->AddComponent<FacePartsReference>();
        reference->ResolveFromNodes();
    }
    Handle<FacialSetting> setting = face->GetComponent<FacialSetting>();
    if (!setting) {
        setting = face->AddComponent<FacialSetting>();
        const bool hasExpressions = faceExtras && !faceExtras->facialParameters.Parameters().empty();
        // Points at the parameters but shares ownership of the whole extras object, so they live
        // as long as a face uses them. Copies of one face model share these parameters; a change
        // through one shows on the others.
        const auto parameters =
            hasExpressions ? std::shared_ptr<FacialParameters>(faceExtras.Pointer(), &faceExtras->facialParameters)
                           : nullptr;
        setting->Setup(reference->GeoEyebrow(), reference->GeoUpper(), reference->GeoLower(), parameters);
        // Applies even without expressions, as the highlight reach is independent of them.
        if (faceExtras)
            setting->SetHighlightReach(faceExtras->eyeHighlightOffsetX, faceExtras->eyeHighlightOffsetTop,
                                       faceExtras->eyeHighlightOffsetBottom, faceExtras->limitHighlightMaxY,
                                       faceExtras->limitHighlightMinY);
    }
    // The eye timelines bind to the face's own animator.
    face->GetOrAddComponent<Animator>();
    // A face without expressions gets no facial action, since there would be nothing for it to
    // play.
    if (!face->GetComponent<FacialAction>() && setting->FacialParameter())
        face->AddComponent<FacialAction>();
    if (!face->GetComponent<EyeController>())
        face->AddComponent<EyeController>()->Setup(setting, reference->GeoEyeL(), reference->GeoEyeR());
}

// Takes the path by value because the routine outlives the call. Null stands for both an unset
// path and a failed load; a caller that must tell them apart checks the path itself, as
// SetupAvatar does.
template <class T>
RoutineOf<Ref<T>> LoadSetting(std::optional<std::string> path)
{
    if (!path || path->empty())
        co_return nullptr;
    const auto load = AssetBundleSpawner::LoadAsync<T>(*path);
    co_await load;
    co_return load->IsError ? nullptr : load->Result;
}

/// The reach of a face's eyes, and its expressions: from the extras of its root node, or else from the data asset
/// beside the model.
RoutineOf<Ref<FaceExtras>> ReadFace(Handle<EngineObject> model, std::string path)
{
    Ref<FaceExtras> extras = ExtrasOf<FaceExtras>(model, PartNodes::FaceRoot);
    if (!extras)
        extras = New<FaceExtras>();
    // The suffix goes on the whole path: "face_01" leads to "face_01_facial".
    const std::string facialPath = path + std::string(FacialParametersSuffix);
    // The model's own expressions win. The index is asked first, so a face that has no such asset
    // doesn't cause a failed load.
    if (extras->facialParameters.Parameters().empty() && Indexer::Contains(facialPath, false)) {
        if (const auto facial = co_await LoadSetting<FacialParameters>(facialPath))
            extras->facialParameters = *facial;
    }
    if (extras->facialParameters.Parameters().empty())
        LogWarning("The face {} has no expressions: it will neither blink nor sing.", path);
    co_return extras;
}

// Both callers pass the id of the load that is now current, not the id of the avatars to be
// dropped.
void PublishDestroyAvatarMessage(const std::string& id)
{
    AvatarContext::Broker().Publish(DestroyAvatarBasedOnGuidMessage{id});
}

void DressAvatar(const UnitLoaderInfo& info, const Handle<Avatar>& avatar, const Handle<EngineObject>& costume);

/// Puts copies of the loaded parts on the avatar. What it throws leaves nothing behind.
void AssembleAvatar(const UnitLoaderInfo& info, const Handle<Avatar>& avatar)
{
    const UnitLoadPaths& paths = info.LoadPaths;
    // The parts are used without a check, here and in DressAvatar. That holds because SetupAvatar
    // calls this straight after HasParts, with no wait between in which the map could be cleared.
    const Handle<EngineObject> costume = MakeCopy(PartOf(paths.CostumePath)->model, avatar->GetTransform());
    try {
        DressAvatar(info, avatar, costume);
    } catch (...) {
        // The face and hair are under the costume.
        Destroy(costume);
        // Passed on so that the guard in SetupAvatar sees the failure and returns the avatar to
        // the pool.
        throw;
    }
}

void DressAvatar(const UnitLoaderInfo& info, const Handle<Avatar>& avatar, const Handle<EngineObject>& costume)
{
    const UnitLoadPaths& paths = info.LoadPaths;
    const Handle<CostumePartsReference> costumeReference = PrepareCostume(costume, info.CostumeId);
    // Face and hair hang on the head constraint, or on the costume's root when the model has none.
    const Handle<Transform> head =
        costumeReference->ConstrainHead() ? costumeReference->ConstrainHead() : costume->GetTransform();
    const UnitLoader::PartsInfo& faceParts = *PartOf(paths.FacePath);
    const Handle<EngineObject> face = MakeCopy(faceParts.model, head);
    PrepareFace(face, faceParts.faceExtras);
    const Handle<EngineObject> hair = MakeCopy(PartOf(paths.HairPath)->model, head);
    PrepareSpringBones(hair->GetTransform());

    const int characterId = UnitAvatar::AvatarIdToCharacterId(info.AvatarId);
    const auto body = Table<CharacterBodySettingData>().FirstWhere(&CharacterBodySettingData::CharacterId, characterId);
    // A character without a body row keeps its natural size.
    const float scale = body ? body->HeightCorrection : 1.0f;
    const BodyType bodyType = body ? body->BodyType : BodyType::Glamorous;
    // Comes last, so an exception in any step above leaves the avatar without information about
    // parts that are about to be destroyed.
    avatar->SetAvatarInfo(
        New<AvatarInfo>(info.AvatarId, info.CostumeId, scale, face, costume, hair->GetTransform(), bodyType));
}

/// Ends by delivering the avatar, or an empty place when it could not be made.
Routine SetupAvatar(UnitLoaderInfo info, Handle<Avatar> avatar, size_t index, Ref<LoadResult> result)
{
    const UnitLoadPaths& paths = info.LoadPaths;
    // Ends as soon as all three parts are there or any one has failed, without waiting for the
    // rest. The captured reference stays valid because info lives in this routine's own frame.
    co_await WaitUntil([&paths] { return AvatarFactory::HasParts(paths) || AvatarFactory::HasFailedParts(paths); });
    if (!avatar)
        co_return;
    if (!AvatarFactory::HasParts(paths)) {
        // Waiting on would hold the caller up for ever: it gets an empty place, and the avatar goes back.
        LogError("The model of avatar {} with costume {} and hair {} is not there to show.", info.AvatarId,
                 info.CostumeId, info.HairId);
        avatar->ReturnPool();
        co_return result->Deliver(index, nullptr);
    }

    const bool isAssembled =
        RunGuarded(fmt::format("Putting together avatar {}", info.AvatarId), [&] { AssembleAvatar(info, avatar); });
    if (!isAssembled) {
        avatar->ReturnPool();
        co_return result->Deliver(index, nullptr);
    }

    // Without its material settings a model keeps the materials that it came with, and is still shown.
    const Ref<CostumeMaterialSetting> costumeMaterials =
        co_await LoadSetting<CostumeMaterialSetting>(paths.CostumeMaterialSettingPath);
    // Only a path that was set is worth an error; a model without a settings path is normal.
    if (!costumeMaterials && paths.CostumeMaterialSettingPath && !paths.CostumeMaterialSettingPath->empty())
        LogError("Could not load the costume's material settings.");
    const Ref<FaceMaterialSetting> faceMaterials =
        co_await LoadSetting<FaceMaterialSetting>(paths.FaceMaterialSettingPath);
    if (!faceMaterials && paths.FaceMaterialSettingPath && !paths.FaceMaterialSettingPath->empty())
        LogError("Could not load the face's material settings.");
    const BuiltMaterials materials = co_await BuildMaterials(costumeMaterials, faceMaterials);
    // Checked again after the waits, during which the avatar may have been destroyed.
    if (!avatar)
        co_return;
    // Without settings the built list is empty, so it must not be applied over the model's own
    // materials.
    if (costumeMaterials)
        avatar->SetCostumeMaterial(materials);
    if (faceMaterials)
        avatar->SetFaceMaterial(materials);

    // A new model stays hidden until whoever shows it says so.
    Broker::Publish(ModelsLayerChangerMessage{std::nullopt, std::vector<Handle<Avatar>>{avatar}});
    // Delivered after the materials and the layer message, so the callback finds the avatar
    // finished.
    result->Deliver(index, avatar);
}

/// Stamps the avatar as this load's, and sets it up unless a newer load has begun meanwhile.
void StartSetupAvatar(const Handle<Avatar>& avatar, const UnitLoaderInfo& info, const std::string& id, bool canAbort,
                      size_t index, const Ref<LoadResult>& result)
{
    FactoryState& factory = Factory();
    avatar->SetCreateGuid(id);
    // A load that can't be aborted goes on here even when its id is no longer the current one.
    if (canAbort && factory.currentGuid != id)
        return PublishDestroyAvatarMessage(factory.currentGuid);
    factory.coroutineList.push_back(CoroutineRunner::Run(SetupAvatar(info, avatar, index, result)));
}

} // namespace

// Gives the number of loads to start now and records it as the running count. A new batch waits
// for the whole previous one: with 30 queued and a limit of 12 it returns 12, then 0 until the
// count has dropped to 0, then 12 again, and at last 6.
int32_t Detail::LoadBatch::Begin(size_t queued)
{
    std::erase_if(loadTasks, [](const RoutineHandle& task) { return !task.IsRunning(); });
    if (queued == 0 || processCount >= 1)
        return 0;
    return processCount = std::min(static_cast<int32_t>(queued), maxProcess);
}

void Detail::LoadBatch::Started(Routine load)
{
    loadTasks.push_back(CoroutineRunner::Run(std::move(load)));
}

void Detail::LoadBatch::StopRunning()
{
    for (const RoutineHandle& task : loadTasks)
        task.Stop();
    loadTasks.clear();
    // A stopped load never reports its end, so the count must be reset here, or Begin would return
    // 0 from then on.
    processCount = 0;
}

REGISTER_COMPONENT(UnitLoader);
REGISTER_COMPONENT(AccessoryLoader);

void UnitLoader::OnWake()
{
    GetTransform()->SetLocalPosition(DefaultPosition);
    GetObject()->KeepAcrossScenes();
}

// The setup routines read this loader's part map through the factory, so they have to stop before
// the map goes.
void UnitLoader::OnDestroy()
{
    Clear();
}

void UnitLoader::OnUpdate()
{
    batches.Execute([this](PartLoad load) { return LoadAsync(std::move(load.path), load.isFace); });
}

// With canAbort, earlier loads and their parts are dropped first. Without it they carry on, and
// parts already in the map are used again. The returned handle is this loader.
Handle<UnitLoader> UnitLoader::Load(std::vector<UnitLoaderInfo> infos, FinishCallback onFinish, bool canAbort)
{
    const std::string id = NewGuid();
    currentGuid = id;
    if (canAbort) {
        // Goes together with StopTask: if only the parts were dropped, routines still waiting
        // would find their entries gone and report failed avatars.
        AvatarFactory::Abort(id);
        StopTask();
    }
    // Enters the paths before Create starts the routines that look for them. The infos are moved
    // away only after this loop.
    for (const UnitLoaderInfo& info : infos) {
        LoadParts(info.LoadPaths.FacePath, true);
        LoadParts(info.LoadPaths.HairPath, false);
        LoadParts(info.LoadPaths.CostumePath, false);
    }
    AvatarFactory::Create(id, this, std::move(infos), canAbort, std::move(onFinish));
    return this;
}

Handle<UnitLoader> UnitLoader::Load(UnitLoaderInfo info, std::function<void(Handle<Avatar>)> onFinish, bool canAbort)
{
    return Load(
        std::vector<UnitLoaderInfo>{std::move(info)},
        [onFinish = std::move(onFinish)](const std::vector<Handle<Avatar>>& avatars) {
            // There is always a first element, because one info makes a result of exactly one
            // place. The handle in it is empty when the avatar failed.
            if (onFinish)
                onFinish(avatars.front());
        },
        canAbort);
}

void UnitLoader::LoadParts(const std::optional<std::string>& path, bool isFace)
{
    if (!path || path->empty() || partsInfo.contains(*path))
        return;
    // The empty entry marks the path as asked for, so two avatars in the same costume cause one
    // load. A failed entry stays too, and the path is not tried again until the map is cleared.
    partsInfo.emplace(*path, PartsInfo{});
    batches.Enqueue({*path, isFace});
}

Routine UnitLoader::LoadAsync(std::string path, bool isFace)
{
    // A model file is read on a worker, where a template of another kind must be built here.
    Ref<ModelAsset> asset;
    Handle<EngineObject> model;
    if (IsModelFile(path)) {
        const auto load = AssetBundleSpawner::LoadAsync<ModelAsset>(path);
        co_await load;
        asset = load->IsError ? nullptr : load->Result;
        model = asset ? asset->Template() : nullptr;
    } else {
        const auto load = AssetBundleSpawner::LoadAsync<EngineObject>(path);
        co_await load;
        model = load->IsError ? nullptr : load->Result;
    }
    // Called on success and failure alike, and before the face is read, so that the extra read
    // doesn't hold up the next batch.
    batches.OneEnded();
    // What a bare face says of itself is read once for every copy of it.
    Ref<FaceExtras> faceExtras;
    if (model && isFace && !model->GetComponentInChildren<FacialSetting>(Inactive::Include))
        faceExtras = co_await ReadFace(model, path);

    // Looked up only now, because StopTask may have cleared the map during the waits. The result
    // of a dropped load is then thrown away.
    const auto entry = partsInfo.find(path);
    if (entry == partsInfo.end())
        co_return;
    if (!model) {
        // Lets waiting routines give up; without the flag they would go on polling.
        entry->second.isFailed = true;
        co_return LogError("Failed to load Prefab (EngineObject):\n {}", path);
    }
    entry->second.asset = asset;
    // HasParts looks at this field. The face extras are set with no wait between, so no routine
    // sees a face model before its extras.
    entry->second.model = model;
    entry->second.faceExtras = faceExtras;
}

void UnitLoader::StopTask()
{
    batches.Stop();
    partsInfo.clear();
}

// Keeps the id of the latest load as the current one, where Clear replaces it with an empty id.
void UnitLoader::Abort()
{
    AvatarFactory::Abort(currentGuid);
    StopTask();
}

void UnitLoader::Clear()
{
    AvatarFactory::Abort({});
    StopTask();
}

void AvatarFactory::Create(std::string id, Handle<UnitLoader> loader, std::vector<UnitLoaderInfo> infos, bool canAbort,
                           UnitLoader::FinishCallback onFinish)
{
    FactoryState& factory = Factory();
    // Set here as well as in Abort, because a load that doesn't abort others never passes through
    // there.
    factory.currentGuid = id;
    factory.partsInfo = &loader->Parts();

    const auto result = New<LoadResult>();
    // Every index needs its place before the first delivery, which may come from inside the loop
    // below.
    result->avatars.resize(infos.size());
    result->remaining = infos.size();
    if (onFinish)
        result->onFinish = Owner(loader).Guard(std::move(onFinish));
    // With no avatars nothing would ever be delivered, so the callback is called at once with an
    // empty list.
    if (infos.empty() && result->onFinish)
        return result->onFinish({});

    const Handle<AvatarPool> pool = Avatar::AvatarPool();
    for (size_t index = 0; index < infos.size(); ++index) {
        const Handle<Avatar> avatar = pool->Rent();
        if (!avatar) {
            LogError("The pool has no free avatar for avatar {}.", infos[index].AvatarId);
            // Counts the missing avatar off, so the others can still complete the load.
            result->Deliver(index, nullptr);
            continue;
        }
        StartSetupAvatar(avatar, infos[index], id, canAbort, index, result);
    }
}

// Stopped routines deliver nothing, so a load that was still waiting for avatars never calls its
// callback.
void AvatarFactory::Abort(const std::string& newId)
{
    FactoryState& factory = Factory();
    for (const RoutineHandle& routine : factory.coroutineList)
        routine.Stop();
    factory.coroutineList.clear();
    factory.currentGuid = newId;
    PublishDestroyAvatarMessage(newId);
}

// Looks at the three models only; material settings are loaded later and a model can do without
// them. While this and HasFailedParts are both false, the parts are still on their way.
bool AvatarFactory::HasParts(const UnitLoadPaths& paths)
{
    for (const auto* path : {&paths.FacePath, &paths.HairPath, &paths.CostumePath}) {
        const UnitLoader::PartsInfo* part = PartOf(*path);
        if (!part || !part->model)
            return false;
    }
    return true;
}

bool AvatarFactory::HasFailedParts(const UnitLoadPaths& paths)
{
    for (const auto* path : {&paths.FacePath, &paths.HairPath, &paths.CostumePath}) {
        const UnitLoader::PartsInfo* part = PartOf(*path);
        // An unset path, or one whose load was dropped, will never come.
        if (!part || part->isFailed)
            return true;
    }
    return false;
}

void AccessoryLoader::Load(const AccessoryLoadInfo& info, std::function<void(Handle<Transform>)> onFinish)
{
    EnqueueLoadTask(info, std::move(onFinish));
}

// Without a path nothing is queued and onFinish is not called. Unlike unit parts, requests for the
// same path are not merged, as each has its own callback.
void AccessoryLoader::EnqueueLoadTask(const AccessoryLoadInfo& info, std::function<void(Handle<Transform>)> onFinish)
{
    if (!info.Path || info.Path->empty())
        return;
    batches.Enqueue({*info.Path, std::move(onFinish)});
}

Routine AccessoryLoader::LoadAccessory(std::string path, std::function<void(Handle<Transform>)> onFinish)
{
    const auto load = AssetBundleSpawner::LoadAsync<EngineObject>(path);
    co_await load;
    // Comes before the error check, so that a failed load gives up its place in the batch too.
    batches.OneEnded();
    if (load->IsError || !load->Result)
        co_return LogError("Failed to load Prefab (EngineObject):\n {}", path);
    // Called only on success, and given the transform of the loaded object itself; no copy is made
    // here.
    if (onFinish)
        onFinish(load->Result->GetTransform());
}

void AccessoryLoader::Clear()
{
    batches.Stop();
}

void AccessoryLoader::OnUpdate()
{
    batches.Execute(
        [this](AccessoryLoad load) { return LoadAccessory(std::move(load.path), std::move(load.onFinish)); });
}

} // namespace Orvel
