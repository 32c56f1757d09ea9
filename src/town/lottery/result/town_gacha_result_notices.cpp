/*
 * Plays the notices that follow a draw one at a time, from a queue filled once for the result.
 * Each step looks in resultModel, or in the detail on show, for something to tell. If it finds
 * something, it puts up a dialog, effect or toast and returns, and the queue stands still until
 * NextNotification is called again. If it finds nothing, it calls NextNotification itself, so
 * empty steps pass unseen. ShowAllBonusConfirm stands outside the queue and lists the bonuses on
 * request.
 */
#include "town/lottery/result/town_gacha_result_layer.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/open_unit_avatar.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/back_button_messages.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "town/lottery/gacha_detail_cache.h"
#include "town/lottery/gacha_draw_rules.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/result/gacha_result_slots.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "town/lottery/widgets/gacha_lucky_buff_button.h"

namespace Orvel::Lottery {

void TownGachaResultLayer::RequestItemOpenNotificationIfNeeded()
{
    // A second request while the flag is up is ignored; refilling the queue halfway would show the
    // earlier notices again.
    if (isRequestItemOpenNotification)
        return;
    isRequestItemOpenNotification = true;
    // The order matters for the bonuses: BonusItems leaves the common coins out because CoinBack,
    // right after it, plays them.
    notificationQueue = {Notice::OpenedCards, Notice::UnveiledMembers, Notice::ConvertedItems,   Notice::BonusItems,
                         Notice::CoinBack,    Notice::LuckyEffect,     Notice::MemoriaOpenToasts};
    NextNotification();
}

void TownGachaResultLayer::NextNotification()
{
    if (notificationQueue.empty())
        return;
    const Notice next = notificationQueue.front();
    // Taken off before its step runs, because a step with nothing to show calls back into this
    // method from inside. Left at the front, the same notice would be picked again without end.
    notificationQueue.pop_front();
    // With common coins as the sole thing to tell, one call runs through the four steps before
    // CoinBack, each nested in the last, and returns with the coin effect started.
    switch (next) {
    case Notice::OpenedCards: return ShowOpenedCards();
    case Notice::UnveiledMembers: return ShowUnveiledMembers();
    case Notice::ConvertedItems: return ShowConvertedItems();
    case Notice::BonusItems: return ShowBonusItems();
    case Notice::CoinBack: return PlayCoinBack();
    case Notice::LuckyEffect: return PlayLuckyEffect();
    case Notice::MemoriaOpenToasts: return ShowMemoriaOpenToasts();
    }
}

void TownGachaResultLayer::ShowOpenedCards()
{
    // Sent ahead of the check, so it goes out whether or not there are opened cards to show.
    Broker::Publish(GetStillSuppressMessage{{this, false}});
    if (const auto view = ItemDialogUtility::CreateGetMemoriaView(resultModel->OpenedSubUnitMemorias)) {
        Director().Push(view);
        return;
    }
    NextNotification();
}

void TownGachaResultLayer::ShowUnveiledMembers()
{
    // The queue waits for their view only when one is pushed.
    const auto unveiling = ComponentLocator::Get<OpenUnitAvatar>();
    if (unveiling->StartEffect()) {
        unveiling->IsPause = false;
        return;
    }
    NextNotification();
}

void TownGachaResultLayer::ShowConvertedItems()
{
    // A missing list and an empty one both count as nothing converted.
    if (resultModel->ConvertedItemList && !resultModel->ConvertedItemList->empty()) {
        const auto convert = New<CommonItemConvertDialogProperties>();
        convert->ConvertResults = *resultModel->ConvertedItemList;
        convert->SetDialogTitleLocalization(convertDialogTitleLocalizationKey);
        convert->SetDialogBodyLocalization(convertDialogBodyLocalizationKey);
        Director().Push(ViewNames::CommonItemConvertDialog, convert);
        return;
    }
    NextNotification();
}

void TownGachaResultLayer::ShowBonusItems()
{
    // All but the common coins, which the coin-back counts.
    std::vector<CommonItemListContent> contents;
    // A bonus of one ticket entry and one common coin entry gives a dialog with the ticket alone.
    // With coins alone the contents stay empty and the queue goes straight on to the coin-back.
    if (resultModel->BonusItems)
        for (const auto& item : *resultModel->BonusItems)
            if (item->ItemType() != ItemType::common_coin)
                contents.push_back(item->ToCommonItemListContent());
    if (!contents.empty())
        return PushBonusConfirmDialog(std::move(contents));
    NextNotification();
}

void TownGachaResultLayer::ShowMemoriaOpenToasts()
{
    // Gathers the ids of the fragments in this draw. An id drawn twice is listed twice, which does
    // no harm: the loop below runs over the held fragments, so the number of toasts does not
    // depend on it.
    std::vector<int> drawnIds;
    for (const auto& reward : resultModel->Rewards)
        if (const auto item = reward->Item(); item->Type() == ItemType::memoria_fragment && item->Quantity() > 0)
            drawnIds.push_back(item->Id());
    bool isShown = false;
    if (const auto fragments = EntityRepository::GetOrNull<MemoriaFragmentEntity>(); fragments && !drawnIds.empty())
        for (const auto& fragment : fragments->MemoriaFragments()) {
            // Both conditions are needed: a fragment that was openable before but not drawn now
            // gets no toast. With 11 and 12 drawn and 12 alone openable, there is one toast, for
            // 12.
            if (!Contains(drawnIds, fragment->id) || !fragment->IsOpenable())
                continue;
            const auto name = fragment->Fragment() ? fragment->Fragment()->FullName() : std::nullopt;
            ShowToast(this, LocalizationText::Format(itemOpenNotificationLocalizationKey, name.value_or("")));
            isShown = true;
        }
    // After a toast the queue is not moved on here. That holds nothing up while this is the last
    // notice; one queued behind it would need another call to NextNotification.
    if (!isShown)
        NextNotification();
}

void TownGachaResultLayer::PlayCoinBack()
{
    // Stays null when there is no bonus list or no common coin in it, and the step is then passed
    // over.
    Ref<ItemEntity> coins;
    if (resultModel->BonusItems)
        if (const int at = FindIndex(*resultModel->BonusItems,
                                     [](const auto& item) { return item->ItemType() == ItemType::common_coin; });
            at >= 0)
            coins = (*resultModel->BonusItems)[at];
    if (!coins)
        return NextNotification();
    BlockTouch();
    // Two callbacks with separate duties: the first gives touch back, the second moves the queue
    // on. Without the first the layer would stay blocked, without the second the later notices
    // would not come.
    gachaCoinBackEffect->Play(coins->quantity, [this] { UnblockTouch(); }, [this] { NextNotification(); });
}

void TownGachaResultLayer::PlayLuckyEffect()
{
    const Ref<DetailModelBase> detail = SelectDetailModel();
    const Ref<LuckyBuffModel> lucky = detail ? detail->LuckyBuffModel() : nullptr;
    // No detail, no lucky buff on it and a buff that is not active all end the step here, before
    // the menu or the timeline is touched.
    if (!lucky || !lucky->IsActive()) {
        NextNotification();
        luckyBuffButton->Setup(lucky);
        return;
    }
    // The menu buttons stay off for the length of the sequence; OnLuckyEffectStopped turns them on
    // again.
    Broker::Publish(GlobalMenuButtonActiveMessage{false});
    luckyDescriptionLabel->Format(lucky->Magnification());
    gachaLuckyTimeline->SetActive(true);
    // Drops a subscription left from an earlier run, so that one stop is not handled twice and the
    // queue does not skip a notice.
    luckyStopped.Dispose();
    luckyStopped = gachaLuckyTimeline->OnStopped().Subscribe(this, [this] { OnLuckyEffectStopped(); });
    // Back to the start before playing, as the timeline may still stand where its last run ended.
    gachaLuckyTimeline->SetTime(0);
    gachaLuckyTimeline->Play();
    PlaySe(SeType::GachaLuckyBuff);
    luckyBuffButton->DisableLuckyBuffUI();
}

// Jumps forward but not back: with luckyChanceSkipTime at 2, a tap at 0.5 moves the time to 2,
// while a tap at 2.4 leaves it alone.
void TownGachaResultLayer::OnClickLuckyChanceScreen()
{
    // One fast-forward for each sequence: the layer takes no more taps until it has stopped.
    if (gachaLuckyTimeline->Time() < luckyChanceSkipTime)
        gachaLuckyTimeline->SetTime(luckyChanceSkipTime);
    BlockTouch();
}

// Undoes what PlayLuckyEffect and a tap have set: the button, the timeline, the touch block and
// the menu. The detail is looked up afresh instead of being kept from the start of the effect, so
// the button is set from the buff as it now stands.
void TownGachaResultLayer::OnLuckyEffectStopped()
{
    luckyStopped.Dispose();
    const Ref<DetailModelBase> detail = SelectDetailModel();
    luckyBuffButton->Setup(detail ? detail->LuckyBuffModel() : nullptr);
    NextNotification();
    gachaLuckyTimeline->SetActive(false);
    UnblockTouch();
    Broker::Publish(GlobalMenuButtonActiveMessage{true});
}

void TownGachaResultLayer::PushBonusConfirmDialog(std::vector<CommonItemListContent> contents)
{
    const auto reward = New<CommonGetRewardDialogProperties>();
    reward->SetContents(std::move(contents));
    reward->SetTitleLocalization(getRewardDialogLocalizationKey);
    reward->SetIsHideContentsText(true);
    Director().Push(ViewNames::CommonGetRewardDialog, reward);
}

// Unlike the queued step, this keeps the common coins in the list. It can be asked for before
// there is a result, hence the check on resultModel itself.
void TownGachaResultLayer::ShowAllBonusConfirm()
{
    if (!resultModel || !resultModel->BonusItems || resultModel->BonusItems->empty())
        return;
    std::vector<CommonItemListContent> contents;
    for (const auto& item : *resultModel->BonusItems)
        contents.push_back(item->ToCommonItemListContent());
    PushBonusConfirmDialog(std::move(contents));
}

} // namespace Orvel::Lottery
