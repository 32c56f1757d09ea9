#pragma once

#include "base/colour.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace Orvel {
class Image;
class Slider;
class TimelineDirector;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Guild {

class GuildRaidBattleHighScore;

/// The points of a raid battle, counted up against the damage at which each treasure box is earned.
class GuildRaidBattlePVCounter final : public Component {
public:
    /// An empty gauge and no boxes; `highScore` is the best before this battle.
    void Initialize(int64_t highScore);
    void StartBattleAnimation();
    /// The new total, counted up to from where the gauge stands. Ignored unless the count runs.
    void UpdateScore(int64_t pvScore, bool isCritical);
    void StopBattleAnimation();
    /// Shows the final total at once, and the record badge when it beats the best.
    void FinishBattleAnimation();
    void SetGaugeValue(float value);

    bool IsPlay() const { return isPlay; }
    int64_t NowPVScore() const { return nowPVScore; }
    int MaxScoreId() const { return maxScoreId; }
    Color GaugeColor() const;

    /// The value shown `time` seconds into a count-up: single precision, truncated.
    static int64_t CountUpValue(Ease curve, float time, float duration, int64_t start, int64_t end);

private:
    Routine CountUp();
    int64_t ProgressStep(float time, int64_t start, int64_t end, bool critical);
    void ShowScore(int64_t value, bool critical);
    void TreasureBoxStep(int count);
    void StopGaugeSound();

    Handle<UILocalizationText> scoreNowText;
    Handle<UILocalizationText> scoreMaxText;
    Handle<UILocalizationText> getTreasureBoxCountText;
    Handle<Slider> precendingLineSlider;
    Handle<Image> gaugeImage;
    Ease curve = Ease::OutQuad;
    /// Seconds of one count-up.
    float duration = 0.8f;
    Color criticalGaugeColor;
    Handle<TimelineDirector> playableDirectorTreasureBox;
    Handle<GuildRaidBattleHighScore> highScoreObj;
    FIELDS(scoreNowText, scoreMaxText, getTreasureBoxCountText, precendingLineSlider, gaugeImage, curve, duration,
           criticalGaugeColor, playableDirectorTreasureBox, highScoreObj)

    int64_t fromPVScore = 0;
    int64_t toPVScore = 0;
    int64_t highScore = 0;
    int64_t nowPVScore = 0;
    /// The box row aimed at next.
    int maxScoreId = 1;
    /// Every box the table holds has been earned: the gauge stays full and awards no more.
    bool isPassedAll = false;
    bool isPlay = false;
    bool isUpdated = false;
    bool isCritical = false;
    int seChannel = -1;
    RoutineHandle countUp;
};

} // namespace Orvel::Guild
