/*
 * Keeps a set of avatar objects parked far below the stage and lends them out, so that showing a
 * model needs no new object. Waking the pool spawns one template avatar, and its arrival fills the
 * list with copies; until then there is nothing to rent. Returning an avatar cleans it, switches
 * it off and puts it back under the pool. While enabled, the pool also takes avatars back on
 * broker messages: those of other loads, or the whole list before a reboot.
 */
#include "stage/units/avatar/avatar_pool.h"

#include "base/log.h"
#include "core/objects/prefab_spawner.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/resource_paths.h"
#include "messages/application_messages.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/avatar/models_layer_changer.h"

namespace Orvel {

REGISTER_COMPONENT(AvatarPool);

// The transform and the spawner come first, since `CreateAvatars` uses both. `MaxPoolSize` is
// static, so a pool that wakes after it was raised starts at the raised size.
void AvatarPool::OnWake()
{
    transformCache = GetTransform();
    prefabSpawner = GetOrAddComponent<PrefabSpawner>();
    // The pool lives for the whole run, and so can move every model to the layer of its stage position.
    GetOrAddComponent<ModelsLayerChanger>();
    GetObject()->KeepAcrossScenes();
    transformCache->SetLocalPosition(DefaultPosition);
    CreateAvatars(MaxPoolSize);
}

void AvatarPool::OnEnable()
{
    AvatarContext::Broker().Receive<DestroyAvatarBasedOnGuidMessage>().Subscribe(
        compositeDisposable, [this](const DestroyAvatarBasedOnGuidMessage& message) {
            // Loops over a copy, so that the clean-up run by `Return` can't upset the iteration if
            // it touches the list.
            for (const Handle<Avatar>& avatar : std::vector(avatars)) {
                if (avatar && avatar->CreateGuid() != message.MyGuid && !avatar->DontReturnOnDestroyAvatarMessage)
                    Return(avatar);
            }
        });
    Broker::Receive<PreparationRebootMessage>().Subscribe(compositeDisposable, [this] { Clear(); });
}

void AvatarPool::OnDisable()
{
    compositeDisposable.DropAll();
}

void AvatarPool::OnDestroy()
{
    // The stage root is an object of its own, kept across scenes, so it would outlive the pool.
    if (stageRoot)
        Destroy(stageRoot->GetObject());
}

// Never shrinks the pool: with 11 avatars, a request for 11 or fewer does nothing. The context
// gets its slots before a new avatar exists to register in one.
void AvatarPool::CreateAvatars(int32_t poolSize)
{
    if (static_cast<int32_t>(avatars.size()) >= poolSize)
        return;
    AvatarContext::Instance()->Extend(poolSize);
    const std::string path = ResourcePaths::Get(PathType::TemplateAvatarModel);
    prefabSpawner->Spawn<Avatar>(path, transformCache, this,
                                 [this, poolSize](Handle<Avatar> avatar) { OnTemplateArrived(avatar, poolSize); });
    MaxPoolSize = poolSize;
}

void AvatarPool::OnTemplateArrived(Handle<Avatar> avatar, int32_t poolSize)
{
    if (!avatar)
        return LogError("The template avatar could not be made, so no model can be shown.");
    avatar->GetObject()->SetName(std::string(AvatarObjectName));
    avatar->SetActive(false);
    avatars.push_back(avatar);
    // The first copy is taken of the template just switched off, the next of that copy. Growing
    // from 11 to 15 adds a new template and three copies.
    while (static_cast<int32_t>(avatars.size()) < poolSize) {
        const Handle<Avatar> copy = Instantiate(avatars.back(), transformCache);
        copy->GetObject()->SetName(std::string(AvatarObjectName));
        avatars.push_back(copy);
    }
}

// Nothing is noted here about the loan: whether an avatar is free is asked of its own `IsInUse`
// each time.
Handle<Avatar> AvatarPool::Rent()
{
    for (const Handle<Avatar>& avatar : avatars) {
        if (avatar && !avatar->IsInUse()) {
            avatar->SetActive(true);
            return avatar;
        }
    }
    return nullptr;
}

std::vector<Handle<Avatar>> AvatarPool::RentAll() const
{
    std::vector<Handle<Avatar>> inUse;
    for (const Handle<Avatar>& avatar : avatars) {
        if (avatar && avatar->IsInUse())
            inUse.push_back(avatar);
    }
    return inUse;
}

Handle<Avatar> AvatarPool::GetAvatar(int avatarId) const
{
    for (const Handle<Avatar>& avatar : avatars) {
        if (avatar && avatar->AvatarId == avatarId)
            return avatar;
    }
    return nullptr;
}

Handle<Transform> AvatarPool::StageRoot()
{
    if (!stageRoot) {
        const auto root = EngineObject::Create("AvatarStage");
        root->KeepAcrossScenes();
        stageRoot = root->GetTransform();
    }
    return stageRoot;
}

// `BeforeReturnPool` runs before the avatar is switched off and moved. The local position and
// scale are reset after the move, which keeps the local values it had on stage.
void AvatarPool::Return(Handle<Avatar> avatar)
{
    if (!avatar)
        return;
    avatar->BeforeReturnPool();
    avatar->SetActive(false);
    avatar->GetObject()->SetName(std::string(AvatarObjectName));
    const Handle<Transform> transform = avatar->GetTransform();
    transform->SetParent(transformCache, Keep::Local);
    transform->SetLocalPosition(Vector3(0));
    transform->SetLocalScale(Vector3(1));
}

void AvatarPool::Return(int avatarId)
{
    if (const auto avatar = GetAvatar(avatarId))
        Return(avatar);
}

void AvatarPool::Clear()
{
    for (const Handle<Avatar>& avatar : std::vector(avatars))
        Return(avatar);
}

std::vector<int32_t> AvatarPool::GetActiveAvatarPositions() const
{
    std::vector<int32_t> positions;
    for (const Handle<Avatar>& avatar : avatars)
        positions.push_back(avatar ? avatar->PositionIndex() : 0);
    return positions;
}

void AvatarPool::ReregistrationAvatarsContext() const
{
    for (const Handle<Avatar>& avatar : RentAll())
        avatar->RegisterAvatarContext();
}

void AvatarPool::InitializeAvatarPositions() const
{
    const std::vector<Handle<Avatar>> inUse = RentAll();
    for (size_t index = 0; index < inUse.size(); ++index) {
        const Handle<Transform> transform = inUse[index]->GetTransform();
        // Three avatars in use get x at -0.5, 0 and 0.5. The y of +5000 cancels the pool's own
        // -5000, and z stays as it was.
        transform->SetLocalPosition(
            Vector3(-0.5f + 0.5f * static_cast<float>(index), -DefaultPosition.y, transform->LocalPosition().z));
    }
}

} // namespace Orvel
