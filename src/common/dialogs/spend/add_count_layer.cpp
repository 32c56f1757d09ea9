/*
 * Holds the shared steps of buying counts: reading the raid arguments and the slider, sending the
 * request, and ending with a toast. Closing the frame is the last step, and the derived dialog
 * must have set `dialog` by then.
 */
#include "common/dialogs/spend/add_count_layer.h"

#include "base/log.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/items/price_widget.h"
#include "masterdata/error_table.h"
#include "network/apis/events/raid_info.h"
#include "network/apis/player/produce.h"
#include "network/entities/events/game_event_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void AddCountLayer::RefuseType(int type)
{
    LogError("DialogType({0}) is not in dialogParameters", type);
    PopView();
}

// The coin and item dialogs build their raid arguments on different bases, so the raid keys are
// read through a variant over plain Properties that suits both.
Ref<RaidAddCountProperties<Properties>> AddCountLayer::RaidArguments() const
{
    return PropertiesAs<RaidAddCountProperties<Properties>>(ViewProperties());
}

Ref<GameEventRaidInfo> AddCountLayer::Raid() const
{
    const auto raid = RaidArguments();
    return EntityRepository::Get<GameEventEntity>()->Find(raid->RaidId(), raid->RaidType(), raid->RaidMode());
}

// An event that cannot be found counts as closed.
bool AddCountLayer::IsRaidOpen() const
{
    const Ref<GameEventRaidInfo> raid = Raid();
    return raid && raid->IsOpenTime();
}

int AddCountLayer::Quantity() const
{
    return slider->Value();
}

void AddCountLayer::BuyBossChallenges(ProducePaymentType payment)
{
    ProduceBossAddChallengesRequest request;
    request.payment_type = ToInt(payment);
    request.quantity = Quantity();
    Buy(request, "ProduceBossAddChallengesResponse-ToastMessage");
}

void AddCountLayer::BuyLessonChallenges(ProducePaymentType payment)
{
    ProduceLessonStageAddChallengesRequest request;
    request.payment_type = ToInt(payment);
    request.quantity = Quantity();
    Buy(request, "ProduceLessonStageAddChallengesResponse-ToastMessage");
}

// The type and id come from the response, the count from the request. A missing event row leaves
// the name in the toast empty.
void AddCountLayer::OnRaidBought(RaidType type, int raidId, int count)
{
    const Row<IGameEvent> event = ToGameEvent(type, raidId);
    CloseWith(LocalizationText::Format("GameEventChallengeCountPurchaseByCoinResponse-ToastMessage",
                                       event ? event->NameOneliner() : "", count));
}

// Only the error for a closed event closes the frame here; others leave it open.
void AddCountLayer::OnRaidError(const ErrorData& error)
{
    if (error.NameType == ErrorNameType::OrvelGameEventRaidNotOpenError)
        CloseWith(LocalizationText::Get("GameEventOutOfChallengeableTimeErrorMessage"));
}

void AddCountLayer::CloseWith(std::string toast)
{
    ShowToast(this, std::move(toast));
    dialog->Close();
}

} // namespace Orvel
