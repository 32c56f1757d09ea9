/*
 * Checks the lookup of a badge picture by lucky multiplier: nearly equal rates match, the first
 * entry wins, and a miss gives null and a logged error.
 */
#include "engine/render/picture.h"
#include "tests/support/expected_errors.h"
#include "town/lottery/result/gacha_result_icon_setting.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

Ref<Sprite> Badge(std::string name)
{
    const auto sprite = New<Sprite>(New<Texture>(Picture(2, 2)));
    sprite->name = std::move(name);
    return sprite;
}

TEST(GachaResultLuckyInfoSetting, AMultiplierFindsItsBadgeWithinAMillionthAndIsLoggedWhenAbsent)
{
    GachaResultLuckyInfoSetting setting;
    {
        const ExpectedErrors empty("GachaResultLuckyInfoSetting is empty");
        EXPECT_FALSE(setting.GetLuckyImage(2));
    }
    setting.luckyInfoSettingData = {{.rateValue = 1.5f, .luckyImage = Badge("x1.5")},
                                    {.rateValue = 2, .luckyImage = Badge("x2")},
                                    {.rateValue = 2, .luckyImage = Badge("second x2")}};
    EXPECT_EQ(setting.GetLuckyImage(2)->name, "x2") << "the first that matches";
    // 1.5000005 is about 0.0000005 from 1.5 and matches; 1.501 is 0.001 away and does not. An
    // exact comparison of floats would miss the first.
    EXPECT_EQ(setting.GetLuckyImage(1.5000005f)->name, "x1.5");
    const ExpectedErrors missing("No setting for lucky buff rate 1.501. Set the data of lucky buff rate 1.501.");
    EXPECT_FALSE(setting.GetLuckyImage(1.501f));
}

} // namespace
} // namespace Orvel::Lottery
