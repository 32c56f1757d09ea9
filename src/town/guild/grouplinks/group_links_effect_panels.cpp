/*
 * Plays the flourishes for group link cards and board skills: each Play fills its panel, starts
 * the animation and, except for the plain enhance flourish, keeps a callback for the end. The two
 * panels that show a board load it first and switch themselves on only when the load callback
 * reaches PlayTimeline. The callback is taken out with std::exchange before it is called, so it
 * runs at most once per Play and may itself start the next effect. OnWake makes the button, cue
 * and marker subscriptions, without which the closing taps would do nothing.
 */
#include "town/guild/grouplinks/group_links_effect_panels.h"

#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/boards/mosaic_board.h"
#include "common/widgets/boards/mosaic_board_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/guild/group_links.h"
#include "messages/timeline_messages.h"
#include "network/entities/guild/group_links_entity.h"
#include "sound/sound_manager.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::GroupLinks {
namespace {

void PlaySe(const std::string& name)
{
    ComponentLocator::Get<SoundManager>()->PlaySE(name);
}

void SetAllActive(const std::vector<Handle<EngineObject>>& objects, bool isActive)
{
    for (const auto& object : objects)
        object->SetActive(isActive);
}

} // namespace

void GroupLinksEnhanceEffect::Play()
{
    tween->Restart();
    particle->Play();
    PlaySe(seName);
}

void GetGroupLinksCardEffect::OnWake()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        GetObject()->SetActive(false);
        if (auto finish = std::exchange(finishCallback, {}))
            finish();
    });
}

// The timeline goes back to zero before it plays, so a repeated Play starts from the beginning and
// not from where the last one stood. A card id with no row in the table logs an error and shows an
// empty name; the effect still runs and still waits to be closed.
void GetGroupLinksCardEffect::Play(const GetCardGroupLinksEffect& effect, std::function<void()> onFinish)
{
    finishCallback = std::move(onFinish);
    GetObject()->SetActive(true);
    timeline->SetTime(0);
    thumbnail->Setup(false, effect.Id, 0, false);
    const auto card = Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(effect.Id);
    cardName->SetText(card ? card->BrowseName() : "");
    timeline->Play();
}

void GroupLinksSkillEffect::OnWake()
{
    // One message goes out for each card id given to the latest Play, and none while the panel is
    // hidden.
    OnCue(flashMarkerId).Subscribe(this, [this] {
        if (!IsActiveInHierarchy())
            return;
        for (const int cardId : groupLinksCardIds)
            Broker::Publish(MosaicBoardThumbnailEffectMessage{cardId});
    });
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        ActiveEffectTargets(false);
        if (auto finish = std::exchange(finishCallback, {}))
            finish();
    });
}

void GroupLinksSkillEffect::Play(const ReleaseSkillGroupLinksEffect& effect, std::function<void()> onFinish)
{
    Play(effect.Id, effect.GroupLinksCardIds, true, std::move(onFinish));
}

void GroupLinksSkillEffect::Play(const RankupSkillGroupLinksEffect& effect, std::function<void()> onFinish)
{
    Play(effect.Id, effect.GroupLinksCardIds, false, std::move(onFinish));
}

// Both public overloads end here. With isRelease true the background loop, title background and
// release title show; with false, the rank-up title and the skill-up tag. The sound is only chosen
// at this point: it has to start together with the timeline, which waits for the board.
void GroupLinksSkillEffect::Play(int groupLinksId, const std::vector<int>& cardIds, bool isRelease,
                                 std::function<void()> onFinish)
{
    backgroundLoop->SetActive(isRelease);
    titleBackground->SetActive(isRelease);
    releaseTitle->SetActive(isRelease);
    rankupTitle->SetActive(!isRelease);
    skillUpTag->SetActive(!isRelease);
    seName = isRelease ? releaseSeName : rankupSeName;

    groupLinksCardIds = cardIds;
    finishCallback = std::move(onFinish);
    const auto cache = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(groupLinksId);
    // Emptied first, so that the board of an earlier Play does not stay in the container.
    mosaicBoardContainer->Remove();
    mosaicBoardContainer->Load(groupLinksId, StartAnimationtype::None, [this] { PlayTimeline(); }, false);

    const GroupLinksSkill& current = cache->CurrentActivationSkill;
    skillNameText->Format(cache->GroupLinksName, current.Rank);
    setCountText->Format(cache->TotalFrameSetCardCount(), cache->MaxFrameSetCardCount);
    descriptionText->SetText(current.IsValid() ? current.Skill->SkillDescriptionLong() : "");
}

void GroupLinksSkillEffect::PlayTimeline()
{
    ActiveEffectTargets(true);
    timeline->SetTime(0);
    timeline->Play();
    PlaySe(seName);
}

void GroupLinksSkillEffect::ActiveEffectTargets(bool isActive)
{
    GetObject()->SetActive(isActive);
    SetAllActive(targers, isActive);
}

void CompleteGroupLinksSkillEffect::OnWake()
{
    OnCue(stopMarkerId).Subscribe(this, [this] {
        if (IsActiveInHierarchy())
            timeline->Pause();
    });
    // The tap lets the timeline play on; the effect ends where it stops.
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        // A tap while the timeline is running does nothing. The end of the effect leaves
        // finishCallback empty, so a late tap cannot start the timeline again.
        if (!timeline->IsPlaying() && finishCallback)
            timeline->Play();
    });
}

void CompleteGroupLinksSkillEffect::Play(const CompleteSkillGroupLinksEffect& effect, std::function<void()> onFinish)
{
    finishCallback = std::move(onFinish);
    // The subscription of an earlier Play is dropped before a new one is made, and the handler
    // drops its own when it runs, so one stop of the timeline is answered once.
    stopped.Dispose();
    stopped = timeline->OnStopped().Subscribe(this, [this] {
        stopped.Dispose();
        ActiveEffectTargets(false);
        if (auto finish = std::exchange(finishCallback, {}))
            finish();
    });
    const auto cache = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(effect.Id);
    boardNameText->SetText(cache->GroupLinksName);
    mosaicBoardContainer->Remove();
    mosaicBoardContainer->Load(effect.Id, StartAnimationtype::None, [this] { PlayTimeline(); }, false);
}

void CompleteGroupLinksSkillEffect::PlayTimeline()
{
    ActiveEffectTargets(true);
    timeline->SetTime(0);
    timeline->Play();
}

void CompleteGroupLinksSkillEffect::ActiveEffectTargets(bool isActive)
{
    GetObject()->SetActive(isActive);
    SetAllActive(targers, isActive);
}

REGISTER_COMPONENT(GroupLinksEnhanceEffect);
REGISTER_COMPONENT(GetGroupLinksCardEffect);
REGISTER_COMPONENT(GroupLinksSkillEffect);
REGISTER_COMPONENT(CompleteGroupLinksSkillEffect);

} // namespace Orvel::GroupLinks
