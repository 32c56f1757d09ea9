#pragma once

#include "common/dialogs/shop/confirm_article.h"
#include "engine/reactive/stream.h"
#include "network/apis/shop/pass_records.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class ColorAmount;
class CommonBanner;
class CommonPushButton;
class InfiniteGridScroll;
class Price;
class Text;
class UILocalizationText;
class UITextureLoader;

namespace StageUpPass {

/// One banner of the side menu.
struct StageUpPassSideMenuModel {
    Ref<StageUpPassPassGroup> PassGroup;
    bool IsSelected = false;
    std::string BannerPath;
};

/// A pass group's banner: its coin balance, its time left and its badge.
class StageUpPassSideMenuCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void Setup(const Ref<StageUpPassSideMenuModel>& model);
    void UpdateSelected();
    void UpdateBadge();

private:
    void OnClick();

    Handle<CommonBanner> banner;
    Handle<EngineObject> selected;
    Handle<EngineObject> badge;
    FIELDS(banner, selected, badge)

    Ref<StageUpPassSideMenuModel> model;
};

/// The pass groups, one banner each, with one selected.
class StageUpPassSideMenu final : public Component {
public:
    void OnWake() override;
    /// Without `selectPassGroup`, the first group.
    void Setup(const std::vector<Ref<StageUpPassPassGroup>>& passGroups, Ref<StageUpPassPassGroup> selectPassGroup);
    /// An id that no banner carries selects nothing and is logged.
    void SelectSideMenu(int passGroupId, bool isRefresh);
    void ScrollRefresh();
    /// 0 while none is.
    int SelectedPassGroupId() const;

private:
    Handle<InfiniteGridScroll> sideMenuScroll;
    FIELDS(sideMenuScroll)

    std::vector<Ref<StageUpPassSideMenuModel>> models;
};

/// One pass of the lineup: for sale, running, sold out or locked.
class StageUpPassLineupCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void Setup(const Ref<StageUpPassPass>& pass, const Ref<StageUpPassPassGroup>& passGroup);

    /// The names of what it reports to its list besides a tap: its pass, the confirmation of a running pass's
    /// bonus, the caution and the daily bonus.
    static constexpr std::string_view PassAction = "pass";
    static constexpr std::string_view BonusConfirmAction = "bonusConfirm";
    static constexpr std::string_view CautionAction = "caution";
    static constexpr std::string_view DailyBonusAction = "dailyBonus";

private:
    void SetupRunning();
    void SetupForSale();
    void OnClickReceiveDailyBonus();

    Handle<CommonPushButton> mainButton;
    Handle<UITextureLoader> panelPicture;
    Handle<Text> nameText;
    Handle<EngineObject> advancePurchaseBadge;
    Handle<EngineObject> soldOutCover;
    Handle<EngineObject> lockCover;
    Handle<UILocalizationText> lockText;
    Handle<EngineObject> validityBlock;
    Handle<UILocalizationText> validityText;
    Handle<EngineObject> periodTag;
    Handle<UILocalizationText> periodTagText;
    Handle<EngineObject> limitTag;
    Handle<UILocalizationText> limitTagText;
    Handle<EngineObject> priceBlock;
    Handle<Price> price;
    Handle<EngineObject> paidLabel;
    Handle<CommonPushButton> dailyBonusButton;
    Handle<UILocalizationText> dailyBonusText;
    Handle<EngineObject> dailyBonusBadge;
    Handle<CommonPushButton> bonusConfirmButton;
    Handle<CommonPushButton> passCautionButton;
    Handle<ColorAmount> colorAmount;
    std::string receiveLocalization = "StageUpPassLineupCell-Receive";
    std::string receivedLocalization = "StageUpPassLineupCell-Received";
    FIELDS(mainButton, panelPicture, nameText, advancePurchaseBadge, soldOutCover, lockCover, lockText, validityBlock,
           validityText, periodTag, periodTagText, limitTag, limitTagText, priceBlock, price, paidLabel,
           dailyBonusButton, dailyBonusText, dailyBonusBadge, bonusConfirmButton, passCautionButton, colorAmount,
           receiveLocalization, receivedLocalization)

    Ref<StageUpPassPass> pass;
    Ref<StageUpPassPassGroup> passGroup;
};

