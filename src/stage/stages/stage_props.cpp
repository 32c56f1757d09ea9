#include "stage/stages/stage_props.h"

#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/objects/object_extensions.h"
#include "core/objects/reboot_hook.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "messages/live_demo_messages.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"

namespace Orvel {
namespace {

/// Whose large picture to show in place of an avatar's, for the whole run.
std::map<int, int>& AvatarOverridePairs()
{
    // Made on first use, so code that runs during static initialisation can reach it, and never
    // destroyed, so it stays valid while the program exits.
    [[clang::no_destroy]] static std::map<int, int> pairs;
    return pairs;
}

const RebootHook forgetOverridePairs([] { AvatarOverridePairs().clear(); });

} // namespace

REGISTER_COMPONENT(StageTextureLoader);
REGISTER_COMPONENT(AvatarBoard);
REGISTER_COMPONENT(AvatarBoardGlassEffect);
REGISTER_COMPONENT(UnitPositionSetter);
REGISTER_COMPONENT(StageModel);

void StageTextureLoader::Load(const std::string& path, std::function<void(bool isError)> finishCallback)
{
    // A request is dropped, without a call to its callback, unless the loader is idle. Finished
    // and Error are not idle, so even a failed path needs Clear before another try. An empty path
    // equals the cleared loadedPath and is dropped too.
    if (currentState != State::Idle || path == loadedPath)
        return;
    CoroutineRunner::Stop(loadTask);
    currentState = State::Initialize;
    loadTask = CoroutineRunner::Run(LoadTask(path, std::move(finishCallback)));
}

Routine StageTextureLoader::LoadTask(std::string path, std::function<void(bool isError)> finishCallback)
{
    currentState = State::Loading;
    const auto load = AssetBundleSpawner::LoadAsync<Texture>(path);
    co_await load;
    // The state is checked again after the wait, because it may have changed meanwhile. A load
    // that ends without a texture counts as an error even when none was reported.
    if (load->IsError || !load->Result || currentState != State::Loading) {
        currentState = State::Error;
    } else {
        loadedPath = path;
        currentState = State::Finished;
        Apply(load->Result);
    }
    OnFinishCallback(finishCallback);
}

void StageTextureLoader::Apply(const Ref<Texture>& texture)
{
    const Ref<Material> shared = targetRenderer->SharedMaterial();
    if (!shared)
        return;
    // The clone keeps the picture off other renderers that share the material. It is put back as
    // the shared material, so a later load clones this copy in turn.
    copyMaterial = shared->Clone();
    copyMaterial->SetMainTexture(texture);
    targetRenderer->SetSharedMaterial(copyMaterial);
}

void StageTextureLoader::OnFinishCallback(const std::function<void(bool isError)>& finishCallback) const
{
    if (finishCallback)
        finishCallback(currentState == State::Error);
}

// Makes the loader ready for the next Load. The last picture stays on the renderer until another
// load replaces it.
void StageTextureLoader::Clear()
{
    CoroutineRunner::Stop(loadTask);
    currentState = State::Idle;
    loadedPath.clear();
}

void StageTextureLoader::OnDestroy()
{
    // The routine uses this object's members after its wait, so it must not resume once the object
    // is gone.
    CoroutineRunner::Stop(loadTask);
    copyMaterial = nullptr;
}

void AvatarBoard::OnWake()
{
    Broker::Receive<OverrideAvatarLargeBoardMessage>().Subscribe(
        this, [](const OverrideAvatarLargeBoardMessage& message) {
            // The latest message for an avatar wins. A board that is already showing does not
            // change: the map is read when a board is enabled.
            AvatarOverridePairs().insert_or_assign(message.TargetAvatarId, message.OverrideAvatarId);
        });
    // It loads when it is next shown.
    SetActive(false);
}

void AvatarBoard::OnEnable()
{
    // Tried again at each enabling until a dancer is found at this position.
    Initialize();
    avatarLargePath = ResolveOverrideAvatarBoardPath(currentAvatarId);
    avatarLargeLoader->Load(avatarLargePath);
    const std::pair<Handle<StageTextureLoader>, const std::string*> plates[] = {
        {verticalFirstNameLoader, &verticalFirstNamePath},
        {verticalLastNameLoader, &verticalLastNamePath},
        {alphabetNameLoader, &alphabetNamePath}};
    for (const auto& [loader, path] : plates) {
        // A plate is skipped if the content gives it no loader, or while its path is empty because
        // no dancer has been found yet.
        if (loader && !path->empty())
            loader->Load(*path);
    }
}

void AvatarBoard::OnDisable()
{
    for (const Handle<StageTextureLoader>& loader :
         {Handle<StageTextureLoader>(avatarLargeLoader), Handle<StageTextureLoader>(verticalFirstNameLoader),
          Handle<StageTextureLoader>(verticalLastNameLoader), Handle<StageTextureLoader>(alphabetNameLoader)}) {
        if (loader)
            loader->Clear();
    }
}

// Looks for the dancer whose position index matches the board's and keeps her id and plate paths.
// After the first success the result is fixed, and a later change of dancers is not noticed.
// Without a pool or a match nothing is kept, and the next call searches again.
void AvatarBoard::Initialize()
{
    if (initialized)
        return;
    const auto pool = ComponentLocator::GetOrNull<AvatarPool>();
    if (!pool)
        return;
    for (const Handle<Avatar>& avatar : pool->RentAll()) {
        if (!avatar || avatar->PositionIndex() != positionIndex)
            continue;
        currentAvatarId = avatar->AvatarId;
        const int characterId = UnitAvatar::AvatarIdToCharacterId(currentAvatarId);
        verticalFirstNamePath = ResourcePaths::Format(PathType::CharacterNameVerticalFirst, characterId);
        verticalLastNamePath = ResourcePaths::Format(PathType::CharacterNameVerticalLast, characterId);
        alphabetNamePath = ResourcePaths::Format(PathType::CharacterNameCursive, characterId);
        initialized = true;
        return;
    }
}

std::string AvatarBoard::ResolveOverrideAvatarBoardPath(int avatarId)
{
    const auto found = AvatarOverridePairs().find(avatarId);
    const int shown = found != AvatarOverridePairs().end() && found->second != 0 ? found->second : avatarId;
    avatarLargePath = ResourcePaths::Format(PathType::AvatarLarge, shown);
    return avatarLargePath;
}

void AvatarBoardGlassEffect::OnWake()
{
    const Ref<Material> material = targetRenderer->GetMaterial();
    // The alpha runs from the material's own value to fade and back. With the default duration of
    // 2 each way takes 2 seconds, so the whole cycle takes 4.
    Tweens::To(
        this, [material] { return material->MainColor().a; },
        [material](float alpha) { material->SetMainColor(material->MainColor().WithAlpha(alpha)); }, fade, duration)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // The default of 360 degrees ends where it began, so the restart does not show. An angle that
    // is not a full turn would jump at each loop.
    Tweens::Rotate(this, GetTransform(), {0, 0, rotate}, duration, Tweens::Turn::Full)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void UnitPositionSetter::OnWake()
{
    Broker::Receive<UnitPositionMessage>().Subscribe(this, [this](const UnitPositionMessage& message) {
        const auto count = std::ssize(message.Units);
        // Checked before anyone moves, so a shortage leaves all units where they were. Spare
        // markers are fine: 3 units on 5 markers use markers 0 to 2.
        if (std::ssize(unitPositions) < count)
            return LogError(
                "The positions to place ({0}) are fewer than the units ({1}). Set at least as many positions as units.",
                unitPositions.size(), count);
        for (int32_t i = 0; i < count; ++i) {
            message.Units[i]->GetTransform()->SetPosition(unitPositions[i]->Position());
            message.Units[i]->SetupPosition(i, true);
        }
    });
}

void StageModel::OnWake()
{
    if (path.empty())
        return LogError("A stage model without a path on {}", GetObject()->Name());
    StartRoutine(Load());
}

Routine StageModel::Load()
{
    const auto load = AssetBundleSpawner::LoadAsync<EngineObject>(path);
    co_await load;
    if (load->IsError || !load->Result) {
        LogError("The stage model {} could not be loaded, and the stage stands without it", path);
        co_return;
    }
    // The clone is parented to this object, which is why it goes when the object goes.
    CloneAsPrefab(load->Result, GetTransform(), false);
}

} // namespace Orvel
