/*
 * Runs two full-screen effects over a blurred capture of the screen: a guild's rise in level, and
 * the results of finished guild events. The rank-up effect waits for view transitions to end
 * before it captures the blur and starts its timeline. Event results go through a queue: the
 * director hands one at a time to a single panel, whose timeline message starts the count-up of
 * points, and whose `OnClose` lets the next one play. While an effect shows, it borrows the back
 * key and must give it back when it closes.
 */
#include "town/guild/guild_effects.h"

#include "common/menu/menu_wiring.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/events/game_event.h"
#include "masterdata/guild/guild.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/timeline_messages.h"
#include "messages/tooltip_messages.h"
#include "network/apis/events/guild_event_reward.h"
#include "network/entities/guild/guild_entity.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/screen_transition.h"
#include "view/view_director.h"

namespace Orvel::Guild {
namespace {

constexpr float BlurFactor = 3;
constexpr float BlurShadeAlpha = 0.4f;

// A level without a master data row counts as a limit of 0, so for a guild at the lowest level the
// missing row before it makes the limit look raised.
int MaxMemberNumberOf(int level)
{
    const auto row = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, level);
    return row ? row->MaxMemberNumber : 0;
}

/// One prize of a finished guild event.
class GameEventGuildEndRewardCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<ItemEntity>& item) { thumbnail->Setup(item->ItemType(), item->id, item->quantity); }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    FIELDS(thumbnail)
};

} // namespace

// Both the transition layer and the blur component may be missing. Without the first the handle
// comes back empty; without the second the capture is returned unshaded.
Handle<ScreenTransition> CaptureBlur(const Handle<Transform>& parent, float fadeTime)
{
    const auto transition = ComponentLocator::GetOrNull<CommonScreenTransition>();
    if (!transition)
        return {};
    const Handle<ScreenTransition> capture = transition->CaptureBlurScreen(parent, fadeTime);
    if (const auto blur = capture->GetComponentInChildren<ScreenBlur>())
        blur->SetFactorAndColorIntensity(BlurFactor, BlurShadeAlpha);
    return capture;
}

void DestroyBlur(Handle<ScreenTransition>& capture)
{
    if (capture)
        Destroy(capture->GetObject());
    // The handle is emptied because the callers test it to decide whether a new capture is needed.
    capture = {};
}

void GuildRankUpEffect::OnWake()
{
    // Hides before it publishes, so a subscriber to `OnClosed` finds the blur destroyed and the
    // back key returned.
    closeButton->OnClickUp().Subscribe(this, [this] {
        Hide();
        closed.Publish();
    });
    // While it shows, the back key closes it as its button does, rather than leaving the guild under it.
    MenuWiring::TapOnBackKey(this, closeButton);
}

// Reads the new level from `GuildEntity`, which must therefore be updated, with `GuildInfo` set,
// before this is called. The level before is taken to be one lower: a guild now at 5 shows 4 and
// 5, even if it rose by more.
void GuildRankUpEffect::Play()
{
    DestroyBlur(blurredScreen);
    const int level = EntityRepository::Get<GuildEntity>()->GuildInfo->level;
    beforeRank.Set(level - 1);
    afterRank.Set(level);

    const int before = MaxMemberNumberOf(level - 1);
    const int after = MaxMemberNumberOf(level);
    // Exactly one of the two groups shows. With limits of 30 and then 35, the increased group
    // appears with 35; with 30 and 30, the unchanged one does.
    increasedLimitGroup->SetActive(before < after);
    unchangedLimitGroup->SetActive(before >= after);
    if (before < after)
        increasedLimitText->Set(after);

    SetActive(true);
    MenuWiring::LendBackKey(this, true);
    StartRoutine(PlayWhenSettled());
}

