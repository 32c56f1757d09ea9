/*
 * Checks the number rules behind the battle status widgets without building any widget: how full a
 * gauge is, how much stamina a run leaves, and which sound and voice a combo step earns. Each test
 * passes literal numbers to a free or static function.
 */
#include "town/gvg/battle_status/battle_status_widgets.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

TEST(BattleStatusGauge, AnUnsetOrEmptyMaximumShowsAnEmptyGauge)
{
    const struct {
        int64_t value;
        int64_t maximum;
        float fill;
    } cases[] = {{2500, 2500, 1}, {1000, 4000, 0.25f}, {0, 3000, 0}, {5, 0, 0}, {0, 0, 0}, {7000, 3000, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GaugeFill(c.value, c.maximum), c.fill) << c.value << " of " << c.maximum;
}

TEST(BattleStatusGauge, StaminaWearsDownToTheRunsLimitAndNotBelowEmpty)
{
    EXPECT_FLOAT_EQ(BattleStatusDebuffGauge::Share(0, 10), 1);
    EXPECT_FLOAT_EQ(BattleStatusDebuffGauge::Share(7, 10), 0.3f);
    // The check above tolerates a tiny rounding error and this one does not: a share a hair over
    // 0.3 would miss the small colour.
    EXPECT_FALSE(BattleStatusDebuffGauge::Share(7, 10) > 0.3f) << "shown in the small colour";
    EXPECT_FLOAT_EQ(BattleStatusDebuffGauge::Share(12, 10), 0);
    EXPECT_FLOAT_EQ(BattleStatusDebuffGauge::Share(3, 0), 0) << "no limit";
}

TEST(BattleStatusCombo, TheSoundAndVoiceFollowTheTensThatTheCountCrosses)
{
    using enum VoicePlayType;
    const struct {
        int start;
        int count;
        SeType se;
        std::optional<VoicePlayType> voice;
    } cases[] = {
        {0, 1, SeType::GvGCombo, GvGFirstWin},
        {3, 4, SeType::GvGCombo, std::nullopt},
        {8, 12, SeType::GvG10Combo, GvGConsecutiveWins2},
        {9, 10, SeType::GvG10Combo, GvGConsecutiveWins3},
        {29, 30, SeType::GvG10Combo, GvGConsecutiveWins2},
        {30, 31, SeType::GvGCombo, std::nullopt},
        {39, 40, SeType::GvG10Combo, GvGConsecutiveWins1},
    };
    for (const auto& c : cases) {
        // What counts is whether the tens differ: 8 to 12 goes from 0 to 1 and gets the ten's
        // sound, 30 to 31 stays at 3.
        const ComboSound sound = ComboSound::Of(c.start, c.count, 30, 10);
        EXPECT_EQ(sound.Se, c.se) << c.start << " to " << c.count;
        EXPECT_EQ(sound.Voice, c.voice) << c.start << " to " << c.count;
    }
}

} // namespace
} // namespace Orvel
