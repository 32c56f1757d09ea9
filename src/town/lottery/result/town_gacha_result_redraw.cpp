/*
 * Lets the player draw again from the result screen and keeps that screen in step with the page
 * behind it. A tap and the answer to the confirmation pass through here to GachaDrawLayer, and
 * OnGachaExecuted then swaps in the new result and starts the effect. When fresh details arrive,
 * OnRequestGachaDetail puts the matching one into resultModel, carries the player's choices over
 * and redraws through UpdateUI. resultModel is what these steps share.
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
#include "messages/town_broker.h"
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

// The first match wins, so a step-up page at its loop limit whose pickup counts as completed gives
// CollectComplete, not Limit.
GachaResultUIParts::ButtonFilter TownGachaResultLayer::GetGachaButtonFilter(const DetailModelBase& detail) const
{
    // Whether she was completed is read from the page the draw was made on: the page after it knows her as open.
    const auto pickup = detail.PickUpListModel ? detail.PickUpListModel->SelectPickUpModel : nullptr;
    if (pickup && pickup->ItemType == ItemType::avatar_fragment && pickup->AvatarModel() &&
        pickup->AvatarModel()->IsFirstCollected)
        return GachaResultUIParts::ButtonFilter::CollectComplete;
    // A cast to a type the page does not have gives null, so a page that is neither of the two
    // falls through to None.
    const auto* stepUp = dynamic_cast<const StepupGachaDetailModel*>(&detail);
    const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(&detail);
    if ((stepUp && stepUp->IsLoopLimit) || (duplication && duplication->IsLimit))
        return GachaResultUIParts::ButtonFilter::Limit;
    return GachaResultUIParts::ButtonFilter::None;
}

void TownGachaResultLayer::OnClickGacha(const ClickGachaMessage& message)
{
    // A day that has changed under the result is said first, in place of the draw.
    if (const auto dates = ComponentLocator::GetOrNull<GameDateHandler>(); dates && dates->CanOpenNextDayDialog())
        return Broker::Publish(BreakSuppressingNextDayDialogMessage{});
    // Also reached when no GameDateHandler is found: the day check is then left out and the draw
    // goes on.
    GachaDrawLayer::OnClickGacha(message);
}

void TownGachaResultLayer::OnConsumptionConfirmAnswer(const PopConsumptionConfirmProperties& answer)
{
    GachaDrawLayer::OnConsumptionConfirmAnswer(answer);
    const Ref<DetailModelBase> detail = SelectDetailModel();
    // A refusal must not change the stored choice, and a duplication lottery does not store one
    // from here.
    if (!answer.IsSelectedExecution() || !detail || detail->GachaType == GachaType::duplication_gacha)
        return;
    // Both states of the box are written, so leaving it unticked replaces a time stored earlier.
    // The time is the server's, not the device's.
    StoredSettings::SetString(SkipGachaResultConfirmTodayKey(),
                              answer.EnableCheckBox() ? DateTimeUtils::ToISOString(ServerDateTime::Now()) : "");
}

void TownGachaResultLayer::OnGachaExecuted()
{
    // A draw made again from this screen: the page it was made on is the one the answer rebuilt.
    const Ref<ResultModel> next = LastResult();
    Refresh();
    // Read before Refresh and assigned after it, so whatever Refresh does to the layer's state
    // cannot change which result is kept.
    resultModel = next;
    Broker::Publish(GlobalMenuActiveMessage{false});
    TownBroker::PublishIfInTown(GachaEffectPlayMessage{});
}

// Needs resultModel to be set whenever a detail is selected. Without a detail the payment models
// are still updated and the buttons are left as they are.
void TownGachaResultLayer::UpdateUI()
{
    UpdatePaymentModels(true);
    if (const Ref<DetailModelBase> detail = SelectDetailModel())
        gachaResultUI->Setup(detail, resultModel->FragmentRewardInfo.Get(), GetGachaButtonFilter(*detail),
                             PickupType());
}

void TownGachaResultLayer::OnRequestGachaDetail(int, std::vector<Ref<DetailModelBase>> models)
{
    const Ref<DetailModelBase> current = SelectDetailModel();
    if (!current)
        return;
    // The answer brings new model objects, so the page is found again by its MenuItemId.
    const auto next = std::find_if(models.begin(), models.end(),
                                   [&](const auto& model) { return model->MenuItemId == current->MenuItemId; });
    // Without a match the old page stays on show, with its models and buttons untouched.
    if (next == models.end()) {
        LogError("No lottery detail to update for MenuItemId {0}", current->MenuItemId);
        return;
    }
    // The page comes back with the coupon and the lineup that were chosen on it.
    const int couponItemId = current->CouponModel ? current->CouponModel->UseCouponItemId() : EmptyItemId;
    const auto pickup = current->PickUpListModel ? current->PickUpListModel->SelectPickUpModel : nullptr;
    // From here the result holds the new page, while current still refers to the old one. If
    // coupon 501 and lineup 7 were chosen on the old page, both are set again on the new one
    // below.
    resultModel->SetDetailModel(*next);
    // EmptyItemId stands for no coupon chosen. The new page may also have come without a coupon
    // model, and the choice is then dropped.
    if (couponItemId != EmptyItemId && (*next)->CouponModel)
        (*next)->CouponModel->SetUseCouponItemId(couponItemId);
    if (pickup && (*next)->PickUpListModel)
        (*next)->PickUpListModel->ChangePickupByLineupId(pickup->LineupId);
    // Comes last, so that the payment models and buttons are made with the coupon and lineup
    // already restored.
    UpdateUI();
}

} // namespace Orvel::Lottery