Routine GuildRankUpEffect::PlayWhenSettled()
{
    // Neither the dialog that closed to make way for the effect nor the effect itself may stand in the blur.
    timeline->GetObject()->SetActive(false);
    co_await WaitWhile([] {
        const ViewDirector& director = ViewDirector::Current();
        return director.IsTransitionRunning() || director.IsViewLeaving();
    });
    // A capture that already exists is kept, since overwriting the handle would leave its object
    // on screen with nothing to destroy it.
    if (!blurredScreen)
        blurredScreen = CaptureBlur(blurParent);
    timeline->GetObject()->SetActive(true);
    timeline->SetTime(0);
    timeline->Play();
    Orvel::PlaySe(SeType::RankUpPlayer);
}

void GuildRankUpEffect::RankText::Set(int level) const
{
    rankText->Set(level);
    backText->Set(level);
}

void GuildRankUpEffect::Hide()
{
    MenuWiring::LendBackKey(this, false);
    DestroyBlur(blurredScreen);
    SetActive(false);
}

void GameEventGuildEndReward::OnWake()
{
    skipButton->OnClickUp().Subscribe(this, [this] { Skip(); });
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (isDone)
            Close();
        else
            Skip();
    });
    // The back key is the close button's: a first press shows the whole result, the next one closes it.
    MenuWiring::TapOnBackKey(this, closeButton);
    // The message comes through the broker, not from this panel's own timeline, so a hidden panel
    // has to ignore it.
    Broker::Receive<UITimelineMessage>()
        .Where([this](const UITimelineMessage&) { return IsActiveInHierarchy(); })
        .Subscribe(this, [this](const UITimelineMessage&) { StartCountUp(); });
}

// The panel is reused for each queued result, so everything the previous one left behind is reset
// here before the timeline starts.
void GameEventGuildEndReward::Play(const GameEventGuildEventReward& reward)
{
    isDone = false;
    wasDone = false;
    timeline->SetTime(0);
    getPoint = reward.total_point;
    rewards = reward.rewards;
    // The old tween has to stop before the text goes to 0, or it would go on writing the previous
    // result's points. Emptying the handle also lets `Skip` see that no count-up has begun for
    // this result.
    countUp.Kill();
    countUp = {};
    pointText->Set(0);

    const bool hasRewards = !rewards.empty();
    noRewardObject->SetActive(!hasRewards);
    presentBoxMessage->SetActive(hasRewards);
    rewardScroll->GetObject()->SetActive(hasRewards);
    if (hasRewards) {
        // The grid is initialized once, at the first result that has rewards; `exchange` returns
        // the old flag, so later results go straight to clearing it.
        if (!std::exchange(isGridInitialized, true))
            rewardScroll->Initialize();
        rewardScroll->Clear();
    }

    // A result whose event is not in the master data has no period to show; the lookup has said so.
    const Row<IGameEvent> event = ToGameEvent(RaidType::guild_event, reward.id);
    const auto start = event ? event->GetStartAt() : std::nullopt;
    const auto end = event ? event->GetEndAt() : std::nullopt;
    if (start && end)
        periodText->Format(ServerDateTime::MoveToServerTimeZone(*start), ServerDateTime::MoveToServerTimeZone(*end));
    else
        periodText->SetDirectText("");
    rankingText->Set(reward.ranking);

    timeline->GetObject()->SetActive(true);
    timeline->Play();
    resultSeChannel = Orvel::PlaySe(SeType::GameEventGuildEventEndResult);
    // A value of -1 means that no count-up sound was started, which is what `Skip` checks before
    // stopping one.
    countUpSeChannel = -1;
    MenuWiring::LendBackKey(this, true);
    // Tooltips stay shut while the result is being presented. `OnUpdate` opens them again once it
    // is done, and `OnDisable` does so if the panel goes away earlier.
    Broker::Publish(EnableCommonTooltipOpenFlagMessage{.IsEnableOpen = false});
}

