/*
 * Picks the sprite for the next song stage from the player's cleared stage and plays the tweens
 * that show or hide the guide. Setup runs on a message chosen by the guide point and decides
 * through isSetup whether the guide may appear at all; the animation methods obey that flag. A
 * timed close is kept in delayedClose, which is dropped whenever a newer command takes over.
 */
#include "common/widgets/notices/mission_guide.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "messages/player_messages.h"
#include "messages/produce_messages.h"
#include "network/entities/player/produce_entity.h"

namespace Orvel {

void MissionGuide::OnWake()
{
    if (guidePoint == GuidePoint::GlobalMenu)
        Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { Setup(); });
    else
        Broker::Receive<ShowResidentProduceView>().Subscribe(this, [this] { Setup(); });
}

void MissionGuide::Setup()
{
    const auto produce = EntityRepository::GetOrNull<ProduceEntity>();
    if (!produce)
        return;
    const int clearedStage = produce->ClearedMaxStageNumber;
    isSetup = clearedStage < finishStageNumber;
    if (!isSetup)
        return CloseAnimation(true);

    // With stages 10 and 30, a cleared stage of 10 or 12 gives index 1, the sprite for 30. If no
    // stage is left, the index is negative and the last sprite is used.
    const int next = FindIndex(getMusicStageNumbers, [&](int stage) { return clearedStage < stage; });
    missionImage->SetSprite(At(missionSprites, next < 0 ? Count(getMusicStageNumbers) - 1 : next));

    if (std::exchange(isFirst, false))
        OpenAnimation();
    if (guidePoint == GuidePoint::Produce)
        OpenAndCloseAnimation();
}

void MissionGuide::DoSwitch(bool isOn, bool isHome)
{
    // A close still pending from an earlier switch would otherwise hide a guide that this call
    // opens to stay.
    delayedClose.Dispose();
    if (isOn && isHome)
        CloseAnimation(false);
    else if (isOn)
        OpenAndCloseAnimation();
    else if (isHome)
        OpenAnimation();
    else
        CloseAnimation(true);
}

void MissionGuide::OpenAnimation()
{
    if (isSetup)
        RestartTweens("Open");
}

void MissionGuide::CloseAnimation(bool isSkipAnimation)
{
    delayedClose.Dispose();
    if (isSetup && !isSkipAnimation)
        return RestartTweens("Close");
    RestartTweens({});
    canvasGroup->SetAlpha(0);
}

void MissionGuide::OpenAndCloseAnimation()
{
    OpenAnimation();
    // Each call restarts the countdown, so the guide stays for the full delay after the latest
    // one.
    delayedClose.Dispose();
    delayedClose = RunAfter(this, closeDelaySeconds, [this] { CloseAnimation(false); }, TimeMode::Real);
}

// The others are paused, or an opening under way would show again a guide that has just been hidden.
void MissionGuide::RestartTweens(std::string_view id)
{
    for (const Handle<TweenAnimation>& tweener : tweeners) {
        for (const Handle<TweenAnimation>& animation : tweener->GetComponents<TweenAnimation>())
            animation->Pause();
        tweener->RestartById(id);
    }
}

REGISTER_COMPONENT(MissionGuide);

} // namespace Orvel
