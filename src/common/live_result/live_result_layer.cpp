/*
 * Plays the result of a battle as a timeline that its own cues steer. The first appearance fills
 * the profiles and line-ups, and each appearance starts the timeline with the tracks of the
 * winning side. Cues arrive in PlayTimeline, which pauses at all but BackgroundEnd and records the
 * cue in the properties; a touch then sets the timeline going again. IsFinished reads that record,
 * and the detail and switch buttons do nothing until it says that an ending has been reached.
 */
#include "base/containers/collections.h"
#include "common/live_result/live_result_properties.h"
#include "common/live_result/live_result_widgets.h"
#include "common/live_result/unit_activity.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "messages/timeline_messages.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/player/player_entity.h"
#include "stage/timeline/timeline_player.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// The timeline's groups of tracks, and its cues.
constexpr char CommonTrackGroup[] = "Common";
constexpr char LiveResultTracks[] = "LiveResultTracks";
constexpr char WinLeftTrackGroup[] = "WinLeft";
constexpr char WinRightTrackGroup[] = "WinRight";
// The one cue that does not pause the timeline.
constexpr char BackgroundEnd[] = "BackgroundEnd";
// Here the timeline waits for the player's touch.
constexpr char OpeningEnd[] = "OpeningEnd";
// Either of the two switch cues counts as the ending for IsFinished.
constexpr char SwitchLose[] = "SwitchLose";
constexpr char SwitchWin[] = "SwitchWin";

// The centre is the first forward unit, or the first reserve if there are no forward units, so the
// deck must hold at least one unit.
LiveResultUserInfo ProfileOf(const BattleUnitDeck& deck, int64_t deckPower, std::string name)
{
    const Ref<BattleUnitInfo> center = First(AllUnitsOf(deck));
    return {deckPower, std::move(name), center->avatar_id, center->GetCenterUnitType()};
}

// Main units are left out. The activity must come from the same battle as the deck: its
// constructor enters each unit of both decks, which is why Find can be read through here. Members
// who dealt 100, 300 and 200 stand in that order at the start and as 300, 200, 100 at the end.
void LineUp(const BattleUnitDeck& deck, const UnitActivity& activity, LiveResultSetupUnit& start,
            LiveResultSetupUnit& ending)
{
    std::vector<LiveResultUnit> members;
    for (const Ref<BattleUnitInfo>& unit : AllUnitsOf(deck)) {
        if (!unit->is_main_unit)
            members.push_back({activity.Find(unit->uuid)->DealDamage, unit->avatar_id});
    }
    start.SetupStartResult(members);
    ending.SetupStartResult(OrderByDescending(members, &LiveResultUnit::DealDamage));
}

} // namespace

