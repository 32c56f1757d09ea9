/*
 * Runs the purchase of a ranking event's present bonus, the panel shown once one is bought, and
 * the small tag that tells how the chance stands. The main panel sorts the offered rows into item,
 * coin and money, and a click passes the expiry check and then the holdings check before the
 * purchase request goes out. The answer is written into the shared raid info, then handed to
 * OnBonusActivated, and then the panel hides. The tag follows the raid info through a broker
 * message. Panel and tag each keep their own expiry time and a timer that redraws what is left.
 */
#include "town/event/present_chance/present_chance_widgets.h"

#include "base/containers/collections.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/events/game_event_time_zone.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/units/voice.h"
#include "messages/game_event_messages.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/ranking_event.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/item_possession.h"
#include "sound/voice_playback.h"
#include "town/event/shared/game_event_utility.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventPresentChancePresentButton);
REGISTER_COMPONENT(GameEventPresentChanceMain);
REGISTER_COMPONENT(GameEventPresentChanceResult);
REGISTER_COMPONENT(GameEventPresentChanceTag);

namespace {

/// The minutes part and the seconds part of what is left, or nothing once it is over.
std::optional<std::pair<int, int>> RestOf(DateTimeOffset expireAt)
{
    // The clock is read once, so that the test and the subtraction agree. An expiry equal to now
    // still counts as running and gives 0 and 0; with 2 minutes and 5 seconds left the pair is 2
    // and 5.
    const DateTimeOffset now = ServerDateTime::Now();
    if (expireAt < now)
        return std::nullopt;
    const TimeSpan rest = expireAt - now;
    return std::pair(rest.Minutes(), rest.Seconds());
}

bool IsSufficient(const RaidRankingEventPresentBonusData& bonus)
{
    return IsSufficientItem(bonus);
}

} // namespace

// An empty row means that this way of paying is not offered, and the button hides. Each call works
// out the price's colour again from what is held now, which is why RefreshButtons simply repeats
// it.
void GameEventPresentChancePresentButton::Setup(const Row<RaidRankingEventPresentBonusData>& bonus)
{
    if (!bonus)
        return SetActive(false);
    SetActive(true);
    itemIcon->Setup(bonus->ItemType, bonus->ItemId);
    consumeValueText->Set(bonus->ItemQuantity);
    consumeValueText->SetColor(IsSufficient(*bonus) ? consumeValueDefaultColor : consumeValueInsufficientColor);
    dropUpRateValueText->Set(bonus->DropUpRatePercentage());
    limitCountValueText->Set(bonus->LimitCount);
}

void GameEventPresentChanceMain::OnWake()
{
    itemButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickItem(); });
    coinButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickCoin(); });
    moneyButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickMoney(); });
    // A player update may arrive before Setup, while the three rows are still empty; a refresh
    // then would hide all three buttons.
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        if (isSetup)
            RefreshButtons();
    });
}

void GameEventPresentChanceMain::Setup(const Ref<GameEventRaidInfo>& raid)
{
    gameEvent = raid;
    SetActive(true);
    const auto entity = EntityRepository::Get<GameEventEntity>();
    PlayVoice(VoicePlayType::GameEventPresentChance, entity->RecommendCharacterId);
    // With an id of 0 the mask is left as it is.
    if (entity->RecommendAvatarId != 0)
        avatarLargeMask->Setup(entity->RecommendAvatarId, true, false);

    const auto& offered = raid->present_chance->PresentBonuses;
    const auto ofType = [&](auto test) {
        return FirstOrDefault(offered,
                              [&](const Row<RaidRankingEventPresentBonusData>& row) { return test(row->ItemType); });
    };
    // The first row of a kind wins, and a kind without a row leaves its field empty, which hides
    // the button and makes its click do nothing. Medals and consumable items share one button: if
    // both are offered, the one listed first is shown.
    itemPresent = ofType([](ItemType type) { return type == ItemType::medal || type == ItemType::consumable_item; });
    moneyPresent = ofType([](ItemType type) { return type == ItemType::money; });
    coinPresent = ofType([](ItemType type) { return type == ItemType::coin; });
    isSetup = true;
    RefreshButtons();
    // Has to be set before StartCountDown, which derives isExpired from it at once; the clicks
    // rely on that flag.
    expireAt = raid->present_chance->ExpireAt;
    StartCountDown();
    ShowWalletBar();
}

