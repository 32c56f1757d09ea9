/*
 * Sells extra counts of several kinds for coins through one dialog. CurrentOffer turns the kind
 * into an Offer: price tiers, what is already bought, what one purchase may add and what remains.
 * OnLayerAppear reads the offer, sets the slider range from it and from the player's coins, and
 * ShowPrice follows the slider. Pressing the use button checks the offer and the coins, and
 * SendPurchase then sends the request that fits the kind. For PvpExBattle, arenaResult collects
 * errors along the way and is what the view pops on closing.
 */
#include "base/containers/collections.h"
#include "common/dialogs/spend/add_count_layer.h"
#include "common/dialogs/spend/price_tiers.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/produce/challenge_price.h"
#include "masterdata/tables/items/backstage.h"
#include "masterdata/tables/shop/vip.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/events/quests.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/produce.h"
#include "network/apis/pvp/pvp.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/apis/units/backstage.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/backstage_entity.h"
#include "network/models/produce_models.h"
#include "network/models/pvp_ex_term_error_handler.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

using Kind = AddCountCoinDialogType;

/// The most that one purchase adds where nothing else limits it.
constexpr int LimitAddCount = 100;

/// What is on sale, and how much of it the player has bought.
struct Offer {
    // Asked by the running number of a count, earlier purchases included: with an addedCount of 3,
    // the next one to buy is number 4.
    PriceTiers tiers;
    int addedCount = 0;
    /// The most that one purchase may add.
    int limit = LimitAddCount;
    /// How many more can be bought. None when there is no end.
    std::optional<int> remaining;
    bool isRemainingShown = true;
    /// Units that each count adds.
    int addQuantity = 1;
    /// Where it decides the limit.
    std::optional<int> vipLevel;

    /// Whether nothing is left once that many more are bought.
    bool IsNoRemainingAddCount(int count) const { return remaining && count >= *remaining; }
};

// For a fixed total, where the rest is both the limit of one purchase and the remaining count. A
// total of 10 with 4 bought gives 6 for both. With 12 bought the difference of -2 is raised to 0,
// which counts as sold out.
Offer UpTo(int total, PriceTiers tiers, int addedCount)
{
    const int remaining = std::max(total - addedCount, 0);
    return {.tiers = std::move(tiers), .addedCount = addedCount, .limit = remaining, .remaining = remaining};
}

// The total depends on the player's VIP level. Storing that level in the offer is also what makes
// ShowTerms display it, so offers built in other ways show none.
Offer UpToVipBonus(VipBonusType bonus, PriceTiers tiers, int addedCount)
{
    const int vipLevel = EntityRepository::Get<PlayerEntity>()->Player->VipLevel();
    Offer offer = UpTo(TotalBonusValue(bonus, vipLevel), std::move(tiers), addedCount);
    offer.vipLevel = vipLevel;
    return offer;
}

// Unlike WhileTiersLast, this lets the limit of one purchase shrink along with the remaining
// count.
Offer UpToLargestTier(const PriceTiers& tiers, int addedCount)
{
    return UpTo(tiers.LargestTo(), tiers, addedCount);
}

// The limit stays at LimitAddCount whatever remains: with a last tier ending at 30 and 25 bought,
// remaining is 5 and limit 100. Open-ended tiers leave remaining empty, and IsNoRemainingAddCount
// is then false for any count.
Offer WhileTiersLast(const PriceTiers& tiers, int addedCount)
{
    Offer offer{.tiers = tiers, .addedCount = addedCount};
    if (!tiers.IsOpenEnded())
        offer.remaining = std::max(tiers.LastTo() - addedCount, 0);
    return offer;
}

int PlayerCoins()
{
    return EntityRepository::Get<PlayerEntity>()->Coin->Total();
}

// Expresses an amount of coins as an item record, the form that the PvpEx request takes. Only type
// and quantity are filled in.
Ref<ItemEntity> CoinRecord(int64_t quantity)
{
    const auto record = New<ItemEntity>();
    record->type = ToInt(ItemType::coin);
    record->quantity = quantity;
    return record;
}

