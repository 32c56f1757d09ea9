#include "town/pvp/arena_top_layer.h"

#include "common/arguments/battle_properties.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/downloads/download_spot_view.h"
#include "common/live_result/live_result_properties.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_sequences.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/back_button_messages.h"
#include "messages/player_messages.h"
#include "network/apis/pvp/pvp_records.h"
#include "sound/se_playback.h"
#include "town/pvp/arena_take_up.h"
#include "town/pvp/pvp_result_reward.h"
#include "town/pvp/pvp_utility.h"
#include "town/pvp/pvp_widgets.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void ArenaTopLayer::InitializeOnce()
{
    // Once: a screen that loads again, after views above it had it unloaded, has replayed it already.
    if (const auto arguments = GetView()->Properties.As<ArenaTopProperties>())
        takenUpReplay = std::exchange(arguments->TakenUpReplay, nullptr);
    shopButton->OnClickUp().Subscribe(this, [this] { OpenShop(); });
    plusButton->OnClickUp().Subscribe(this, [this] { OnClickPlus(); });
    syncButton->OnClickUp().Subscribe(this, [this] { OnClickSync(); });
    reloadButton->OnClickUp().Subscribe(this, [this] { OnClickReload(); });
    battlePlayButton->OnClickUp().Subscribe(this, [this] { StoredSettings::SetInt(BattlePlayKey(), !IsBattlePlay()); });
    battlePlayButton->SetStateOn(IsBattlePlay(), true);

    for (const Handle<PvpPlayerCell>& rival : rivals)
        rival->OnBattleTapped().Subscribe(
            this, [this](const Ref<IPvpRankingPlayer>& opponent) { OnBattleRequest(*opponent); });
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { playerStatus->SetupRank(); });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy() || resultReward->IsActiveInHierarchy())
            return;
        PlaySe(SeType::Select);
        PopView();
    });
}

void ArenaTopLayer::OnLayerEnter()
{
    RunRoutine(this, NotifyWhenFree());
}

Routine ArenaTopLayer::NotifyWhenFree()
{
    const auto tutorial = ComponentLocator::GetOrNull<TutorialSequences>();
    co_await WaitWhile([tutorial] { return tutorial && tutorial->IsPlaying(); });
    // The notice waits for her next visit: over the replay, it would stand between her and what it brought.
    ComponentLocator::Get<DownloadSpotView>()->DownloadIfNeeded(GetView()->Name(), this, [this] {
        if (const Ref<BattleProperties> replay = std::exchange(takenUpReplay, nullptr))
            TakeUp(replay);
        else
            ShowSyncNotificationIfDue();
    });
}

void ArenaTopLayer::OnLayerAppear()
{
    playerStatus->SetupProfile(GameMode::stage);
    SetupDeckSyncCoolTime();
}

bool ArenaTopLayer::IsBattlePlay() const
{
    return StoredSettings::GetInt(BattlePlayKey(), 1) == 1;
}

void ArenaTopLayer::SetupDeck()
{
    playerStatus->SetupDeck(Deck());
    goSyncBadge->SetActive(IsSyncDue(Deck().LastSyncAt));
}

void ArenaTopLayer::OnDeckUpdated()
{
    SetupDeck();
    SetupDeckSyncCoolTime();
}

void ArenaTopLayer::PushOnClick(const Handle<CommonPushButton>& button, std::string_view viewName)
{
    button->OnClickUp().Subscribe(this, [viewName] { Director().Push(viewName); });
}

bool ArenaTopLayer::LockReload(std::function<void()> onUnlocked)
{
    if (clickLocker && clickLocker->IsLockClick())
        return false;
    if (onUnlocked)
        onUnlocked = Owner(this).Guard(std::move(onUnlocked));
    clickLocker = ComponentLocator::Get<RepeatClickLocker>()->Lock(reloadButton, std::move(onUnlocked));
    return true;
}

void ArenaTopLayer::PushBattle(Ref<Properties> battle, std::function<void()> returned)
{
    ComponentLocator::Get<DownloadSpotView>()->DownloadIfNeeded(
        GetView()->Name(), this, [this, battle, returned = std::move(returned)] {
            Director().Push(ViewNames::Battle, battle).OnResult(this, [returned] {
                if (returned)
                    returned();
            });
        });
}

void ArenaTopLayer::PushResultDetail(Ref<IBattleResult> battle, const Ref<IOtherPlayerProfile>& opponent)
{
    const auto detail = New<CommonLiveResultDetailProperties>();
    detail->SetBattleResult(std::move(battle));
    detail->SetRightPlayerName(opponent->PlayerName());
    detail->SetRightPlayerProfile(opponent);
    Director().Push(ViewNames::CommonLiveResultDetail, detail);
}

bool ArenaTopLayer::IsSyncDue(DateTimeOffset last) const
{
    return Deck().is_increased_deck_total_battle_point &&
           ServerDateTime::Now() - last >= TimeSpan::FromDays(DeckSyncNotificationIntervalDays);
}

void ArenaTopLayer::ShowSyncNotificationIfDue()
{
    const auto dismissedAt =
        DateTimeOffset::TryParse(StoredSettings::GetString(StoredSettingsKeys::PvpDateTimeOfLastDeckSyncNotification));
    if (!IsSyncDue(std::max(dismissedAt.value_or(DateTimeOffset::MinValue()), Deck().LastSyncAt)))
        return;

    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("TownPvpTopLayer-DeckSyncNotificationDialog-Title"));
    dialog->SetMessage(LocalizationText::Get("TownPvpTopLayer-DeckSyncNotificationDialog-Message"));
    dialog->SetBackButton(LocalizationText::Get("dialog_button_close"));
    dialog->SetPrimaryButton(LocalizationText::Get("TownPvpTopLayer-DeckSyncNotificationDialog-SyncButton"));
    const auto answered = [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            OnClickSync();
        else if (answer.ClickButtonType() == ViewButtonType::Back)
            StoredSettings::SetString(StoredSettingsKeys::PvpDateTimeOfLastDeckSyncNotification,
                                      ServerDateTime::Now().ToString());
    };
    Director().Push(ViewNames::CommonDialog, dialog).OnResult(this, answered);
}

void ArenaTopLayer::OnClickSync()
{
    PvpUtility::SyncRequest(this, [this] {
        ShowLocalizedToast(this, "TownPvpTopLayer-ToastMessage-CompletedDeckSync");
        OnDeckUpdated();
    });
}

void ArenaTopLayer::SetupDeckSyncCoolTime()
{
    const DateTimeOffset end = Deck().LastSyncAt.AddSeconds(CoolTimeSeconds);
    const TimeSpan remaining = end - ServerDateTime::Now();
    SetCooling(remaining > TimeSpan::Zero());
    if (remaining <= TimeSpan::Zero())
        return;

    const auto showRemaining = [this, end] {
        coolTimeText->Set(DateTime() + std::max(end - ServerDateTime::Now(), TimeSpan::Zero()));
    };
    showRemaining();
    RunEvery(coolTime, 1, showRemaining, TimeMode::Real);
    RunAfter(coolTime, remaining.TotalSeconds(), [this] { SetCooling(false); }, TimeMode::Real);
}

void ArenaTopLayer::SetCooling(bool isCooling)
{
    goCoolTime->SetActive(isCooling);
    syncButton->SetInteractable(!isCooling);
    coolTime.DropAll();
}

void ArenaTopLayer::OpenShop()
{
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    shop->SetFirstSelectMenuId(shopMenuId);
    Director().Push(ViewNames::TownShopTop, shop);
}

} // namespace Orvel
