#pragma once

#include "common/notices/notice_popup.h"
#include "engine/routine/routine.h"
#include "masterdata/table.h"
#include "messages/player_messages.h"

namespace Orvel {

class InfiniteGridScroll;
class RankUpRewardCell;
class RankUpText;
class UILocalizationText;
struct MainUnitSkillData;
struct PlayerRankBonusData;

struct RankUpRewardModel {
    Row<PlayerRankBonusData> RankBonus;
    /// Only for a bonus that brings a skill.
    Row<MainUnitSkillData> MainUnitSkill;
    /// It belongs to the next rank.
    bool IsLock = false;
};

/// Celebrates a rise in the player's rank. Rises that come while it waits are shown as one.
class RankUp final : public NoticePopup {
public:
    bool IsStandbyShow() const { return rankUpParameter.has_value(); }
    /// Shows the rise as soon as the screen is free, with any other that comes meanwhile. Every rise that the player's
    /// answers tell comes here.
    void StandBy(const PlayerRankUpMessage& ranks);
    /// The device keeps the rank that she last saw, and every rise until it is shown: at the home, a rank above the one
    /// she last saw stands by, from that rank. So does a rise that a screen held back when the client stopped (killed
    /// behind a produce result, a reward or a purchase), once, and one that came while no answer could tell this
    /// device (the produce raising her while it was stopped, her sign-in already carrying the rank). The rest of the
    /// town heard of a rise in the run that earned it, or reads the rank from her sign-in.
    void StandByUnshown();

    void OnWake() override;

private:
    Routine ShowWhenFree();
    void Show(const PlayerRankUpMessage& ranks);
    void Close() override;
    void SetupLimit(int rank);
    void SetupRewards(const PlayerRankUpMessage& ranks);
    void AddRewards(const Rows<PlayerRankBonusData>& bonuses, bool isLock);

    Handle<RankUpText> beforeRankText;
    Handle<RankUpText> afterRankText;
    Handle<EngineObject> goRankUpReward;
    Handle<EngineObject> goRewardAdjuster;
    Handle<UILocalizationText> rankUpRewardText;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goNoScrollReward;
    std::vector<Handle<RankUpRewardCell>> noScrollRewards;
    Handle<EngineObject> limitRankRoot;
    Handle<UILocalizationText> rankUpConditionText;
    /// The reward title when this rank gives rewards, and when it only shows those of the next.
    std::string rankUpRewardLocalizationKey = "RankUp-11";
    std::string nextRankUpRewardLocalizationKey = "RankUp-08";
    /// The limit notice when a condition lifts the limit, and when none does.
    std::string releaseRankConditionLocalizationKey = "RankUp-13";
    std::string limitRankConditionLocalizationKey = "RankUp-14";
    /// The cue of the effect's timeline at which the limit sound plays.
    std::string limitSEAnimationId = "PlayLimitSE";
    FIELDS_WITH_BASE(NoticePopup, beforeRankText, afterRankText, goRankUpReward, goRewardAdjuster, rankUpRewardText,
                     gridScroll, goNoScrollReward, noScrollRewards, limitRankRoot, rankUpConditionText,
                     rankUpRewardLocalizationKey, nextRankUpRewardLocalizationKey, releaseRankConditionLocalizationKey,
                     limitRankConditionLocalizationKey, limitSEAnimationId)

    /// The ranks that are waiting to be shown, and those on the screen.
    std::optional<PlayerRankUpMessage> rankUpParameter;
    std::optional<PlayerRankUpMessage> shownRanks;
    std::vector<RankUpRewardModel> rewardModels;
};

} // namespace Orvel
