#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "masterdata/tables/shop/vip.h"
#include "town/login_bonus/login_bonus_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class CommonPushButton;
class Graphic;
class RectSlider;
class SeparationTransition;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;

namespace LoginBonus {

/// Hides the detail button of item tooltips while the sequence runs, since nothing can be opened over it.
bool IsSequenceRunning();

/// The name under which a day of the monthly list reports its compensate button to its list.
inline constexpr std::string_view CompensateAction = "compensate";

/// A day of a calendar: the monthly top's and the multi-day campaign's.
class LoginBonusRewardCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<LoginBonusRewardModel>& model);

    void OnWake() override;
    void OnDestroy() override { getAnimation.DropAll(); }
    /// The reward of a missed day whose compensate button was tapped.
    Stream<int> OnCompensate() const { return compensated; }

private:
    void PlayGetAnimation();

    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> dayText;
    Handle<EngineObject> goSelect, goNext, goToday, goGetAnimation, goGetMark, goCompensateIcon;
    Handle<CommonPushButton> compensateButton;
    std::vector<Handle<TweenAnimation>> getAnimations, monthlyLoginBonusAnimations;
    OptionalHandle<SeparationTransition> separationTransition;
    double delayGetAnimation = 0.3;
    FIELDS(thumbnail, dayText, goSelect, goNext, goToday, goGetAnimation, goGetMark, goCompensateIcon, compensateButton,
           getAnimations, monthlyLoginBonusAnimations, separationTransition, delayGetAnimation)

    Ref<LoginBonusRewardModel> model;
    Lifetime getAnimation;
    Subject<int> compensated;
};

/// A plain reward of the one-day campaign and VIP tops.
class LoginBonusRewardThumbnail final : public Component {
public:
    void Setup(const VipLoginBonusData& row);
    void Setup(const ICampaignLoginBonusReward& reward, bool isSkipAnimation);

private:
    void Show(ItemType type, int id, int quantity, bool isPlayAnimation);

    Handle<CommonItemTypeThumbnail> thumbnail;
    std::vector<Handle<TweenAnimation>> animations;
    FIELDS(thumbnail, animations)
};

/// A day of the monthly list, or a reward of a count in the reward confirmation.
class LoginBonusListCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<MonthlyLoginBonusListModel>& model);
    void Setup(const Row<MonthlyLoginBonusReceivedCountRewardData>& row);

    void OnWake() override;

private:
    Handle<EngineObject> goDay;
    Handle<UILocalizationText> dayText;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<EngineObject> goGetMark, goCompensateIcon;
    Handle<CommonPushButton> compensateButton;
    Handle<EngineObject> symbolImage;
    FIELDS(goDay, dayText, thumbnail, goGetMark, goCompensateIcon, compensateButton, symbolImage)

    Ref<MonthlyLoginBonusListModel> monthlyLoginBonusListModel;
};

/// A reward for a count of received days, on the gauge.
class LoginbonusCountRewardThumbnail final : public Component {
public:
    void Setup(const Row<MonthlyLoginBonusReceivedCountRewardData>& row, bool isReceived);

    void OnWake() override;
    /// The count of the reward tapped.
    Stream<int> OnTap() const { return tapped; }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> dayText;
    FIELDS(thumbnail, button, dayText)

    Row<MonthlyLoginBonusReceivedCountRewardData> receivedCountReward;
    Subject<int> tapped;
};

/// The days received this month along a bar, and the count rewards on it.
class LoginBonusCountGauge final : public Component {
public:
    void Setup(const MonthlyLoginBonusData& monthly, int receivedDay);

    void OnWake() override;

private:
    Handle<RectSlider> slider;
    Handle<RectTransform> rewardThumbnailContainer;
    Handle<LoginbonusCountRewardThumbnail> countRewardThumbnail;
    FIELDS(slider, rewardThumbnailContainer, countRewardThumbnail)

    /// Those of the last set-up, which replaces them.
    std::vector<Handle<LoginbonusCountRewardThumbnail>> markers;
};

/// The compensations left this month, of the limit that the VIP level gives.
class LoginBonusCompensatedCount final : public Component {
public:
    void Setup(const LoginBonusMonthlyLoginBonus* record, bool isBadgeOn);

private:
    Handle<UILocalizationText> compensatedCountText;
    Handle<Graphic> compensatedCountGraphic;
    Color noRemainingCountColor = Color::FromBytes(0xD0, 0x40, 0x60);
    Handle<EngineObject> goBadge;
    FIELDS(compensatedCountText, compensatedCountGraphic, noRemainingCountColor, goBadge)

    std::optional<Color> defaultCompensatedCountTextColor;
};

} // namespace LoginBonus
} // namespace Orvel