/// Sells extra counts for coins, at a price that rises with those already bought.
class CommonAddCountUsingCoinDialogLayer final : public AddCountLayer {
public:
    // The texts of one kind. OnLayerAppearOnce takes the first entry whose dialogType matches and
    // refuses a kind that has none, so a new kind needs an entry here as well as its cases in
    // CurrentOffer and SendPurchase.
    struct DialogParameter {
        Kind dialogType{};
        std::string titleLocalizationKey;
        std::string addCountTitleLocalizationKey;
        std::string cautionTextLocalizationKey;
        std::string confirmTextLocalizationKey;
        FIELDS(dialogType, titleLocalizationKey, addCountTitleLocalizationKey, cautionTextLocalizationKey,
               confirmTextLocalizationKey)
    };

private:
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    Offer CurrentOffer() const;
    void ShowTerms();
    void ShowPrice();
    // A disabled use button counts as nothing left, so the price area and the button colour treat
    // both states alike.
    bool IsNoRemainingAddCount(int count) const { return isDisabledUseButton || offer.IsNoRemainingAddCount(count); }
    int64_t TotalNeededCoin() const { return offer.tiers.CalcTotalNeededCoin(offer.addedCount, Quantity()); }
    void OpenPriceList() const;

    void OnClickUse();
    bool HasArenaGoneStale();
    bool NoteTermError();
    void SendPurchase(int cost);
    void BuyEquipmentCapacity(int cost);
    void BuyPvpExChallenges(int cost);
    void OnClosed();

    std::vector<DialogParameter> dialogParameters;
    Handle<UILocalizationText> addCountTitleText;
    Handle<UILocalizationText> requiredCoinCountText;
    Handle<EngineObject> goVipLevel;
    Handle<UILocalizationText> vipLevelText;
    Handle<EngineObject> goRemainingAddPossibleCount;
    Handle<UILocalizationText> remainingAddPossibleCountText;
    Handle<UILocalizationText> cautionText;
    Handle<CommonPushButton> priceListButton;
    std::string requiredCoinCountLocalization;
    std::string noRequiredCoinCountLocalization;
    std::string addCountTextLocalization;
    std::string noAddCountTextLocalization;
    FIELDS_WITH_BASE(AddCountLayer, dialogParameters, addCountTitleText, requiredCoinCountText, goVipLevel,
                     vipLevelText, goRemainingAddPossibleCount, remainingAddPossibleCountText, cautionText,
                     priceListButton, requiredCoinCountLocalization, noRequiredCoinCountLocalization,
                     addCountTextLocalization, noAddCountTextLocalization)

    Kind kind{};
    Offer offer;
    bool isDisabledUseButton = false;
    /// These two only for `PvpExBattle`.
    std::optional<PvpExTermErrorHandler> termErrorHandler;
    // Stays null for the other kinds, and OnClosed decides by that which result to pop.
    Ref<PopAddCountUsingCoinPvpExProperties> arenaResult;
};

void CommonAddCountUsingCoinDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = PropertiesAs<CommonAddCountUsingCoinDialogProperties>(ViewProperties());
    kind = arguments->DialogType();
    const auto texts = TryFirst(dialogParameters, [&](const auto& each) { return each.dialogType == kind; });
    if (!texts)
        return RefuseType(ToInt(kind));

    // The handler and the result are created as a pair and must stay one. HasArenaGoneStale tests
    // only the handler and then writes to arenaResult, while OnClosed tests only arenaResult and
    // then uses the handler.
    if (kind == Kind::PvpExBattle) {
        isDisabledUseButton = arguments->IsDisableUseButton();
        termErrorHandler = PvpExTermErrorHandler::Create(arguments->OpenedAt, {});
        arenaResult = New<PopAddCountUsingCoinPvpExProperties>();
        arenaResult->ViewName = arguments->ViewName;
    }

    // The choice between the two frames is made once. Later code goes through this handle, so it
    // has to be set before the subscriptions and Open.
    dialog = arguments->IsMountDialog() ? mountDialog : uniqeDialog;
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickUse();
    });
    priceListButton->OnClickUp().Subscribe(this, [this] { OpenPriceList(); });

    dialog->CurrentParameters().titleLocalization = texts->titleLocalizationKey;
    dialog->Open();
    price->SetupItemMiniThumbnail(ItemType::coin, 0);
    addCountTitleText->SetLocalizationKey(texts->addCountTitleLocalizationKey);
    cautionText->SetLocalizationKey(texts->cautionTextLocalizationKey);
    confirmText->SetLocalizationKey(texts->confirmTextLocalizationKey);
}