// Rewards are bound here rather than in `Play`, so they appear together with the count-up.
void GameEventGuildEndReward::StartCountUp()
{
    rewardScroll->Bind<GameEventGuildEndRewardCell>(rewards);
    rewardScroll->Refresh();
    countUp.Kill();
    countUp = Tweens::Value(this, 0, static_cast<float>(getPoint), countUpDuration,
                            [this](float value) { pointText->Set(static_cast<int>(value)); })
                  .OnStart([this] {
                      if (getPoint > 0)
                          countUpSeChannel = Orvel::PlaySe(SeType::GameEventGuildEventEndResultCountup);
                  })
                  .OnComplete([this] {
                      // The tween runs in floats, which cannot hold every int above 16,777,216:
                      // 16,777,217 would show one too few. The final text is therefore set from
                      // the integer itself.
                      pointText->Set(getPoint);
                      isDone = true;
                  });
}

// Brings the result to its end state from wherever it stands. If no count-up is running, one is
// started first, so that the rewards are bound and there is a tween to complete.
void GameEventGuildEndReward::Skip()
{
    timeline->JumpTo(timeline->Duration());
    if (!countUp.IsActive())
        StartCountUp();
    countUp.Complete();
    isDone = true;
    if (countUpSeChannel >= 0)
        ComponentLocator::Get<SoundManager>()->StopSE(countUpSeChannel, 0);
}

// The back key is returned before `OnClose` runs; if another result follows, its `Play` borrows
// the key again.
void GameEventGuildEndReward::Close()
{
    MenuWiring::LendBackKey(this, false);
    if (OnClose)
        OnClose();
}

void GameEventGuildEndReward::HideDirector()
{
    timeline->Stop();
    timeline->GetObject()->SetActive(false);
}

void GameEventGuildEndReward::OnUpdate()
{
    // `wasDone` turns the lasting `isDone` into a single event, so the message goes out once for
    // each result and not on every frame.
    if (isDone && !std::exchange(wasDone, true))
        Broker::Publish(EnableCommonTooltipOpenFlagMessage{.IsEnableOpen = true});
}

void GameEventGuildEndReward::OnDisable()
{
    MenuWiring::LendBackKey(this, false);
    Broker::Publish(EnableCommonTooltipOpenFlagMessage{.IsEnableOpen = true});
}

void GuildGameEventEndEffectDirector::OnWake()
{
    resultPanel->OnClose = [this] { OnClosePanel(); };
}

// Results are added behind those still waiting, and one blur serves the whole queue. Returning the
// director lets a caller chain `SetDone`, which is in place before playback starts, as that waits
// for `OnUpdate`.
GuildGameEventEndEffectDirector&
GuildGameEventEndEffectDirector::Enqueue(const std::vector<Ref<GameEventGuildEventReward>>& rewards)
{
    queue.insert(queue.end(), rewards.begin(), rewards.end());
    SetActive(true);
    if (!blurredScreen)
        blurredScreen = CaptureBlur(blurParent);
    return *this;
}

void GuildGameEventEndEffectDirector::OnUpdate()
{
    if (isPlaying || queue.empty())
        return;
    // The reference is copied before the pop, because `pop_front` destroys the queue's own.
    const Ref<GameEventGuildEventReward> next = queue.front();
    queue.pop_front();
    resultPanel->Play(*next);
    isPlaying = true;
}

// With two results queued, closing the first merely stops the panel's timeline: the blur stays,
// and the next `OnUpdate` plays the second. Closing the second hides everything and calls `done`.
void GuildGameEventEndEffectDirector::OnClosePanel()
{
    isPlaying = false;
    if (!queue.empty())
        return resultPanel->HideDirector();
    Hide();
    // `done` is emptied before the call, so it runs once, and the action may set a new one without
    // having it wiped afterwards.
    if (done)
        std::exchange(done, nullptr)();
}

void GuildGameEventEndEffectDirector::Hide()
{
    DestroyBlur(blurredScreen);
    SetActive(false);
}

REGISTER_COMPONENT(GuildRankUpEffect);
REGISTER_COMPONENT(GameEventGuildEndReward);
REGISTER_COMPONENT(GameEventGuildEndRewardCell);
REGISTER_COMPONENT(GuildGameEventEndEffectDirector);

} // namespace Orvel::Guild
