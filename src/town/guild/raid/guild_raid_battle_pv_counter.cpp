/*
 * Counts a battle's damage up on a gauge and awards treasure boxes as the value passes their
 * thresholds. UpdateScore only leaves a target and a flag, which the CountUp routine picks up on
 * its next frame and eases towards. Every value shown goes through ShowScore, which also moves on
 * to the next box. The expected order is Initialize, StartBattleAnimation, updates,
 * StopBattleAnimation, FinishBattleAnimation.
 */
#include "town/guild/raid/guild_raid_battle_pv_counter.h"

#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/guild/guild.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/sound_types.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "town/guild/raid/guild_raid_battle_high_score.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel::Guild {

void GuildRaidBattlePVCounter::Initialize(int64_t score)
{
    isUpdated = false;
    isCritical = false;
    maxScoreId = 1;
    isPassedAll = false;
    fromPVScore = toPVScore = 0;
    // Draws zero against the first box, so the box id and the passed flag must be reset before it.
    nowPVScore = ProgressStep(0, 0, 0, false);
    TreasureBoxStep(0);
    highScoreObj->Initialize();
    highScore = score;
}

void GuildRaidBattlePVCounter::StartBattleAnimation()
{
    if (isPlay)
        return;
    countUp.Stop();
    countUp = StartRoutine(CountUp());
}

void GuildRaidBattlePVCounter::UpdateScore(int64_t pvScore, bool critical)
{
    if (!isPlay)
        return;
    isUpdated = true;
    isCritical = critical;
    toPVScore = pvScore;
}

Routine GuildRaidBattlePVCounter::CountUp()
{
    isPlay = true;
    float elapsed = 0;
    nowPVScore = fromPVScore;
    bool critical = false;
    bool finished = false;
    for (;;) {
        if (isUpdated) {
            isUpdated = false;
            elapsed = 0;
            critical = isCritical;
            // The new count starts from the value on show, so the gauge doesn't jump: if 600 of
            // 1000 is reached when the total becomes 1500, it runs from 600 to 1500 over a full
            // duration.
            fromPVScore = nowPVScore;
            finished = false;
            seChannel = PlaySe(SeType::TreasureBoxGaugeUpGuildRaid);
        }
        // Idles between counts instead of ending, so that a later update is still picked up.
        if (finished || toPVScore == 0) {
            StopGaugeSound();
            co_await NextFrame();
            continue;
        }
        // Clamping draws one last step at exactly the full duration: at 0.81 of 0.8 seconds the
        // time becomes 0.8, and the count lands on its target.
        if (elapsed > duration) {
            finished = true;
            elapsed = duration;
        }
        nowPVScore = ProgressStep(elapsed, fromPVScore, toPVScore, critical);
        co_await NextFrame();
        elapsed += Time::Delta();
    }
}

int64_t GuildRaidBattlePVCounter::CountUpValue(Ease ease, float time, float seconds, int64_t start, int64_t end)
{
    // A count-up of no length is over as soon as it starts; 0/0 would make the value NaN.
    const float t = seconds > 0 ? time / seconds : 1.0f;
    // With OutQuad, halfway in time gives 0.75, so a count from 100 to 300 shows 250. Floats hold
    // whole numbers exactly only up to 16,777,216, so larger values can be slightly off until
    // FinishBattleAnimation shows the exact total.
    const float value = Eased(ease, t) * static_cast<float>(end - start) + static_cast<float>(start);
    return TruncateToLong(value);
}

int64_t GuildRaidBattlePVCounter::ProgressStep(float time, int64_t start, int64_t end, bool critical)
{
    const int64_t value = CountUpValue(curve, time, duration, start, end);
    ShowScore(value, critical);
    return value;
}

void GuildRaidBattlePVCounter::ShowScore(int64_t value, bool critical)
{
    const Table<GuildHuntDamageData> rows;
    const auto row = rows.FirstOrDefaultWithErrorLog(maxScoreId);
    const int64_t threshold = row ? row->TotalDamage : 0;
    gaugeImage->SetColor(critical ? criticalGaugeColor : Color::White());
    SetGaugeValue(threshold > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(threshold), 0.0f, 1.0f)
                                : 1.0f);
    scoreNowText->Set(value);
    scoreMaxText->Set(threshold);
    // A box needs more than its threshold; equalling it fills the gauge but earns nothing yet.
    if (!row || isPassedAll || threshold >= value)
        return;
    TreasureBoxStep(maxScoreId);
    // The last row is the table's ceiling: once it is passed the gauge stays full and earns nothing more.
    if (++maxScoreId >= static_cast<int>(rows.size())) {
        // With four rows, passing box 3 raises the id to 4, which puts it back to 3 and ends the
        // awards; the gauge is then still measured against row 3.
        maxScoreId = std::max(1, static_cast<int>(rows.size()) - 1);
        isPassedAll = true;
    }
}

void GuildRaidBattlePVCounter::TreasureBoxStep(int count)
{
    getTreasureBoxCountText->Set(count);
    // Zero is the reset from Initialize and only sets the label, without effect or sound.
    if (count == 0)
        return;
    playableDirectorTreasureBox->Play();
    PlaySe(SeType::TreasureBoxGetGuildRaid);
}

void GuildRaidBattlePVCounter::StopBattleAnimation()
{
    isPlay = false;
    countUp.Stop();
    StopGaugeSound();
}

void GuildRaidBattlePVCounter::StopGaugeSound()
{
    if (seChannel != -1 && ComponentLocator::Get<SoundManager>()->IsSEPlaying(seChannel))
        StopSe(SeType::TreasureBoxGaugeUpGuildRaid, seChannel);
    // Clearing the channel makes repeated calls harmless, as CountUp makes one on every idle
    // frame.
    seChannel = -1;
}

void GuildRaidBattlePVCounter::FinishBattleAnimation()
{
    ShowScore(toPVScore, isCritical);
    nowPVScore = toPVScore;
    // Equalling the best is no record: 5000 against 5000 shows no badge, 5001 does.
    if (highScore < toPVScore)
        highScoreObj->StartAnimation();
}

void GuildRaidBattlePVCounter::SetGaugeValue(float value)
{
    precendingLineSlider->SetValue(value);
}

Color GuildRaidBattlePVCounter::GaugeColor() const
{
    return gaugeImage->GetColor();
}

REGISTER_COMPONENT(GuildRaidBattlePVCounter);

} // namespace Orvel::Guild