void GameEventPresentChanceMain::RefreshButtons()
{
    itemButton->Setup(itemPresent);
    coinButton->Setup(coinPresent);
    moneyButton->Setup(moneyPresent);
}

// Dropping the earlier timer keeps a repeated Setup from leaving two running. The first update
// does not wait for a tick, so no old time is shown meanwhile. Ticks pass without effect while the
// panel is inactive.
void GameEventPresentChanceMain::StartCountDown()
{
    timerDisposable.Dispose();
    UpdateTimeText();
    timerDisposable = RunEvery(this, 1, [this] {
        if (IsActiveInHierarchy())
            UpdateTimeText();
    });
}

void GameEventPresentChanceMain::UpdateTimeText()
{
    const auto rest = RestOf(expireAt);
    // Changes together with the text, so that the clicks agree with what the player reads. Once
    // the time is over, the text stays at 0 and 0.
    isExpired = !rest;
    countdownText->Format(rest ? rest->first : 0, rest ? rest->second : 0);
}

// Goes by the flag of the last UpdateTimeText, not by the clock, and tells the player why the
// click did nothing.
bool GameEventPresentChanceMain::CheckExpired()
{
    if (isExpired)
        ShowLocalizedToast(this, "GameEventPresentChance_Main-ExpiredToast");
    return isExpired;
}

void GameEventPresentChanceMain::ShowWalletBar()
{
    // The bar lists the item next to coins and money, so without an item row nothing is published
    // and the bar stays as it was.
    if (!itemPresent)
        return;
    Broker::Publish(ActiveWalletBar{
        .IsActive = true,
        .WalletItems = {{itemPresent->ItemType, itemPresent->ItemId}, {ItemType::coin, 0}, {ItemType::money, 0}},
        .IsEnabledBgImage = true});
}

void GameEventPresentChanceMain::OnEnable()
{
    // Brings the bar back only if OnDisable took it away, and the exchange clears the mark so that
    // this happens once per hiding. Before the first Setup there is nothing to restore; Setup
    // shows the bar itself.
    if (isSetup && std::exchange(hiddenWalletBar, false))
        ShowWalletBar();
}

void GameEventPresentChanceMain::OnDisable()
{
    // While the coin confirmation is open the bar is left alone. The mark then stays unset too, so
    // OnEnable does not publish the bar a second time.
    if (!isSetup || isPauseByCommonCoinConfirmDialog)
        return;
    Broker::Publish(ActiveWalletBar{.IsActive = false});
    hiddenWalletBar = true;
}

void GameEventPresentChanceMain::OnClickItem()
{
    if (!itemPresent || CheckExpired())
        return;
    if (IsSufficient(*itemPresent))
        return RequestSelectBonus(itemPresent);
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::shop});
    // Only a ranking event's link names the shop menu to open first; with another link, or none,
    // no first menu is set.
    if (const auto link = gameEvent->GetExternalLink().As<const IRankingEventExternalLink>())
        shop->SetFirstSelectMenuId(link->GetRankingShopMenuId());
    ViewDirector::Current().Push(ViewNames::TownShopTop, shop);
}

