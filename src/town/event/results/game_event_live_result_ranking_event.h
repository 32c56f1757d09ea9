/*
 * Declares the part of a live result that shows ranking points, the player's two places and the
 * next reward. Setup has to come before the other calls mean anything, as it stores the response
 * and sets the flags. The timeline and the pause state are not kept here but read from the owning
 * live result. One parameter struct serves both the overall and the best character ranking, each
 * with its own texts, objects and counter.
 */
#pragma once

#include "base/colour.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {

class GameEventBattleScore;
class GameEventLiveResult;
class GameEventLiveResultRewardIcon;
class GameEventRewardCountUpAnimation;
class GameEventRewardTimelineMessageCountUp;
class IGameEventBattleResponse;
class TimelineDirector;
class UILocalizationText;
struct GameEventRaidInfo;
struct GameEventRankingEventMyRanking;

/// The ranking part of a won ranking-event battle: its points counted up, the player's places and how they moved, the
/// next overall reward, the rewards earned on the way, and the present chance that the battle may have brought.
class GameEventLiveResultRankingEvent : public Component {
public:
    NESTED_ENUM(RankDiffType, Up, Down, Stay);

    /// A place before and after the battle.
    struct GameEventRankingDiffParameter {
        // Setup on this struct leaves both texts alone; the component's SetupRankText fills them
        // afterwards.
        Handle<UILocalizationText> rankText;
        Handle<UILocalizationText> rankDiffText;
        Handle<EngineObject> diffUpObject;
        Handle<EngineObject> diffDownObject;
        Handle<EngineObject> diffStayObject;
        Handle<GameEventRewardTimelineMessageCountUp> countUpPoint;
        FIELDS(rankText, rankDiffText, diffUpObject, diffDownObject, diffStayObject, countUpPoint)

        /// Either may be empty, for no place.
        void Setup(const Ref<GameEventRankingEventMyRanking>& from, const Ref<GameEventRankingEventMyRanking>& to);
        // Compares the numbers alone and knows nothing of missing places, which Setup rules out
        // for the place before the battle.
        static RankDiffType GetRankDiff(int fromRank, int toRank);
        void Complete() const;

        Ref<GameEventRankingEventMyRanking> From;
        Ref<GameEventRankingEventMyRanking> To;
        // Always the plain distance, so it is shown only when DiffType is Up or Down.
        int AbsDiffRank = 0;
        RankDiffType DiffType = RankDiffType::Stay;
    };

    // The raid may be empty, and then no present chance appears. The response and its battle
    // result are read unchecked, so they must be there.
    void Setup(Ref<GameEventRaidInfo> gameEvent, Ref<IGameEventBattleResponse> response);
    bool IsDone() const;
    void SkipAnimation();
    // Finishes the three point counters and those of both places, but does not move the timeline.
    void Complete();
    // True only after IsDone and once the point counters are complete; the update check in OnWake
    // polls it.
    bool CanPushPresentChance() const;
    std::string_view ToRankDiffLocalization(RankDiffType diffType) const;

    void OnWake() override;

private:
    bool IsPaused() const;
    Handle<TimelineDirector> Director() const;
    void SetupRankText(const GameEventRankingDiffParameter& parameter) const;
    void SetupNextRewards(int rankingEventId, int64_t overallTotalScore);
    Routine ResumeWhenToastsAreGone();
    Routine OpenPresentChanceSoon();

    // Has to be set before use, since IsPaused and Director go through it unchecked.
    Handle<GameEventLiveResult> liveResult;
    Handle<GameEventBattleScore> battleScore;
    Handle<GameEventRewardCountUpAnimation> clearPointCountUp;
    Handle<GameEventRewardCountUpAnimation> scorePointCountUp;
    Handle<GameEventRewardCountUpAnimation> totalGainPointCountUp;
    Handle<UILocalizationText> memoriaGainBonusText;
    Handle<UILocalizationText> itemGainBonusText;
    GameEventRankingDiffParameter totalRankParameter;
    GameEventRankingDiffParameter bestCharacterRankParameter;
    Handle<EngineObject> nextRewardRoot;
    // The number of icons caps how many rewards of the next cell can be shown; spare icons are
    // hidden.
    std::vector<Handle<GameEventLiveResultRewardIcon>> nextRewards;
    Handle<EngineObject> noNextRewardRoot;
    Handle<UILocalizationText> nextRewardPointText;
    // The colours come in pairs, for a changed and an unchanged place, and both rankings share
    // them.
    Color rankChangedRankTextColor;
    Color rankNotChangedRankTextColor;
    Color rankChangedDiffTextColor;
    Color rankNotChangedDiffTextColor;
    std::string rankUpDiffLocalizationKey = "GameEventLiveResultRankingEvent-RankUpDiff";
    std::string rankDownDiffLocalizationKey = "GameEventLiveResultRankingEvent-RankDownDiff";
    std::string rankStayDiffLocalizationKey = "GameEventLiveResultRankingEvent-RankStayDiff";
    std::string nextPointLocalization = "GameEventLiveResultRankingEvent-NextPoint";
    std::string noNextPointLocalization = "GameEventLiveResultRankingEvent-NoNextPoint";
    FIELDS(liveResult, battleScore, clearPointCountUp, scorePointCountUp, totalGainPointCountUp, memoriaGainBonusText,
           itemGainBonusText, totalRankParameter, bestCharacterRankParameter, nextRewardRoot, nextRewards,
           noNextRewardRoot, nextRewardPointText, rankChangedRankTextColor, rankNotChangedRankTextColor,
           rankChangedDiffTextColor, rankNotChangedDiffTextColor, rankUpDiffLocalizationKey,
           rankDownDiffLocalizationKey, rankStayDiffLocalizationKey, nextPointLocalization, noNextPointLocalization)

    Ref<GameEventRaidInfo> gameEvent;
    Ref<IGameEventBattleResponse> response;
    // Set by Setup from the overall point rewards; false when there are none.
    bool hasItemToast = false;
    // Turns true when the toast cue is handled, not when the toasts have gone.
    bool isItemToasted = false;
    // Means that a present chance is still waiting to be opened; it is cleared as soon as the
    // opening routine starts.
    bool appearPresentChance = false;
};

} // namespace Orvel
