/*
 * Declares the two components behind a ranking event's panel: a small block for one of the
 * player's rankings, and the panel that holds two such blocks. Calls from outside come in through
 * Show, Refresh and the Update methods. Taps go back out as streams, while closing and reloading
 * go through two plain callbacks. The panel keeps the server's answer and the state derived from
 * it in private members, beside a handle to the routine that reads it. Subjects stay private and
 * are exposed as streams, so outside code can listen but not publish.
 */
#pragma once

#include "base/colour.h"
#include "common/dialogs/common_dialog_properties.h"
#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "town/event/ranking/game_event_ranking_properties.h"
#include "view/view_director.h"

#include <functional>

namespace Orvel {

// Declared here without their headers, since this file names them just as arguments of handles,
// rows and Refs or as references. A source file that looks inside one of them has to include its
// header.
class AvatarLargeMask;
class CommonItemTypeThumbnail;
class SeparationTransition;
class TimelineDirector;
class CommonPushButton;
class GameEventPresentChanceTag;
class GameEventTopRemainingChallenge;
class Image;
class TweenAnimation;
class UILocalizationText;
struct ErrorData;
struct GameEventRaidInfo;
struct GameEventRankingEventIndexResponse;
struct GameEventRankingEventMyRanking;
struct RaidRankingEventData;
struct RaidRankingEventTermData;
struct RaidRankingReccomendData;
// The fixed underlying type makes these enums complete enough to be stored and passed by value
// below. It has to match the type in the full definition, or the two declarations conflict.
enum class RankingStatus : int32_t;
enum class RaidMode : int32_t;

/// The player's place in one ranking of a ranking event, and the way to that ranking.
class GameEventTopMyRanking : public Component {
public:
    void Setup(GameEventRanking::TabType tab, GameEventRanking::Period period,
               const Ref<GameEventRankingEventMyRanking>& record);
    // Receives a record but no tab or period, so whatever it needs of those has to come from what
    // the object already holds.
    void UpdateMyData(const Ref<GameEventRankingEventMyRanking>& record);
    void SetupForDefault();
    /// Each tap on its button: the tabs of the ranking that it shows.
    Stream<RankingTabs> OnRankingTapped() const { return rankingTapped; }

    void OnWake() override;

private:
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> pointText;
    Handle<CommonPushButton> rankingButton;
    std::string qualifyingTermTitleKey;
    std::string finalTermTitleKey;
    // Part of FIELDS, so each placed instance carries its own value. That lets one class serve
    // both the total and the recommended ranking of the panel.
    GameEventRanking::TabType totalOrRecommendTabType{};
    FIELDS(titleText, rankText, pointText, rankingButton, qualifyingTermTitleKey, finalTermTitleKey,
           totalOrRecommendTabType)

    GameEventRanking::Period period{};
    // Kept out of FIELDS, like the period above it: both are run-time state rather than configured
    // members.
    Subject<RankingTabs> rankingTapped;
};

/// The panel that the event top opens for a ranking event: the player's two rankings, the terms, the next point
/// reward, the recommended member, and the confirmations for choosing and fixing that member.
class GameEventTopRankingEvent : public Component {
public:
    using Period = GameEventRanking::Period;
    // A view of a string literal, whose storage lasts for the whole program, so it can be kept or
    // compared at any time without a copy.
    static constexpr std::string_view RecommendConfirmViewName = "RecommendConfirm";

    void Show(int raidId, RaidMode raidMode);
    /// Asks the server again with `initialize`, or when another screen has marked the ranking stale.
    void Refresh(bool initialize);
    void Close();
    /// Closes, and has the top load its index again.
    void OnErrorRefreshTop();
    Period GetPeriod() const;
    void ShowRecommendMemberConfirm();
    void OnClickChangeRecommendButton();
    void OnClickFilterButton();
    void ChangeSelectCharacter(int selectCharacterId, const Row<RaidRankingReccomendData>& reccomendData,
                               const Ref<GameEventRankingEventMyRanking>& myRanking, RankingStatus status);
    void UpdateFixBestCharacter(bool isFixBestCharacter);
    void UpdateRanking(int selectCharacterId);

    /// Open and answered.
    bool IsActiveAndEnabled() const { return IsActiveInHierarchy(); }
    /// The reading of the player's rankings, until it is answered or given up. Over when none is being read.
    RoutineHandle Indexing() const { return indexing; }
    bool IsContainerAnimating() const;

    // Each of these callbacks has a single slot: assigning a second function replaces the first.
    // They start empty, and calling an empty std::function throws std::bad_function_call, so test
    // or assign them before a call.
    std::function<void()> OnClose;
    std::function<void()> OnRefreshTop;
    /// The panel's buttons that do what the top's own would: once the panel has come in, each tap.
    Stream<> OnGachaTapped() const { return gachaTapped; }
    Stream<> OnHistoryTapped() const { return historyTapped; }
    Stream<> OnStartTapped() const { return startTapped; }
    Stream<> OnTipsTapped() const { return tipsTapped; }
    /// The member picked in the dialog that the panel opened.
    Stream<int> OnMemberChosen() const { return memberChosen; }
    /// The button that closed the question of `ShowRecommendMemberConfirm`.
    Stream<ViewButtonType> OnRecommendConfirmAnswered() const { return recommendConfirmAnswered; }
    // This and the next three members are public and plain, so a write from outside changes the
    // value without telling the panel. Redrawing needs a separate call.
    int SelectRecommendId = 0;
    bool IsOpenFilter = false;
    bool IsFixBestCharacter = false;
    Row<RaidRankingReccomendData> ReccomendData;