void GameEventPresentChanceMain::OnClickCoin()
{
    if (!coinPresent || CheckExpired())
        return;
    const int64_t held = ToPossession(ItemType::coin, 0);
    // Holding exactly the price is enough. With 30 held and a price of 50, the shortage passed on
    // is 20.
    if (held < coinPresent->ItemQuantity)
        return ShowCoinShortage(coinPresent->ItemQuantity - held);
    const auto confirm = New<CommonCoinConfirmDialogProperties>();
    confirm->SetConfirmMessage(
        LocalizationText::Format("TownGameEventPresentChanceLayer-ConfirmMessage", coinPresent->ItemQuantity));
    confirm->SetQuantity(coinPresent->ItemQuantity);
    confirm->SetEndAt(expireAt);
    // Set before the push, because opening the dialog may disable this panel, and OnDisable reads
    // the flag.
    isPauseByCommonCoinConfirmDialog = true;
    ViewDirector::Current()
        .Push(ViewNames::CommonCoinConfirmDialog, confirm)
        .OnResult(this, [this](const PopCommonCoinConfirmDialogProperties& answer) { OnCoinConfirmed(answer.IsOk()); });
}

void GameEventPresentChanceMain::OnCoinConfirmed(bool isOk)
{
    // Cleared whatever the answer was, so that the next time the panel is disabled, as by the Hide
    // after a purchase, the wallet bar goes away again.
    isPauseByCommonCoinConfirmDialog = false;
    // The ticks skip an inactive panel, so isExpired may date from before the dialog opened and is
    // renewed before CheckExpired reads it. If the chance ran out meanwhile, an accepted purchase
    // ends in the toast and sends no request.
    UpdateTimeText();
    if (isOk && !CheckExpired())
        RequestSelectBonus(coinPresent);
}

void GameEventPresentChanceMain::OnClickMoney()
{
    if (!moneyPresent || CheckExpired())
        return;
    if (IsSufficient(*moneyPresent))
        return RequestSelectBonus(moneyPresent);
    ShowLocalizedToast(this, "GameEventPresentChancePresentButton-MoneyInsufficientMessage");
}

// All three ways of paying end here, after the click has checked expiry and holdings. The request
// carries the row's id together with its full price.
void GameEventPresentChanceMain::RequestSelectBonus(const Row<RaidRankingEventPresentBonusData>& bonus)
{
    GameEventRankingEventPresentChanceSelectBonusRequest request;
    request.payment_item = New<ItemEntity>(
        ItemEntity{.id = bonus->ItemId, .quantity = bonus->ItemQuantity, .type = static_cast<int>(bonus->ItemType)});
    request.present_bonus_id = bonus->Id;
    request.ranking_event_id = gameEvent->raid_id;
    QueueRequest(std::move(request), this,
                 [this](const Ref<GameEventRankingEventPresentChanceSelectBonusResponse>& answer) {
                     // Comes before the callback, so that whoever listens finds the new state in
                     // the raid info. Hide comes last and, by way of OnDisable, also turns the
                     // wallet bar off.
                     gameEvent->UpdatePresentChance(answer->present_chance);
                     if (OnBonusActivated)
                         OnBonusActivated(answer->present_chance);
                     Hide();
                 });
}

void GameEventPresentChanceResult::Show(const GameEventPresentChance& model, int characterId)
{
    PlayVoice(VoicePlayType::GameEventPresentChanceSelected, characterId);
    SetActive(true);
    // Without an active bonus both texts keep what they showed. The count is the row's LimitCount,
    // whereas the tag shows the chance's own remaining_count.
    if (const auto& active = model.ActivePresentBonus) {
        dropUpRateText->Set(active->DropUpRatePercentage());
        remainingCountText->Set(active->LimitCount);
    }
}

