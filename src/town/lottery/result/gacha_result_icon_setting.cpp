#include "town/lottery/result/gacha_result_icon_setting.h"

#include "base/log.h"
#include "base/numbers/numeric.h"

namespace Orvel::Lottery {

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
