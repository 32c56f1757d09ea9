#include "town/lottery/result/gacha_result_icon_setting.h"

#include "base/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvel::Lottery {
namespace {

/// Equal within a millionth of the larger, and never closer than a few of the smallest floats.
bool Approximately(float a, float b)
{
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min() * 8);
    return std::abs(b - a) < tolerance;
}

} // namespace

Ref<Sprite> GachaResultLuckyInfoSetting::GetLuckyImage(float rateValue) const
{
    if (luckyInfoSettingData.empty()) {
        LogError("GachaResultLuckyInfoSettingが０件です。１件以上のデータを設定してください。");
        return nullptr;
    }
    for (const GachaResultLuckyInfoSettingData& data : luckyInfoSettingData)
        if (Approximately(data.rateValue, rateValue))
            return data.luckyImage;
    LogError("ラッキーバフ倍率：{0}の設定が存在しません。ラッキーバフ倍率：{1}のデータを設定してください。", rateValue,
             rateValue);
    return nullptr;
}

} // namespace Orvel::Lottery
