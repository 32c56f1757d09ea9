#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <vector>

namespace Orvel {
class CommonPushButton;
class CommonPushButtonGroup;
class Image;
class InfiniteGridScroll;
class Text;
class AvatarThumbnail;
class UILocalizationText;
struct GuildRaidStatusResponse;
} // namespace Orvel

namespace Orvel::Guild {

class GuildRaidMemoriaBonusSlot;
class RankingEffectCanvas;
class GuildRaidScrollTween;

/// The raid's top panel: the boss and the guild's damage against it, the challenges left, the clocks of the round, the
/// day's best and the history of attacks, and the buttons that start a challenge or open the raid's other screens.
class GuildRaidTop final : public Component {
public:
    NESTED_ENUM(ScrollTabType, Ranking, History);

    void OnWake() override;
    void Initialize();
    /// A question that it asked was answered yes: the round's end, or the weekly challenge. What comes next is its own,
    /// so the screen does not read the raid again as the question goes.
    Stream<Signal> OnGoingOn() const { return goingOn; }
    void Setup(Ref<GuildRaidStatusResponse> status, bool isBattlePlayed);
    /// After a screen above has closed, with no new status.
    void UpdateTop();
    /// The finalised rankings once, when `isFirst`, then the quota's rewards.
    Routine StartRewardEffect(bool isFirst);

    bool IsStartingBattle() const { return isStartingBattle; }
    /// A challenge that never reached its replay is over.
    void CancelStartingBattle() { isStartingBattle = false; }

    /// In the stored settings of the world: the weekly challenge asks no more.
    static bool IsSkipWeeklyCountCheckDialog();
    static void SetIsSkipWeeklyCountCheckDialog(bool isSkip);

    /// The first cell of the history older than the day's start (`resetHour` o'clock), or -1.
    static int SeparationIndex(const std::vector<DateTimeOffset>& attackedAt, DateTimeOffset now, int resetHour);
    /// The weekday as three capitals, MON for Monday.
    static std::string WeekdayText(DateTimeOffset time);

    int64_t ShownScore() const;

private:
    /// The quota's rewards, and the end of the challenge.
    void FinishRewardEffect();
    bool IsClickable() const;
    void UpdateRunButton();
    void UpdateRemainingCounts();
    void UpdateClocks();
    void OnTick();
    void StartCountAnimation(int64_t now, int64_t max, float duration);
    void CountUp(const Handle<UILocalizationText>& text, int64_t target, float duration);
    void SetupLists(bool isBattlePlayed);
    void SelectTab(int index);
    void RestartTweens(std::string_view id);
    void UpdateCheckBox();
    void SetupBuffMemoria();

    void OnRunClick();
    void OnCheckBoxClick();
    void OnRewardClick();
    void OnRankingClick();
    void OnPartyClick();
    void OnBonusClick();
    void StartBattle(int consumeType);
    std::string RoundKey() const;

    float countUpDuration = 0.7f;
    std::string inTopAnimationId = "raidtop@in";
    std::string outTopAnimationId = "raidtop@out";
    int resetHour = 5;
    std::string cantJoinToastTextFormat = "TownGuildRaidLayer-02";
    std::string notChallengeCountTextKey = "TownGuildRaidLayer-05";
    std::string updateDialogTitleLocalizationKey = "TownGuildRaidLayer-20";
    std::string updateDialogMessageLocalizationKey = "TownGuildRaidLayer-21";
    std::string updateDialogOkButtonLocalizationKey = "TownGuildRaidLayer-22";
    std::string timeCategoryFirstTextKey = "TownGuildRaidLayer-18";
    std::string timeCategorySecondTextKey = "TownGuildRaidLayer-19";
    std::string defaultMyRanking = "TownGuildRaidLayer-30";
    std::string skipWeeklyCountCheckDialogTextKey = "TownGuildRaidLayer-31";
    std::string showWeeklyCountCheckDialogTextKey = "TownGuildRaidLayer-32";

