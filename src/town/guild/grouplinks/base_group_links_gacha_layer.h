#pragma once

#include "masterdata/table.h"
#include "town/guild/grouplinks/group_links_gacha_properties.h"
#include "view/view_layer.h"

#include <string>
#include <vector>

namespace Orvel {
struct GroupLinksGachaExecuteResponse;
class PopConsumptionConfirmProperties;
class WalletContents;
} // namespace Orvel

namespace Orvel::GroupLinksGacha {

/// What both layers of the lottery share: a press of a draw button, its confirmation or its skip, the shortage, the
/// draw itself and the lottery's two errors.
class BaseGroupLinksGachaLayer : public ViewLayerOf<GroupLinksGachaProperties> {
protected:
    virtual void OnGachaExecuted() {}
    virtual void OnOutOfTermError() {}
    virtual void OnMaintenanceError() {}
    virtual void UpdateUI() {}
    virtual void OnConsumptionConfirmed(const PopConsumptionConfirmProperties& /*answer*/) {}

    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    Ref<DetailModel> SelectDetailModel() const { return GetProperties()->SelectDetailModel; }
    static std::string SkipGachaResultConfirmTodayKey();

    void OnClickGacha(const ClickGachaMessage& message);
    void SkipConfirm();
    void Shortage(int64_t possession);
    void GachaExecute();
    void OnResponseGachaExecute(const GroupLinksGachaExecuteResponse& response);
    void OnErrorResponse(const Row<ErrorData>& error);
    void UpdatePaymentModels(bool isUpdateWallet);
    /// Shows what the given lotteries are paid with, or the one in front when none are given.
    void SetWalletContents(const std::vector<Ref<DetailModel>>& detailModels);
    void HideWalletContents();

    GachaSceneType gachaSceneType = GachaSceneType::Top;
    std::string confirmDialogConfirmTextLocalizationKey = "TownGroupLinksGachaConfirmDialog-Message";
    std::string confirmDialogTitleLocalizationKey = "TownGroupLinksGachaConfirmDialog-Title";
    std::string confirmDialogButtonTextLocalizationKey = "TownGroupLinksGachaConfirmDialog-Button";
    std::string itemShortageToastLocalizationKey = "TownGroupLinksGachaLayer-ItemShortage";
    std::string cautionTextLocalizationKey = "TownGroupLinksGachaConfirmDialog-Caution";
    /// The layer's own wallet, beside the global menu's buttons.
    Handle<WalletContents> walletContents;
    FIELDS(gachaSceneType, walletContents, confirmDialogConfirmTextLocalizationKey, confirmDialogTitleLocalizationKey,
           confirmDialogButtonTextLocalizationKey, itemShortageToastLocalizationKey, cautionTextLocalizationKey)

    /// Set from a press until the draw's answer, or a no.
    Ref<PaymentModel> selectPaymentModel;

    /// What the confirmation and the maintenance box answered, acted on once the screen is in sight again.
    Ref<PopConsumptionConfirmProperties> confirmAnswer;
    bool isMaintenanceBoxClosed = false;
};

} // namespace Orvel::GroupLinksGacha
