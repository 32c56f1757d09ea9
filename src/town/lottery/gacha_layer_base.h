#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/events/gacha_labels.h"
#include "masterdata/table.h"
#include "network/apis/lottery/gacha_types.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_properties.h"
#include "view/view_layer.h"

#include <functional>

namespace Orvel {
class CommonPushButton;
class WalletContents;
class PopConsumptionConfirmProperties;
struct ErrorData;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;
class GachaCouponButton;
class GachaLuckyBuffButton;
class PaymentModel;
class PickUpModel;
class ResultModel;

/// The road from a draw button to the result, shared by the lottery's top and result layers: it picks the payment,
/// asks what must be asked, sends the draw of the lottery's kind and forgets what the draw made stale.
class GachaDrawLayer : public ViewLayer {
public:
    static constexpr const char* EquipmentLevelConfirmationDialog = "EquipmentLevelConfirmationDialog";
    static constexpr const char* ChangePaymentItemDialog = "ChangePaymentItemDialog";
    static constexpr const char* FragmentCompleteDialogView = "TownGachaFragmentCompleteDialog";

    GachaSceneType SceneType() const { return gachaSceneType; }
    /// The answer of the last draw.
    const Ref<Lottery::ResultModel>& LastResult() const { return resultModel; }
    /// The last draw was free, and its staging is skipped.
    bool IsEffectAllSkip() const { return isEffectAllSkip; }

protected:
    /// The lottery being shown and drawn; none before a page is laid out.
    virtual Ref<DetailModelBase> SelectDetailModel() const = 0;
    virtual GachaPickupType PickupType() const = 0;
    /// The draw's answer has been turned into `LastResult()`.
    virtual void OnGachaExecuted() {}
    virtual void OnOutOfTermError() {}
    /// Any lottery request failed: what was held back for a draw is let go.
    virtual void OnDrawFailed() {}
    /// The lotteries of a menu group, as `RequestGachaDetail` fetched them.
    virtual void OnRequestGachaDetail(int /*menuId*/, std::vector<Ref<DetailModelBase>> /*detailModels*/) {}
    /// Lays the page out again after a dialog; the payments are chosen anew first.
    virtual void UpdateUI() {}
    virtual void OnClickGacha(const ClickGachaMessage& message);
    /// The presses of this layer's draw buttons, on its own scene.
    void HearDrawButtons(const Stream<ClickGachaMessage>& presses);
    virtual void GachaExecute();
    /// The spend confirmation, or the warning that stood in for it, was answered.
    virtual void OnConsumptionConfirmAnswer(const PopConsumptionConfirmProperties& answer);

    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnLayerPause() override;

    /// The bag both layers share.
    Ref<TownGachaPropertiesBase> DrawBag() const;
    /// The wallet strip shows what these lotteries take; none stands for the selected one alone.
    void SetWalletContents(const std::vector<Ref<DetailModelBase>>* detailModels);
    void HideWalletContents();
    void UpdatePaymentModels(bool isUpdateWalletContents);
    /// Fetches the lotteries of a menu group of that kind for `OnRequestGachaDetail`; another kind sends nothing.
    void RequestGachaDetail(GachaType gachaType, int menuId);
    /// Every failed lottery request of the screens ends here after the supervisor's dialog.
    void OnErrorResponse(const Row<ErrorData>& error);
    /// The coupon dialog has handed back its choice, to be used by the selected lottery: true when it did.
    bool ApplyCouponChoice(const Ref<Properties>& result);

    /// Set in the layout.
    GachaSceneType gachaSceneType = GachaSceneType::Top;
    Handle<WalletContents> walletContents;
    Handle<CommonPushButton> pointRewardButton;
    Handle<GachaCouponButton> couponButton;
    Handle<GachaLuckyBuffButton> luckyBuffButton;
    std::string confirmDialogConfirmTextLocalizationKey = "TownGachaConfirmDialog-Message";
    std::string confirmDialogTitleLocalizationKey = "TownGachaConfirmDialog-Title";
    std::string confirmDialogButtonTextLocalizationKey = "TownGachaConfirmDialog-Button";
    std::string itemShortageToastLocalizationKey = "TownGachaLayer-ItemShortage";
    std::string cautionTextLocalizationKey = "TownGachaConfirmDialog-Caution";
    std::string duplicationGachaCautionTextLocalizationKey = "TownGachaConfirmDialog-DuplicationCaution";
    std::string rankupGachaCautionTextLocalizationKey = "TownGachaConfirmDialog-RankupCaution";
    FIELDS(gachaSceneType, walletContents, pointRewardButton, couponButton, luckyBuffButton,
           confirmDialogConfirmTextLocalizationKey, confirmDialogTitleLocalizationKey,
           confirmDialogButtonTextLocalizationKey, itemShortageToastLocalizationKey, cautionTextLocalizationKey,
           duplicationGachaCautionTextLocalizationKey, rankupGachaCautionTextLocalizationKey)

private:
    /// Asks before a draw that may bring equipment above the player's level; a yes goes on with the tap.
    void OpenEquipmentLevelConfirmation(const ClickGachaMessage& message);
    void GachaExecuteTask(const ClickGachaMessage& message);
    void OpenChangePaymentItemDialog();
    void OpenConsumptionConfirm(const ClickGachaMessage& message);
    void OnConsumptionAnswered(bool isSelectedExecution);
    void SkipConfirm();
    void Shortage(int64_t possession);
    /// Pushes the fragment-complete warning when the selected pickup calls for it; else runs `complete`.
    void OpenFragmentCompleteDialogIfNeeded(GachaSceneType scene, bool isSkipConsumptionConfirm,
                                            const std::string& viewName, std::function<void()> complete);
    template <class Request>
    void FetchDetail(int menuId);
    template <class Request, class Response>
    void Execute(Ref<Request> request, bool isSaveLineup, std::function<void(ResultModel&)> restore);
    void OnEndExecuteRequest(bool isSaveLineup);
    void OnClickPointReward();
    /// The lottery shown, while the payment chosen is one of its own; none once its page has been replaced.
    Ref<DetailModelBase> LotteryOfChosenPayment() const;

    Ref<PaymentModel> selectPaymentModel;
    Ref<Lottery::ResultModel> resultModel;
    bool isEffectAllSkip = false;
};

/// A lottery layer whose arguments are a `T`.
template <class T>
using TownGachaLayerBase = ViewLayerOf<T, GachaDrawLayer>;

} // namespace Orvel::Lottery