void GameEventPresentChanceTag::OnWake()
{
    presentSelectButton->OnClickUp().Subscribe(this, [this] {
        if (gameEvent)
            GameEventUtility::OpenPresentChanceSelector(gameEvent);
    });
    presentChanceOffButton->OnClickUp().Subscribe(this, [this] {
        if (IsQualifyingOrFinalTerm())
            ShowLocalizedToast(this, "GameEventPresentChanceTag-ChanceOffToast");
    });
    presentChanceNowButton->OnClickUp().Subscribe(this, [this] {
        if (IsQualifyingOrFinalTerm())
            ShowLocalizedToast(this, "GameEventPresentChanceTag-ChanceNowToast");
    });
    // The raid info announces its change on the global broker, as the menu's event button hears it.
    Broker::Receive<UpdateGameEventPresentChanceMessage>().Subscribe(
        this, [this](const UpdateGameEventPresentChanceMessage& changed) {
            // A change applied at once also turns hiding on. One that is held back only leaves the
            // raid info and the mark, and Refresh applies it later with the flag of the last
            // Setup.
            if (!DisableImmediateSetup)
                return Setup(changed.GameEvent, true);
            gameEvent = changed.GameEvent;
            IsUpdated = true;
        });
}

bool GameEventPresentChanceTag::IsQualifyingOrFinalTerm() const
{
    return gameEvent && gameEvent->CurrentTimeZone &&
           (gameEvent->CurrentTimeZone->IsRankingQualifying() || gameEvent->CurrentTimeZone->IsRankingFinalTerm());
}

void GameEventPresentChanceTag::Setup(const Ref<GameEventRaidInfo>& raid, bool hide)
{
    // Stored before ShowState, which may end in ShowInactive, where the flag decides between
    // hiding the tag and showing its off state.
    hideWhenNotAppear = hide;
    if (!raid || !raid->GameEvent() || !raid->GameEvent()->PresentChanceApplicable())
        return Hide();
    gameEvent = raid;
    ShowState();
}

void GameEventPresentChanceTag::ShowState()
{
    SetActive(true);
    const GameEventPresentChance& chance = *gameEvent->present_chance;
    const bool isLive = chance.IsActiveBonusOrAppearanceChance();
    presentChanceOff->SetActive(!isLive);
    // The two flags are tested separately. If both are set, both parts show, and the countdown
    // goes to the offer's text because isPresentBonusNow stays false.
    presentChanceOn->SetActive(isLive && chance.is_appearance_present_chance);
    presentChanceNow->SetActive(isLive && chance.is_active_bonus);
    isPresentBonusNow = false;
    if (!isLive)
        return ShowInactive();
    expireAt = chance.ExpireAt;
    if (!chance.is_appearance_present_chance) {
        isPresentBonusNow = true;
        const auto& active = chance.ActivePresentBonus;
        activeBonusDropUpAndCountText->Format(active ? active->DropUpRatePercentage() : 0, chance.remaining_count);
    }
    StartCountDown();
}

// Reached when ShowState finds no live chance, and from the countdown when the time runs out. The
// reset is made in the shared raid info, so its other holders see the chance ended as well.
void GameEventPresentChanceTag::ShowInactive()
{
    if (gameEvent) {
        gameEvent->present_chance->ResetForExpire();
        gameEvent->UpdateBadge();
    }
    timerDisposable.Dispose();
    if (hideWhenNotAppear)
        return Hide();
    presentChanceOff->SetActive(true);
    presentChanceOn->SetActive(false);
    presentChanceNow->SetActive(false);
}

void GameEventPresentChanceTag::StartCountDown()
{
    timerDisposable.Dispose();
    UpdateCountDown();
    timerDisposable = RunEvery(this, 1, [this] {
        if (IsActiveInHierarchy())
            UpdateCountDown();
    });
}

void GameEventPresentChanceTag::UpdateCountDown()
{
    const auto rest = RestOf(expireAt);
    if (!rest)
        return ShowInactive();
    (isPresentBonusNow ? activeBonusRestCountdownText : appearRestCountdownText)->Format(rest->first, rest->second);
}

void GameEventPresentChanceTag::Refresh()
{
    // The mark is tested second, so it is not cleared while there is no raid info. The exchange
    // applies a held change once, however often Refresh is called.
    if (gameEvent && std::exchange(IsUpdated, false))
        Setup(gameEvent, hideWhenNotAppear);
}

} // namespace Orvel