    Handle<CommonPushButton> runButton;
    Handle<CommonPushButton> partyButton;
    Handle<CommonPushButton> bonusButton;
    Handle<CommonPushButton> rankingButton;
    Handle<CommonPushButton> rewardButton;
    Handle<CommonPushButton> weeklyCountCheckBox;
    Handle<Image> scoreLineImage;
    Handle<EngineObject> remainingChallengeCountObject;
    Handle<EngineObject> battleJoinableAtObject;
    Handle<EngineObject> dayScoreAchievementObj;
    Handle<EngineObject> partyButtonMemoriaBadge;
    /// Set by the screen that the panel stands on.
    OptionalHandle<RankingEffectCanvas> rankingEffectCanvas;
    Handle<AvatarThumbnail> bossThumbnail;
    Handle<Text> bossNameText;
    Handle<Text> myRankingValue;
    Handle<InfiniteGridScroll> historyScroll;
    Handle<InfiniteGridScroll> rankingScroll;
    Handle<GuildRaidScrollTween> historyScrollObj;
    Handle<GuildRaidScrollTween> rankingScrollObj;
    /// Told in place of a list that holds nobody yet, as on a new day before anyone of the guild has attacked.
    Handle<EngineObject> historyEmpty;
    Handle<EngineObject> rankingEmpty;
    Handle<CommonPushButtonGroup> tabGroup;
    Vector2 defaultHistoryThumbnailSize{900, 128};
    Vector2 lineAddHistoryThumbnailSize{900, 148};
    Handle<GuildRaidMemoriaBonusSlot> memoriaBonusSlot;
    Handle<UILocalizationText> remainingDailyChallengeCountText;
    Handle<UILocalizationText> remainingWeeklyChallengeCountText;
    Handle<UILocalizationText> battleJoinableAtText;
    Handle<UILocalizationText> scoreMaxText;
    Handle<UILocalizationText> scoreNowText;
    Handle<UILocalizationText> timeText;
    Handle<UILocalizationText> timeCategoryText;
    Handle<UILocalizationText> nowDayText;
    Handle<UILocalizationText> nowTimeText;
    Handle<UILocalizationText> groupNameText;
    Handle<UILocalizationText> memoriaBonusUpText;
    Color scoreNowAchieveColor;
    Color cantChallengeCountColor;
    Color memoriaBonusUpColor;
    /// The bonus without a memoria of the theme: white, for a dark ground; the layout gives its panel's ink.
    Color memoriaBonusNoneColor = Color::White();
    FIELDS(countUpDuration, inTopAnimationId, outTopAnimationId, resetHour, cantJoinToastTextFormat,
           notChallengeCountTextKey, updateDialogTitleLocalizationKey, updateDialogMessageLocalizationKey,
           updateDialogOkButtonLocalizationKey, timeCategoryFirstTextKey, timeCategorySecondTextKey, defaultMyRanking,
           skipWeeklyCountCheckDialogTextKey, showWeeklyCountCheckDialogTextKey, runButton, partyButton, bonusButton,
           rankingButton, rewardButton, weeklyCountCheckBox, scoreLineImage, remainingChallengeCountObject,
           battleJoinableAtObject, dayScoreAchievementObj, partyButtonMemoriaBadge, rankingEffectCanvas, bossThumbnail,
           bossNameText, myRankingValue, historyScroll, rankingScroll, historyScrollObj, rankingScrollObj, historyEmpty,
           rankingEmpty, tabGroup, defaultHistoryThumbnailSize, lineAddHistoryThumbnailSize, memoriaBonusSlot,
           remainingDailyChallengeCountText, remainingWeeklyChallengeCountText, battleJoinableAtText, scoreMaxText,
           scoreNowText, timeText, timeCategoryText, nowDayText, nowTimeText, groupNameText, memoriaBonusUpText,
           scoreNowAchieveColor, cantChallengeCountColor, memoriaBonusUpColor, memoriaBonusNoneColor)

    Ref<GuildRaidStatusResponse> status;
    DateTimeOffset finishedAt;
    int separationCellIndex = -1;
    bool isPlayingRewardEffect = false;
    bool isStartingBattle = false;
    std::vector<int> bonusMemorias;
    std::vector<Tween> counting;
    Subject<Signal> goingOn;
};

} // namespace Orvel::Guild