/// Announces who won a battle across worlds: the two sides face off, and at a touch the winners step forward.
class CommonLiveResultLayer final : public ViewLayerOf<CommonLiveResultProperties> {
    void InitializeOnce() override
    {
        startButton->OnClickUp().Subscribe(this, [this] { OnTouchStart(); });
        nextButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickNext(); });
        liveDetailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
        changeUserButton->OnClickUp().Subscribe(this, [this] { OnClickChangeUser(); });
        // Each handler captures its own copy of the id, as the loop's variable is gone when the
        // cue arrives.
        for (const std::string id : {BackgroundEnd, OpeningEnd, SwitchLose, SwitchWin})
            OnCue(resultTimeline, id).Subscribe(this, [this, id] { PlayTimeline(id); });
        // While OpeningEnd is the last cue, the back button stands in for a touch on the start
        // button, whose sound is then played by hand.
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (GetProperties()->TimelineMessageId == OpeningEnd) {
                OnTouchStart();
                startButton->PlaySe();
            }
        });
        // The front parts stay closed to touches until the player starts the ending, or until
        // BackgroundEnd if she has just watched the battle.
        frontParts->SetBlocksRaycasts(false);
    }

    void OnLayerAppearOnce() override
    {
        // The signed-in player is the attacker, so her deck goes on the left and the chosen
        // opponent's, the defender's, on the right. The deck powers come from the event's data and
        // the ranking, not from the battle result.
        const Ref<BattleBattleResult> result = Result();
        const Ref<PvpExRankingPlayer> opponent = GetProperties()->SelectedPvpRankingPlayer;
        const int64_t ownPower = EntityRepository::Get<PvpExEntity>()->PvpPlayer->attack_deck_total_battle_point;
        const std::string ownName = EntityRepository::Get<PlayerEntity>()->Player->name;
        leftProfile->SetupStartResult(ProfileOf(*result->attack_unit_deck, ownPower, ownName), true);
        rightProfile->SetupStartResult(
            ProfileOf(*result->defense_unit_deck, opponent->deck_total_battle_point, opponent->name), false);

        const UnitActivity activity(*result);
        LineUp(*result->attack_unit_deck, activity, *startLeftUnit, *endingLeftUnit);
        LineUp(*result->defense_unit_deck, activity, *startRightUnit, *endingRightUnit);
    }

    void OnLayerAppear() override
    {
        // IsWin speaks for the attacker, who stands on the left, so a win picks the left group.
        TimelinePlayer::PlayWithMute(resultTimeline, {CommonTrackGroup, LiveResultTracks,
                                                      Result()->IsWin() ? WinLeftTrackGroup : WinRightTrackGroup});
        // Being covered stops the timeline, so on return from the detail it goes straight to the ending that it had.
        if (IsFinished())
            resultTimeline->SetTime(changeUserFlag ? startWinFlame : startLoseFlame);
        // Coming back after an ending leaves the buttons usable; on any other appearance they are
        // closed until a cue or a touch opens them.
        frontParts->SetBlocksRaycasts(IsFinished());
    }

    Ref<BattleBattleResult> Result() const { return GetProperties()->BattleResponse->RealtimeBattleResult(); }

    bool IsFinished() const
    {
        const std::string cue = GetProperties()->TimelineMessageId;
        return cue == SwitchLose || cue == SwitchWin;
    }

    void PlayTimeline(const std::string& id)
    {
        // A pause holds the picture at the cue until OnTouchStart or OnClickChangeUser plays on.
        if (id != BackgroundEnd) {
            resultTimeline->Pause();
        } else if (GetProperties()->IsBattlePlay) {
            Broker::Publish(SkipTimelineMessage{});
            frontParts->SetBlocksRaycasts(true);
        }
        // Shown at OpeningEnd and hidden again by each other cue.
        startButton->SetActive(id == OpeningEnd);
        // Kept in the properties, where IsFinished and the back button look it up.
        GetProperties()->TimelineMessageId = id;
    }

    void OnTouchStart()
    {
        // Plays on from the pause at OpeningEnd, and opens the front parts that were closed until
        // now.
        resultTimeline->Play();
        startButton->SetActive(false);
        frontParts->SetBlocksRaycasts(true);
    }

    void OnClickNext()
    {
        // The battle's response goes back with the pop, for the view that receives it.
        const auto result = New<PopCommonLiveResultProperties>();
        result->TopBattleResponse = GetProperties()->BattleResponse;
        PopOwnView(result);
    }

    void OnClickDetail()
    {
        // Before an ending is reached there is nothing to come back to, as OnLayerAppear restores
        // the ending and no earlier point.
        if (!IsFinished())
            return;
        // No override is set for the left side, so the detail shows the signed-in player there, as
        // this screen does.
        const auto detail = New<CommonLiveResultDetailProperties>();
        detail->SetBattleResult(GetProperties()->BattleResponse);
        detail->SetRightPlayerName(GetProperties()->SelectedPvpRankingPlayer->name);
        detail->SetRightPlayerProfile(GetProperties()->SelectedPvpRankingPlayer);
        Director().Push(ViewNames::CommonLiveResultDetail, detail);
    }

    void OnClickChangeUser()
    {
        if (!IsFinished())
            return;
        // The flag is read before it is flipped. At first it is true, so the first press jumps to
        // 3.166667, the losers, and leaves it false; the second jumps to 3.666667, the winners,
        // and makes it true again. OnLayerAppear reads it the other way round, because it wants
        // the ending on show and not the next one.
        resultTimeline->SetTime(changeUserFlag ? startLoseFlame : startWinFlame);
        resultTimeline->Play();
        changeUserFlag = !changeUserFlag;
    }

    Handle<CommonPushButton> startButton, liveDetailButton, changeUserButton;
    Handle<CommonTouchNextButton> nextButton;
    // The left one is the signed-in player's.
    Handle<LiveResultProfile> leftProfile, rightProfile;
    /// In the order of the deck at the start, and by damage dealt at the end.
    Handle<LiveResultSetupUnit> startLeftUnit, startRightUnit, endingLeftUnit, endingRightUnit;
    Handle<TimelineDirector> resultTimeline;
    /// Where the losers' ending and the winners' start, in seconds.
    float startLoseFlame = 3.166667f;
    float startWinFlame = 3.666667f;
    // Holds back touches on the front of the screen while the opening runs.
    Handle<CanvasGroup> frontParts;
    FIELDS(startButton, liveDetailButton, changeUserButton, nextButton, leftProfile, rightProfile, startLeftUnit,
           startRightUnit, endingLeftUnit, endingRightUnit, resultTimeline, startLoseFlame, startWinFlame, frontParts)

    /// The next switch shows the losers.
    bool changeUserFlag = true;
};

REGISTER_COMPONENT(CommonLiveResultLayer);

} // namespace Orvel