void CommonAddCountUsingCoinDialogLayer::OnLayerAppear()
{
    // When the kind has no texts, OnLayerAppearOnce returns before it picks a dialog, and there is
    // nothing to fill.
    if (!dialog)
        return;
    ActivateWalletBar({ItemType::coin});
    // Has to come before the steps below, since the terms, the slider range and the price all read
    // this member. Rebuilding it here picks up counts bought since the last appearance.
    offer = CurrentOffer();
    ShowTerms();

    // Pricing starts at the first count not yet bought: with 3 bought, at number 4. The range ends
    // at 1 or higher, so a player who cannot afford a single count still sees its price and learns
    // of the shortage on pressing the button.
    const int affordable = offer.tiers.CalcSliderMax(offer.addedCount + 1, offer.limit, PlayerCoins());
    slider->Initialize(1, std::max(affordable, 1), 1, [this] { ShowPrice(); });
    ShowPrice();
    // Only the colour is changed. A press still reaches OnClickUse, which explains in a toast why
    // nothing can be bought.
    dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->SetColor(!IsNoRemainingAddCount(0));
}

Offer CommonAddCountUsingCoinDialogLayer::CurrentOffer() const
{
    switch (kind) {
    case Kind::ProduceBoss:
        return UpToVipBonus(VipBonusType::produce_boss_challenge_purchase_limit,
                            PriceTiers::OfTable<ProduceBossChallengeRequiredCoinData>(),
                            EntityRepository::Get<ProduceEntity>()->Boss->PurchasedChallengeCount);
    case Kind::ProduceLessonStage:
        return UpToVipBonus(VipBonusType::produce_lesson_purchase_limit,
                            PriceTiers::OfTable<ProduceLessonStageChallengeRequiredCoinData>(),
                            EntityRepository::Get<ProduceEntity>()->LessonStage->PurchasedChallengeCount);
    case Kind::PvpBattle: {
        Offer battles =
            WhileTiersLast(PriceTiers::OfTable<PvpRecoverChallengeCountData>(),
                           EntityRepository::Get<PvpEntity>()->ChallengeOverview->recovered_challenge_count);
        // Hides the number only. The remaining count itself still ends the sale when it is used
        // up.
        battles.isRemainingShown = false;
        return battles;
    }
    case Kind::EquipmentPossessionLimit:
        return UpToLargestTier(PriceTiers::OfTable<EquipmentCountData>(),
                               EntityRepository::Get<PlayerEquipmentEntity>()->AddedMaxEquipmentCount());
    case Kind::RealEvent:
        if (const Ref<GameEventRaidInfo> raid = Raid())
            return WhileTiersLast(PriceTiers(raid->AddCountMasterData()), raid->purchased_challenge_count_by_coin);
        break;
    case Kind::BackstageGaugeExtension: {
        Offer gauge = UpToLargestTier(PriceTiers::OfTable<BackstageExtendGaugeData>(),
                                      EntityRepository::Get<BackstageEntity>()->Gauge()->extended_gauge_count);
        // One extension adds several points, and the dialog speaks of points: with a setting of 5,
        // two extensions read as 10.
        gauge.addQuantity = ToValue(CommonSettingType::gauge_point_increase_by_extension);
        return gauge;
    }
    case Kind::PvpExBattle:
        return WhileTiersLast(PriceTiers::OfTable<PvpExRecoverChallengeCountData>(),
                              EntityRepository::Get<PvpExEntity>()->Challenge->recovered_challenge_count);
    }
    // Reached when there is no raid or the kind has no case above. Limit and remaining are both 0,
    // so the dialog shows nothing for sale and OnClickUse sends nothing.
    return UpTo(0, {}, 0);
}

