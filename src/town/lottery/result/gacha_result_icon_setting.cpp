/*
 * Looks up the badge of a lucky multiplier in a list read from data, and logs an error when there
 * is none to give.
 */
#include "town/lottery/result/gacha_result_icon_setting.h"

#include "base/log.h"
#include "base/numbers/numeric.h"

namespace Orvel::Lottery {

Ref<Sprite> GachaResultLuckyInfoSetting::GetLuckyImage(float rateValue) const
{
    if (luckyInfoSettingData.empty()) {
        LogError("GachaResultLuckyInfoSetting is empty. Set at least one row.");
        return nullptr;
    }
    // Compared with a tolerance, as the caller narrows the multiplier to float. The first matching
    // row wins.
    for (const GachaResultLuckyInfoSettingData& data : luckyInfoSettingData)
        if (Approximately(data.rateValue, rateValue))
            return data.luckyImage;
    LogError("No setting for lucky buff rate {0}. Set the data of lucky buff rate {1}.", rateValue, rateValue);
    return nullptr;
}

} // namespace Orvel::Lottery
