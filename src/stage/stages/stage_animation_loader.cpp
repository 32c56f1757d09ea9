/*
 * Loads a stage timeline and, when a sub stage is named, its timeline too, then drives a director
 * from the position of the music. The load is a coroutine: it clones the prefab, announces that
 * objects can bind to it, hands over the sub timeline and ends by giving the director to the
 * callback. Playback starts by message and moves on through the per-frame `OnUpdate`, which
 * rebuilds the graph in one call and evaluates from a later one.
 */
#include "stage/stages/stage_animation_loader.h"

#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/objects/object_extensions.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/resource_paths.h"
#include "sound/sound_manager.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/stages/stage_messages.h"
#include "stage/timeline/timeline_loader.h"

namespace Orvel {
namespace {

// One value for all `PlayStageTimeline` components, so a new stage can follow the channel of the
// last one. It is -1 until a `Play` names a channel.
int32_t bgmChannel = -1;

} // namespace

REGISTER_COMPONENT(StageAnimationLoader);
REGISTER_COMPONENT(PlayStageTimeline);

void StageAnimationLoader::Load(const std::string& mainStageName, const std::string& subStageName,
                                const std::string& animationName, Handle<Transform> parent, FinishCallback onFinish)
{
    if (animationName.empty()) {
        LogError("The animation's name is empty. Give it a name.");
        // The caller would otherwise wait for ever.
        if (onFinish)
            onFinish(nullptr);
        return;
    }
    // At most one load and one timeline are current, so the previous ones go before the new load
    // starts.
    Cleanup();
    std::string mainPath = ResourcePaths::Format(PathType::MainStageTimeline, mainStageName, animationName);
    std::string subPath = subStageName.empty()
                              ? std::string()
                              : ResourcePaths::Format(PathType::SubStageTimeline, subStageName, animationName);
    currentLoadTask =
        CoroutineRunner::Run(LoadRoutine(std::move(mainPath), std::move(subPath), parent, std::move(onFinish)));
}

// The strings and the callback are taken by value because the coroutine goes on after `Load` has
// returned and its reference arguments may be gone.
Routine StageAnimationLoader::LoadRoutine(std::string mainPath, std::string subPath, Handle<Transform> parent,
                                          FinishCallback onFinish)
{
    const auto load = AssetBundleSpawner::LoadAsync<EngineObject>(mainPath);
    co_await load;
    // The parent is checked after the wait, as it can be destroyed while the bundle loads.
    if (load->IsError || !parent) {
        LogError("Failed to load Prefab (EngineObject):\n {}", mainPath);
        if (onFinish)
            onFinish(nullptr);
        co_return;
    }
    currentStageAnimation = CloneAsPrefab(load->Result, parent, true)->GetTransform();
    Broker::Publish(StageTimelineObjectBindStartMessage{});

    if (!subPath.empty()) {
        // Both callbacks set this, so the wait also ends when no sub timeline arrives; the stage
        // then goes on without one.
        bool isEnded = false;
        ComponentLocator::Get<TimelineLoader>()->Load(
            subPath, this,
            [&isEnded](const Ref<TimelineAsset>& timeline) {
                isEnded = true;
                // The timeline has to be set before the next message asks the sub stage to bind
                // its objects to it.
                Broker::Publish(StageSubTimelineSetToMainMessage{timeline});
                Broker::Publish(StageSubTimelineObjectBindStartMessage{});
            },
            [&isEnded] { isEnded = true; });
        co_await WaitUntil([&isEnded] { return isEnded; });
    }
    // The handle is tested again because the clone can have been destroyed during the wait for the
    // sub timeline.
    if (onFinish)
        onFinish(currentStageAnimation ? currentStageAnimation->GetComponent<TimelineDirector>() : nullptr);
}

void StageAnimationLoader::Cleanup()
{
    // The exchange empties the member, so a repeated `Cleanup`, such as from `OnDestroy` after a
    // `Load`, does not stop the same task twice.
    CoroutineRunner::Stop(std::exchange(currentLoadTask, {}));
    if (currentStageAnimation)
        DestroyObject(std::exchange(currentStageAnimation, {}));
}

int32_t PlayStageTimeline::BgmChannel()
{
    return bgmChannel;
}

void PlayStageTimeline::OnWake()
{
    if (!timelineDirector)
        return;
    Broker::Receive<PlayTimelineMessage>().Subscribe(
        this, [this](const PlayTimelineMessage& message) { Play(message.BgmChannel); });
    Broker::Receive<StopTimelineMessage>().Subscribe(this, [this] { isPlay = false; });
    Broker::Receive<PauseTimelineMessage>().Subscribe(this, [this] { isPlay = false; });
    // Works while stopped or paused too. During play the next evaluation sets the time from the
    // music again.
    Broker::Receive<SeekTimelineMessage>().Subscribe(this, [this](const SeekTimelineMessage& message) {
        timelineDirector->SetTime(message.Time);
        timelineDirector->Evaluate();
    });
    Broker::Receive<TimelineEvaluationIntervalChangeMessage>().Subscribe(
        this, [this](const TimelineEvaluationIntervalChangeMessage& message) {
            isEvaluateHalfInterval = message.IsHalfInterval;
        });
    isEvaluateHalfInterval = GraphicsSettings::IsEvaluateTimelineHalfInterval();
}

void PlayStageTimeline::Play(int32_t channel)
{
    isPlay = true;
    isGraphRebuilded = false;
    isFirstEvaluationFrame = true;
    // The time comes from the music in `Evaluate`, so the director must not advance by a clock of
    // its own.
    timelineDirector->updateMode = DirectorUpdateMode::Manual;
    if (channel != -1)
        bgmChannel = channel;
}

void PlayStageTimeline::OnUpdate(bool isRenderered, int32_t frameCount)
{
    if (!timelineDirector || !isPlay)
        return;
    // The rebuild has this call to itself; the first evaluation comes in a later one.
    if (!isGraphRebuilded) {
        isGraphRebuilded = true;
        timelineDirector->RebuildGraph();
        return;
    }
    if (IsEvaluate(isRenderered, frameCount))
        Evaluate();
}

bool PlayStageTimeline::IsEvaluate(bool isRenderered, int32_t frameCount) const
{
    if (!isEvaluateHalfInterval)
        return true;
    // At half interval with reduced rendering, the timeline is evaluated on the frames that are
    // not rendered, which spreads the work. With every frame rendered it takes the even counts;
    // 999999 is odd and the 0 after it even, so the alternation survives the wrap.
    if (GraphicsSettings::GetRenderingInterval() != RenderingInterval::Every)
        return !isRenderered;
    return frameCount % 2 == 0;
}

void PlayStageTimeline::Evaluate()
{
    const int64_t position = ComponentLocator::Get<SoundManager>()->GetBGMSequencePositionTime(bgmChannel);
    // The position is in milliseconds: 2500 becomes 2.5 seconds. Setting it afresh each time keeps
    // skipped frames from adding up to a drift.
    timelineDirector->SetTime(static_cast<float>(position) / 1000.0f);
    timelineDirector->Evaluate();
    // The exchange reads and clears the flag, so these messages go out once per `Play`, after the
    // first pose is in place. From here on `HasPlayedFirstFrame` is true while playing.
    if (std::exchange(isFirstEvaluationFrame, false)) {
        Broker::Publish(StageScreenRenderTextureMessage{});
        Broker::Publish(DefaultVirtualCameraMessage{{false}});
    }
}

} // namespace Orvel