void CommonAddCountUsingCoinDialogLayer::ShowTerms()
{
    goVipLevel->SetActive(offer.vipLevel.has_value());
    vipLevelText->Set(offer.vipLevel.value_or(0));
    // This tests whether a remaining count exists, not whether it is above zero, so a sold-out
    // offer still shows its 0. The fallback 0 in the next line is used only while the object is
    // hidden.
    goRemainingAddPossibleCount->SetActive(offer.isRemainingShown && offer.remaining);
    remainingAddPossibleCountText->Set(offer.remaining.value_or(0));

    if (kind == Kind::EquipmentPossessionLimit) {
        // The highest maximum the player can reach: with 20 still on sale and a present maximum of
        // 100, the text says 120.
        cautionText->Set(offer.limit + EntityRepository::Get<PlayerEquipmentEntity>()->MaxEquipmentCount());
    } else if (kind == Kind::BackstageGaugeExtension) {
        cautionText->Set(offer.addQuantity);
        dialog->GetCommonDialogButton(ButtonType::Normal1)
            ->SetNameText(LocalizationText::Get("TownBackstageManagementDialogLayer-02"));
    }
}

void CommonAddCountUsingCoinDialogLayer::ShowPrice()
{
    // Covers a sold-out offer and a disabled button. Returning here avoids pricing a count that is
    // not for sale, since the slider stands at 1 even then.
    if (IsNoRemainingAddCount(0)) {
        price->SetPriceNone();
        price->SetPriceColor(false);
        requiredCoinCountText->SetLocalizationKey(noRequiredCoinCountLocalization);
        addCountText->SetLocalizationKey(noAddCountTextLocalization);
        return;
    }

    price->SetPrice(TotalNeededCoin());
    // True stands for too few coins here, the reverse of the button's SetColor, where true stands
    // for usable.
    price->SetPriceColor(PlayerCoins() < TotalNeededCoin());
    addCountText->SetLocalizationKey(addCountTextLocalization);
    addCountText->Set(offer.addQuantity * Quantity());

    // The price of the count after this purchase: with 3 bought and 2 chosen, 3 + 2 + 1 asks for
    // number 6. A tier for it is not enough, because a VIP total may end before the tiers do.
    // Hence the second test, whether anything is left after the chosen quantity.
    const std::optional<int> nextPrice = offer.tiers.PriceOf(offer.addedCount + Quantity() + 1);
    if (nextPrice && !IsNoRemainingAddCount(Quantity())) {
        requiredCoinCountText->SetLocalizationKey(requiredCoinCountLocalization);
        requiredCoinCountText->Set(*nextPrice);
    } else {
        requiredCoinCountText->SetLocalizationKey(noRequiredCoinCountLocalization);
    }
}

void CommonAddCountUsingCoinDialogLayer::OpenPriceList() const
{
    const auto list = New<CommonAddCountPriceListDialogProperties>();
    list->SetAddCountMasterData(offer.tiers.Tiers());
    list->SetAddedCount(offer.addedCount);
    Director().Push(ViewNames::CommonAddCountPriceListDialog, list);
}

void CommonAddCountUsingCoinDialogLayer::OnClickUse()
{
    // Has to come before the test for remaining counts, which is also true for a disabled button
    // and would show the wrong toast.
    if (isDisabledUseButton)
        return ShowLocalizedToast(this, "PvpExOutOfTermToast");
    // HasArenaGoneStale has already put the reason into arenaResult, so closing is enough:
    // OnClosed hands it to the caller.
    if (HasArenaGoneStale())
        return dialog->Close();
    if (IsNoRemainingAddCount(0)) {
        return ShowLocalizedToast(this, kind == Kind::EquipmentPossessionLimit
                                            ? "CommonAddCountUsingCoinDialogLayer-ToastMessage2"
                                            : "CommonAddCountUsingCoinDialogLayer-ToastMessage1");
    }

    // Kept in 64 bits until it has been compared with the coins. PlayerCoins() is an int, so a
    // cost that passes the test fits the narrowing cast below.
    const int64_t cost = TotalNeededCoin();
    if (cost > PlayerCoins())
        ShowCoinShortage(cost - PlayerCoins());
    else
        SendPurchase(static_cast<int>(cost));
}

bool CommonAddCountUsingCoinDialogLayer::HasArenaGoneStale()
{
    if (!termErrorHandler)
        return false;
    // A term error takes precedence, and the reset of the challenge count is looked at only
    // without one. The caller can thus tell the two reasons apart.
    if (NoteTermError())
        arenaResult->IsClickedUseError = true;
    else
        arenaResult->IsChallengeCountResetError = termErrorHandler->HasChallengeCountResetError();
    return arenaResult->IsClickedUseError || arenaResult->IsChallengeCountResetError;
}