/// A pass that the player chose. A running pass is only shown.
struct PassChoice {
    int PassId = 0;
    bool IsBackButtonOnly = false;
};

/// The passes of the selected group. A group without its passes asks the server for them.
class StageUpPassLineup final : public Component {
public:
    void OnWake() override;
    Stream<PassChoice> OnPassChosen() const { return passChosen; }
    /// Its own caution, or a pass's.
    Stream<Signal> OnCautionTapped() const { return cautionTapped; }
    /// The pass whose daily bonus the player asks for.
    Stream<int> OnDailyBonusAsked() const { return dailyBonusAsked; }
    /// None shows an empty lineup.
    void Setup(Ref<StageUpPassPassGroup> passGroup);
    void RequestStageUpPassDetail();
    void SetupUI(const StageUpPassPassGroup& passGroup);
    void Refresh();

private:
    Handle<InfiniteGridScroll> lineupScroll;
    Handle<EngineObject> loading;
    Handle<CommonPushButton> cautionButton;
    Handle<UILocalizationText> benefitComment;
    Handle<Text> commentText;
    Handle<EngineObject> durationBlock;
    Handle<UILocalizationText> durationLabel;
    Handle<UILocalizationText> durationValue;
    FIELDS(lineupScroll, loading, cautionButton, benefitComment, commentText, durationBlock, durationLabel,
           durationValue)

    Ref<StageUpPassPassGroup> currentPassGroup;
    /// As the list shows them.
    std::vector<Ref<StageUpPassPass>> passes;
    Subject<PassChoice> passChosen;
    Subject<Signal> cautionTapped;
    Subject<int> dailyBonusAsked;
};

/// A pass as the purchase confirmation shows it.
class StageUpPassPackInfo final : public IConfirmItemPackInfo {
public:
    StageUpPassPackInfo(Ref<StageUpPassPassGroup> passGroup, Ref<StageUpPassPass> pass);

    const Ref<StageUpPassPassGroup>& PassGroup() const { return passGroup; }
    const Ref<StageUpPassPass>& Pass() const { return pass; }

    bool IsDisplayPackThumbnail() const override { return false; }
    std::string PackThumbnailId() const override { return {}; }
    std::string PackName() const override;
    std::string PackDescription() const override;
    Ref<const IPrice> Price() const override { return price; }
    std::optional<PriceList> Prices() const override { return PriceList{price}; }
    ConfirmItemList ContentItems() const override { return contentItems; }
    DateTimeOffset EndAt() const override;

    bool HasPurchaseValidityPeriod() const override { return true; }
    bool IsValidityPeriod() const override { return pass->is_pass_active; }
    int AdditionalValidityDays() const override { return pass->receivable_days; }
    DateTimeOffset ValidityPeriodEndAt() const override { return pass->PassExpireAt; }

    int PurchasedDailyQuantity() const override { return 0; }
    int MaxDailyLimitQuantity() const override { return 0; }
    int PurchasedWeeklyQuantity() const override { return 0; }
    int MaxWeeklyLimitQuantity() const override { return 0; }
    int PurchasedMonthlyQuantity() const override { return 0; }
    int MaxMonthlyLimitQuantity() const override { return 0; }
    int PurchasedTotalQuantity() const override { return 0; }
    int MaxTotalLimitQuantity() const override { return 0; }
    bool IsSoldOutBecauseAlreadyPossession() const override { return false; }

private:
    Ref<StageUpPassPassGroup> passGroup;
    Ref<StageUpPassPass> pass;
    Ref<const IPrice> price;
    ConfirmItemList contentItems;
};

} // namespace StageUpPass
} // namespace Orvel
