#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/units/unit_types.h"

#include <glm/vec2.hpp>

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonPushButton;
class Slider;
class Text;
class UILocalizationText;
struct GachaRankupGachaTier;
} // namespace Orvel

namespace Orvel::Lottery {

class PickUpAvatarModel;
class PickUpListModel;
class RankupGachaDetailModel;

/// One tier of a rank-up lottery on its gauge: the plays at which it comes, the bonus it brings, and whether it is
/// next.
class GachaLotteryMarker final : public Component {
public:
    struct GachaLotteryMarkerIcon {
        float rate = 0;
        /// Shown for that bonus rate.
        Handle<EngineObject> rateImageResource;
        FIELDS(rate, rateImageResource)
    };

    void Setup(const GachaRankupGachaTier& tier, bool isNext);

private:
    std::vector<GachaLotteryMarkerIcon> lotteryMarkerIcons;
    Handle<UILocalizationText> count;
    Handle<EngineObject> effect;
    FIELDS(lotteryMarkerIcons, count, effect)
};

/// The gauge of a rank-up lottery: the plays so far, and a marker at each tier.
class GachaLottery final : public Component {
public:
    void Setup(const RankupGachaDetailModel& model);
    void Clear();

    void OnWake() override;

private:
    Handle<EngineObject> gachaLotteryMarkerParent;
    Handle<GachaLotteryMarker> originalGachaLotteryMarker;
    Handle<Slider> lotteryGageSlider;
    std::string commentLocalizationKey = "GachaLottery-Comment";
    Handle<Text> comment;
    FIELDS(gachaLotteryMarkerParent, originalGachaLotteryMarker, lotteryGageSlider, commentLocalizationKey, comment)

    std::vector<Handle<EngineObject>> cloneMarkers;
};

/// One rarity in which the featured member is offered; pressed, she is chosen in it.
class GachaPickUpInformationAvatarCell final : public Component {
public:
    void Setup(Ref<PickUpAvatarModel> model, bool isSelected);
    void SetSelect(bool isSelected);
    int AvatarId() const;
    Orvel::AvatarRarity AvatarRarity() const { return avatarRarity; }
    /// The shown member's avatar id at each tap.
    Stream<int> OnTapped() const { return tapped; }

    void OnWake() override;

private:
    Subject<int> tapped;
    Handle<CommonPushButton> button;
    Handle<EngineObject> selected;
    Handle<EngineObject> notSelected;
    Orvel::AvatarRarity avatarRarity{};
    FIELDS(button, selected, notSelected, avatarRarity)

    Ref<PickUpAvatarModel> model;
};

/// The selected pickup of a page: its picture and name, the pieces held towards it, and the rarities she is offered in.
class GachaPickUpInformation final : public Component {
public:
    /// `rankupModel` is the page's when it is a rank-up lottery; the result screen shows the panel without buttons.
    void Setup(Ref<PickUpListModel> model, const RankupGachaDetailModel* rankupModel, bool isResult);
    void SetSelectAvatar();
    void SetFragment(int value, int requiredValue);
    void SetupResult();
    /// The detail button of a pickup that has a detail screen of its own (a member, a memoria or its fragments).
    Stream<Signal> OnDetailTapped() const { return detailTapped; }
    /// Another member was chosen in the panel, which shows her already.
    Stream<Signal> OnAvatarChanged() const { return avatarChanged; }
    /// The change button, which asks for the page's choice of pickups. It stands only where there is one to make.
    Stream<Signal> OnChangeTapped() const { return changeTapped; }
    void SetChangeable(bool isChangeable);

    void OnWake() override;

private:
    Subject<Signal> detailTapped;
    Subject<Signal> avatarChanged;
    Subject<Signal> changeTapped;
    void OnClickDetail();
    void OnClickAvatarCell(int avatarId);

    Handle<EngineObject> pickupText;
    glm::vec2 tooltipOffset{300, 120};
    Handle<CommonPushButton> changeButton;
    Handle<CommonItemTypeThumbnail> selectThumbnail;
    Handle<EngineObject> selectAvatarRarity;
    std::vector<Handle<GachaPickUpInformationAvatarCell>> avatarCells;
    Handle<Text> avatarFragmentTitleText;
    Handle<Text> fragmentNameText;
    Handle<EngineObject> fragmentRoot;
    Handle<UILocalizationText> fragmentText;
    Handle<Slider> fragmentSlider;
    Handle<CommonPushButton> fragmentDetailButton;
    Handle<EngineObject> fragmentBase;
    Handle<Text> itemNameText;
    Handle<EngineObject> itemBase;
    Handle<CommonPushButton> itemDetailButton;
    Handle<GachaLottery> lottery;
    Handle<CommonPushButton> lotteryDetailButton;
    std::string avatarfragmentLocalizationKey = "GachaPickUpInformation-AvatarFragment";
    FIELDS(pickupText, tooltipOffset, changeButton, selectThumbnail, selectAvatarRarity, avatarCells,
           avatarFragmentTitleText, fragmentNameText, fragmentRoot, fragmentText, fragmentSlider, fragmentDetailButton,
           fragmentBase, itemNameText, itemBase, itemDetailButton, lottery, lotteryDetailButton,
           avatarfragmentLocalizationKey)

    Ref<PickUpListModel> model;
};

} // namespace Orvel::Lottery
