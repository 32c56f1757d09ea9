#pragma once

#include "common/dialogs/spend/add_count_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "network/api_request_task.h"
#include "view/view_layer.h"

namespace Orvel {

class CommonSlider;
class Price;
class UILocalizationText;
enum class ProducePaymentType : int32_t;
struct GameEventRaidInfo;

/// What buying extra counts with coins and with tickets have in common: a frame, a slider and a price, and the
/// purchases that either can pay for. Each purchase ends with a toast and closes the frame.
class AddCountLayer : public ViewLayer {
protected:
    /// Logs a type of dialog that the layout has no texts for, and leaves.
    void RefuseType(int type);

    /// The event that the arguments name. Empty when the player has no such event.
    Ref<GameEventRaidInfo> Raid() const;
    bool IsRaidOpen() const;

    void BuyBossChallenges(ProducePaymentType payment);
    void BuyLessonChallenges(ProducePaymentType payment);

    /// Fills in the event and the quantity. An event that is closed at this hour only brings a toast.
    template <class Request>
    void BuyRaidChallenges(Request request)
    {
        if (!IsRaidOpen())
            return ShowLocalizedToast(this, "CommonAddCountUsingCoinDialogLayer-RaidNotOpened-ToastMessage");
        const auto raid = RaidArguments();
        request.quantity = Quantity();
        request.raid_id = raid->RaidId();
        request.raid_mode = ToInt(raid->RaidMode());
        request.raid_type = ToInt(raid->RaidType());
        QueueRequest(
            request, this,
            [this, count = request.quantity](const auto& response) {
                OnRaidBought(response->RaidType(), response->RaidId(), count);
            },
            [this](const Row<ErrorData>& error) { OnRaidError(*error); });
    }

    /// The toast's text takes the quantity.
    template <class Request>
    void Buy(Request request, std::string toastKey, APIRequestTask::ErrorCallback onError = {})
    {
        QueueRequest(
            std::move(request), this,
            [this, toastKey, count = Quantity()](const auto&) { CloseWith(LocalizationText::Format(toastKey, count)); },
            std::move(onError));
    }

    void CloseWith(std::string toast);
    int Quantity() const;
    Ref<RaidAddCountProperties<Properties>> RaidArguments() const;

    Handle<CommonUniqueDialog> uniqeDialog;
    Handle<CommonUniqueDialog> mountDialog;
    Handle<UILocalizationText> addCountText;
    Handle<CommonSlider> slider;
    Handle<Price> price;
    Handle<UILocalizationText> confirmText;
    FIELDS(uniqeDialog, mountDialog, addCountText, slider, price, confirmText)

    /// Whichever of the two is in use. It stays empty when the type has been refused.
    Handle<CommonUniqueDialog> dialog;

private:
    void OnRaidBought(RaidType type, int raidId, int count);
    void OnRaidError(const ErrorData& error);
};

} // namespace Orvel
