#pragma once

#include "masterdata/table.h"
#include "town/lottery/box/limited_gacha_messages.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "view/view_layer.h"

#include <optional>
#include <vector>

namespace Orvel {
class CommonPushButton;
class LimitedGachaEntity;
class PopConsumptionConfirmProperties;
class WalletContents;
class MessageBroker;
struct ErrorData;
struct LimitedGachaExecuteResponse;
struct LimitedGachaResetResponse;
} // namespace Orvel

namespace Orvel::LimitedGacha {

class LimitedGachaDetailModel;
class LimitedGachaLineupDetail;
class LimitedGachaPickupInformation;
class PaymentModel;

/// What both faces of the box lottery share: the road from a draw button to the server's answer, with its
/// confirmations, the reset of a box by hand and by offer, the wallet, and a lottery that has ended.
class LimitedGachaLayerBase : public ViewLayerOf<LimitedGachaProperties> {
public:
    static constexpr std::string_view OutOfTermErrorDialogViewName = "OutOfTermErrorDialog";

    LimitedGacha::GachaSceneType GachaSceneType() const { return gachaSceneType; }
    Handle<CommonPushButton> ResetButton() const { return resetButton; }
    Handle<CommonPushButton> StopEmptyPickupButton() const { return stopEmptyPickupButton; }
    Handle<Orvel::WalletContents> WalletContents() const { return walletContents; }
    Handle<LimitedGachaPickupInformation> PickupInformation() const { return pickupInformation; }
    Handle<LimitedGachaLineupDetail> LineupDetail() const { return lineupDetail; }
    static MessageBroker& Broker();
    static Ref<Orvel::LimitedGachaEntity> LimitedGachaEntity();
    static std::string SkipGachaResultConfirmTodayKey();

protected:
    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnLayerPause() override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    virtual void OnGachaExecuted() {}
    virtual void OnOutOfTermError() {}
    virtual void UpdateUI() {}
    virtual void OnClickGacha(const ClickGachaMessage& message);
    /// As the spend confirmation closes, before the draw that it may start.
    virtual void OnConfirmAnswered(const PopConsumptionConfirmProperties&) {}

    bool IsShownFace() const { return GetProperties()->GachaSceneType == gachaSceneType; }
    void SkipConfirm();
    void Shortage(int64_t itemPossession);
    void GachaExecute();
    void OnResponseGachaExecute(const LimitedGachaExecuteResponse& response);
    void OpenResetConfirm();
    void ReqestResetLinup();
    void OnReqestResetLinup(const LimitedGachaResetResponse& response);
    void OnErrorResponse(const Row<ErrorData>& error);
    /// Closing it goes home.
    void OpenOutOfTermErrorDialog(const ErrorData& error);
    /// The last of the result face's notices after a draw: the toast of a box the server replaced, or the offer to
    /// reset one whose pickups are all drawn, once per box. False when it showed nothing.
    bool OpenAutomaticResetNotice(const std::string& autoResetLocalizationKey);
    void RefreshUI();
    void UpdatePaymentModels(bool isUpdateWalletContents);
    void SetWalletContents(const std::optional<std::vector<Ref<LimitedGachaDetailModel>>>& detailModels);
    void UpdateResetButton(const LimitedGachaDetailModel& detail, bool isReset);
    void UpdateStopEmptyPickupButtonState(const LimitedGachaDetailModel& detail, bool isReset);

    LimitedGacha::GachaSceneType gachaSceneType{};
    Handle<Orvel::WalletContents> walletContents;
    Handle<LimitedGachaPickupInformation> pickupInformation;
    Handle<LimitedGachaLineupDetail> lineupDetail;
    Handle<CommonPushButton> resetButton;
    Handle<CommonPushButton> stopEmptyPickupButton;
    std::string confirmDialogConfirmTextLocalizationKey;
    std::string confirmDialogTitleLocalizationKey;
    std::string confirmDialogButtonTextLocalizationKey;
    std::string itemShortageToastLocalizationKey;
    std::string cautionTextLocalizationKey;
    std::string resetLocalizationKey;
    FIELDS(gachaSceneType, walletContents, pickupInformation, lineupDetail, resetButton, stopEmptyPickupButton,
           confirmDialogConfirmTextLocalizationKey, confirmDialogTitleLocalizationKey,
           confirmDialogButtonTextLocalizationKey, itemShortageToastLocalizationKey, cautionTextLocalizationKey,
           resetLocalizationKey)

    Ref<PaymentModel> selectPaymentModel;

private:
    /// What this face's dialogs answered, acted on once it is in sight again.
    std::optional<bool> resetAnswer;
    Ref<PopConsumptionConfirmProperties> confirmAnswer;
    bool isOutOfTermBoxClosed = false;
    /// The lottery ended while its boxes were listed.
    Row<ErrorData> lineupErrorAnswer;
};

} // namespace Orvel::LimitedGacha