bool CommonAddCountUsingCoinDialogLayer::NoteTermError()
{
    // The check runs before the flags are copied. Keep that order, as the flags belong to the
    // handler and the check may update them.
    const bool hasError = termErrorHandler->HasTermError();
    arenaResult->IsOutOfTermError = termErrorHandler->IsOutOfTermError;
    arenaResult->IsNextTermError = termErrorHandler->IsNextTermError;
    return hasError;
}

void CommonAddCountUsingCoinDialogLayer::SendPurchase(int cost)
{
    // Only the equipment, gauge and PvpEx requests carry the cost. The other kinds send no price
    // from here.
    switch (kind) {
    case Kind::ProduceBoss: return BuyBossChallenges(ProducePaymentType::coin);
    case Kind::ProduceLessonStage: return BuyLessonChallenges(ProducePaymentType::coin);
    case Kind::EquipmentPossessionLimit: return BuyEquipmentCapacity(cost);
    case Kind::RealEvent: return BuyRaidChallenges(GameEventChallengeCountPurchaseByCoinRequest());
    case Kind::PvpExBattle: return BuyPvpExChallenges(cost);
    case Kind::PvpBattle: {
        PvpChallengeCountRecoverRequest request;
        request.recover_quantity = Quantity();
        return Buy(request, "PvpChallengeCountRecoverResponse-ToastMessage");
    }
    case Kind::BackstageGaugeExtension: {
        BackstageGaugeExtendRequest request;
        // The number of extensions, not the points that the dialog displays.
        request.extend_gauge_count = Quantity();
        request.needs_coin_quantity_for_check = cost;
        return Buy(request, "CommonAddCountUsingCoinDialogLayer-BackstageGaugeExtension-UsedToast");
    }
    }
}

void CommonAddCountUsingCoinDialogLayer::BuyEquipmentCapacity(int cost)
{
    EquipmentCountRequest request;
    request.additional_max_equipment_count = Quantity();
    request.consume_coin_count = cost;
    // The count as read at the last appearance, which is also the one that the cost was worked out
    // from.
    request.current_add_max_equipment_count = offer.addedCount;
    // The quantity is copied when the request is sent, so the toast does not depend on the slider
    // when the answer arrives. With 20 bought and a returned maximum of 120, it names 100 and 120.
    QueueRequest(request, this, [this, count = Quantity()](const Ref<EquipmentCountResponse>& response) {
        const int capacity = response->max_equipment_count;
        CloseWith(LocalizationText::Format("EquipmentCountResponse-ToastMessage", capacity - count, capacity));
    });
}

void CommonAddCountUsingCoinDialogLayer::BuyPvpExChallenges(int cost)
{
    PvpExChallengeCountRecoverRequest request;
    request.consume_item_info = CoinRecord(cost);
    request.current_item_info = CoinRecord(ToPossession(ItemType::coin, 0));
    request.recover_quantity = Quantity();
    // For the maintenance error this handler does nothing, so it does not close the dialog. Other
    // errors go into arenaResult before Close, because OnClosed passes that object on.
    Buy(request, "PvpExChallengeCountRecoverResponse-ToastMessage", [this](const Row<ErrorData>& error) {
        if (error->NameType == ErrorNameType::OrvelMaintenancePvpExMaintenanceError)
            return;
        arenaResult->Error = error;
        dialog->Close();
    });
}

void CommonAddCountUsingCoinDialogLayer::OnClosed()
{
    DeactivateWalletBar();
    if (!arenaResult)
        return PopOwnView(New<PopAddCountUsingCoinDialogProperties>());
    // A press that met a term error has already recorded it. Otherwise the term is checked once
    // more, so the caller also learns of a term that ended while the dialog was open, even if the
    // player only closed it.
    if (!arenaResult->IsClickedUseError)
        NoteTermError();
    PopOwnView(arenaResult);
}

REGISTER_COMPONENT(CommonAddCountUsingCoinDialogLayer);

} // namespace
} // namespace Orvel
