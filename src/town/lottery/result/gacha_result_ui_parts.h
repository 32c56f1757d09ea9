#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/events/gacha_labels.h"
#include "town/lottery/gacha_messages.h"

namespace Orvel {
class CommonItemTypeThumbnail;
class Text;
class UILocalizationText;
struct GachaExecuteFragmentRewardInfo;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;
class GachaButtonGroup;
class GachaPickUpInformation;
class GachaPoint;
class PickUpAvatarModel;

/// Said in place of the draw buttons when the featured member has just been completed.
class CollectComplete final : public Component {
public:
    void Setup(const PickUpAvatarModel& model);

private:
    Handle<Text> avatarTitleText;
    Handle<Text> avatarNameText;
    FIELDS(avatarTitleText, avatarNameText)
};

/// The fragment points that the draw earned.
class FragmentRewardPointInformation final : public Component {
public:
    void Setup(const GachaExecuteFragmentRewardInfo* info);

private:
    Handle<CommonItemTypeThumbnail> commonItemIcon;
    Handle<Text> title;
    Handle<UILocalizationText> informationText;
    FIELDS(commonItemIcon, title, informationText)
};

/// The panel of the result screen once the reveal is over: the buttons to draw again, or what stands in their place.
class GachaResultUIParts final : public Component {
public:
    NESTED_ENUM(ButtonFilter, None, CollectComplete, Limit);

    void Setup(Ref<DetailModelBase> detailModel, const GachaExecuteFragmentRewardInfo* fragmentRewardInfo,
               ButtonFilter buttonFilter, GachaPickupType pickupType);
    void UpdateByCoupon();
    /// A press of a button to draw again.
    Stream<ClickGachaMessage> OnClickGacha() const;

private:
    Handle<GachaButtonGroup> buttonGroup;
    Handle<GachaPoint> gachaPoint;
    Handle<GachaPickUpInformation> gachaPickUpInformation;
    Handle<Lottery::CollectComplete> collectComplete;
    Handle<EngineObject> limitFilter;
    Handle<FragmentRewardPointInformation> fragmentRewardPointInformation;
    Handle<UILocalizationText> cautionText;
    std::string cautionTextLocalizationKey = "GachaResultUIParts-Caution";
    std::string rankupGachaCautionTextLocalizationKey = "GachaResultUIParts-RankupCaution";
    FIELDS(buttonGroup, gachaPoint, gachaPickUpInformation, collectComplete, limitFilter,
           fragmentRewardPointInformation, cautionText, cautionTextLocalizationKey,
           rankupGachaCautionTextLocalizationKey)
};

} // namespace Orvel::Lottery
