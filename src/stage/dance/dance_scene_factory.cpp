#include "stage/dance/dance_scene_factory.h"

#include "base/log.h"
#include "core/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/music.h"
#include "media/sound/sound_manager.h"
#include "media/sound/sound_manager_extensions.h"
#include "stage/dance/dance_messages.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

REGISTER_COMPONENT(DanceSceneFactory);
REGISTER_COMPONENT(DanceSceneChangeAvatar);

void DanceSceneFactory::Create(Ref<DanceSceneCreateInfo> info, FinishCallback onFinish)
{
    if (!info->IsBuildable()) {
        LogError("There is no dance scene for song {} on stage {}", info->BattleMusicId, info->StageId);
        return;
    }
    danceSceneCreateInfo = std::move(info);
    finishCallback = std::move(onFinish);
    building = StartRoutine(Build());
}

Routine DanceSceneFactory::Build()
{
    backdrop = Instantiate(backdropPrototype, GetTransform());
    co_await NextFrame();
    for (const auto& picture : backdrop->GetComponentsInChildren<UITextureLoader>())
        co_await WaitWhile([picture] { return picture->HasLoading(); });
    PrePlayOnScreen();
    Play();
}

void DanceSceneFactory::PrePlayOnScreen()
{
    if (danceSceneCreateInfo->BgmChannel < 0) {
        const auto song = Table<BattleMusicData>().FirstOrDefault(danceSceneCreateInfo->BattleMusicId);
        PlayBGMFromResource(ComponentLocator::Get<SoundManager>(), song->SoundName);
    }
    Broker::Publish(StageScreenMovieMessage{ResourcePaths::Get(PathType::StageBackgroundScreenMovie)});
}

void DanceSceneFactory::Play()
{
    backdrop->SetTime(0);
    backdrop->Play();
    finishCallback(backdrop->Duration());
}

void DanceSceneFactory::Clear()
{
    building.Stop();
    if (backdrop)
        Destroy(std::exchange(backdrop, {})->GetObject());
    danceSceneCreateInfo = nullptr;
}

} // namespace Orvel