    void OnWake() override;
    void OnEnable() override;
    // Records the fact and does nothing else: a reading in progress is not stopped here, and no
    // subscription is dropped.
    void OnDisable() override { disabled = true; }

private:
    void PlayAvatarEffect();
    Routine PlayAvatarTimelineAfterTransition();
    // Takes its arguments by value, so the routine does not depend on variables of its caller that
    // may be gone when it resumes.
    Routine ReadIndex(int rankingEventId, RaidMode mode);
    void OnIndex(const Ref<GameEventRankingEventIndexResponse>& answer);
    void Setup();
    void SetupChangeRecommendButton();
    void SetupNextReward();
    void SetupAvatarLarge(int characterId);
    void UpdateNames();
    void SetBottom(bool hasPhysicalReward);
    void PushGameEventRanking(GameEventRanking::TabType tab, GameEventRanking::InnerTabType inner,
                              GameEventRanking::TermTabType term);
    void OnClickRankingReward();
    void OnClickRequest();
    void OnClickRankingShop();
    // The subject is passed in, so one check serves several buttons. Both the method and the
    // parameter are const, so publishing changes no member of the panel.
    void PublishUnlessAnimating(const Subject<>& tapped) const;
    void RankingErrorResponse(const ErrorData& error);
    int CarryOverPercent() const;
    std::string FinalMessage(const std::string& memberName) const;
    // The message is taken by value, so a caller can move a freshly built string in.
    Ref<CommonDialogProperties> RecommendConfirm(std::string message, bool withSecondary);

    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> closeButton;
    Handle<EngineObject> changeRecommendButtonRoot;
    Handle<CommonPushButton> changeRecommendButton;
    // Two instances of the same component, fed from separate records: myRankingTotal and
    // myRankingRecommend below.
    Handle<GameEventTopMyRanking> totalMyRanking;
    Handle<GameEventTopMyRanking> recommendMyRanking;
    Handle<UILocalizationText> primaryStartAt, primaryEndAt, finalStartAt, finalEndAt;
    Handle<EngineObject> scheduleObject;
    Handle<EngineObject> procedureObject;
    Handle<UILocalizationText> requestTimeLimit;
    Handle<CommonPushButton> requestButton;
    Handle<GameEventTopRemainingChallenge> remainingChallenge;
    Handle<AvatarLargeMask> avatarLarge;
    Handle<TimelineDirector> avatarLargeDirector;
    Handle<SeparationTransition> avatarLargeSparationTransition;
    Handle<CommonPushButton> pointRewardButton;
    Handle<TweenAnimation> containerAnimation;
    Handle<CommonPushButton> tipsButton, historyButton, rankingRewardButton, gachaButton, rankingShopButton,
        startButton;
    Handle<CommonItemTypeThumbnail> nextRewardThumbnail;
    Handle<EngineObject> nextRewardGaugeRoot;
    Handle<Image> nextRewardGauge;
    Handle<UILocalizationText> nextRewardPointText;
    std::string nextRewardGetAllLocalization;
    std::string nextRewardPointTextLocalization;
    Color nextRewardLabelDefaultColor = Color::Black();
    Color nextRewardLabelGetAllColor = Color::Black();
    Handle<GameEventPresentChanceTag> presentChanceTag;
    // Repeats the names of the members above it. A handle or setting added there has to be added
    // here too if it is to be handled like its neighbours; the run-time state below is left out on
    // purpose of the list.
    FIELDS(closeButtonRoot, closeButton, changeRecommendButtonRoot, changeRecommendButton, totalMyRanking,
           recommendMyRanking, primaryStartAt, primaryEndAt, finalStartAt, finalEndAt, scheduleObject, procedureObject,
           requestTimeLimit, requestButton, remainingChallenge, avatarLarge, avatarLargeDirector,
           avatarLargeSparationTransition, pointRewardButton, containerAnimation, tipsButton, historyButton,
           rankingRewardButton, gachaButton, rankingShopButton, startButton, nextRewardThumbnail, nextRewardGaugeRoot,
           nextRewardGauge, nextRewardPointText, nextRewardGetAllLocalization, nextRewardPointTextLocalization,
           nextRewardLabelDefaultColor, nextRewardLabelGetAllColor, presentChanceTag)

    Ref<GameEventRaidInfo> gameEventRaidInfo;
    Ref<GameEventRankingEventMyRanking> myRankingTotal;
    Ref<GameEventRankingEventMyRanking> myRankingRecommend;
    int rankingID = 0;
    RaidMode raidMode{};
    Period period{};
    // Held apart from SelectRecommendId, so the member on display and the member selected can
    // differ for a while. Each has its own name string below. Both ids start at 0.
    int displayRankingRecommendId = 0;
    Row<RaidRankingEventTermData> qualifyingData;
    Row<RaidRankingEventTermData> finalData;
    Row<RaidRankingEventData> rankingEventData;
    // The empty braces give the enumerator with value 0, whatever its name, until a real status is
    // stored.
    RankingStatus rankingStatusRecommend{};
    Ref<GameEventRankingEventIndexResponse> rankingEventIndexResponse;
    std::string displayRankingRecommendCharacterName;
    std::string selectRecommendCharacterName;
    int avatarId = 0;
    // False until OnDisable first runs, so code that reads it can tell a return to the panel from
    // its first appearance.
    bool disabled = false;
    bool isAvatarTransitionBound = false;
    // Indexing() hands out a copy of this handle, so a caller who wants to follow a later reading
    // has to ask again.
    RoutineHandle indexing;
    Subject<> gachaTapped, historyTapped, startTapped, tipsTapped;
    Subject<int> memberChosen;
    Subject<ViewButtonType> recommendConfirmAnswered;
};

} // namespace Orvel
