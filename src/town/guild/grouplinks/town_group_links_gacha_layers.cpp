/*
 * Runs the lottery in two layers that share one set of properties: the top, where a lottery is
 * chosen, and the result, where a draw is revealed and can be repeated. A draw button publishes
 * its payment id and scene; the layer of that scene confirms the payment, sends the request and
 * stores the rewards in the shared properties. The top then hides itself and tells the result
 * layer by message to play the reveal; closing the result sends a message back. Several suppress
 * messages hold off other notices meanwhile, so their order around these hand-overs matters.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/format.h"
#include "common/article/information_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/notices/wallet_contents.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/items/price_widget.h"
#include "common/widgets/lists/carousel.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/error_table.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/global_menu_messages.h"
#include "messages/suppress_messages.h"
#include "messages/timeline_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links_gacha.h"
#include "network/apis/player/announcement.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/item_possession.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/timeline/timeline_bindings.h"
#include "town/guild/grouplinks/group_links_gacha_properties.h"
#include "town/lottery/gacha_draw_rules.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_skip_keys.h"
#include "town/lottery/result/gacha_result_icon.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <array>

namespace Orvel::GroupLinksGacha {
namespace {

/// One draw option: how many draws, and what they cost.
class GroupLinksGachaButton final : public Component {
public:
    // Has to be called again whenever the player's items change, since the price colour is worked
    // out here and not kept up to date by itself.
    void Setup(const Ref<PaymentModel>& payment, GachaSceneType scene)
    {
        model = payment;
        currentGachaScene = scene;
        countText->Format(payment->ExecuteCount);
        price->Setup(payment->Quantity(), payment->ItemType(), payment->ItemId());
        // The flag is true only when the player has less than the price: 90 held against 100 sets
        // it, exactly 100 does not.
        price->SetPriceColor(ToPossession(payment->ItemType(), payment->ItemId()) < payment->Quantity());
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            if (model)
                TownBroker::PublishIfInTown(ClickGachaMessage{model->PaymentUnitId, currentGachaScene});
        });
    }

private:
    Handle<CommonPushButton> button;
    Handle<Price> price;
    Handle<UILocalizationText> countText;
    FIELDS(button, price, countText)

    Ref<PaymentModel> model;
    GachaSceneType currentGachaScene{};
};

/// The one or two draw options of a lottery, and how many draws are left.
class GroupLinksGachaButtonGroup final : public Component {
public:
    // A single option goes to the right button and hides the left. With two, the first goes left
    // and the second right, following the order of PaymentModels.
    void Setup(const DetailModel& detail, GachaSceneType scene)
    {
        if (detail.PaymentModels.size() == 1) {
            leftGachaButton->SetActive(false);
            rightGachaButton->SetActive(true);
            rightGachaButton->Setup(detail.PaymentModels[0], scene);
        } else if (detail.PaymentModels.size() == 2) {
            leftGachaButton->SetActive(true);
            rightGachaButton->SetActive(true);
            leftGachaButton->Setup(detail.PaymentModels[0], scene);
            rightGachaButton->Setup(detail.PaymentModels[1], scene);
        } else {
            // Any other count, zero included, logs that the number of buttons is not supported and
            // leaves both buttons as they were.
            LogError("ボタンの数が対応していません");
        }
        // A count of 0 or less hides the remaining draws altogether, so the text never reads zero.
        goRemainingCount->SetActive(detail.RemainingCount >= 1);
        if (detail.RemainingCount >= 1)
            remainingCountText->Format(detail.RemainingCount);
    }

private:
    Handle<GroupLinksGachaButton> leftGachaButton;
    Handle<GroupLinksGachaButton> rightGachaButton;
    Handle<EngineObject> goRemainingCount;
    Handle<UILocalizationText> remainingCountText;
    FIELDS(leftGachaButton, rightGachaButton, goRemainingCount, remainingCountText)
};

/// A lottery's picture in the carousel.
class GroupLinksGachaLineupCell final : public InfiniteGridCell {
public:
    void Setup(const DetailModel& model) { image->LoadRawAsset(model.ImagePath, true, true); }

private:
    Handle<UITextureLoader> image;
    FIELDS(image)
};

/// The lotteries, one at a time; the one in front is the one drawn.
class GroupLinksGachaCarousel final : public CommonCarouselBase<GroupLinksGachaLineupCell> {
public:
    // The list is stored before Set is called, because the two callbacks below look their lottery
    // up in it by index.
    void Setup(std::vector<Ref<DetailModel>> detailModels, int startIndex)
    {
        models = std::move(detailModels);
        Set(static_cast<int>(models.size()), startIndex, 2);
    }

    // Tells the listener which lottery has come to the front; the top layer makes it the selected
    // one.
    Event<Ref<DetailModel>>& OnUpdateSelect() { return onUpdateSelect; }

private:
    void OnUpdateCell(Handle<GroupLinksGachaLineupCell> cell) override
    {
        // An index outside the list leaves the cell as it is.
        if (cell && IsInRange(models, cell->Index()))
            cell->Setup(*models[static_cast<size_t>(cell->Index())]);
    }
    void OnUpdateView(int index) override
    {
        if (IsInRange(models, index))
            onUpdateSelect.Invoke(models[static_cast<size_t>(index)]);
    }

    std::vector<Ref<DetailModel>> models;
    Event<Ref<DetailModel>> onUpdateSelect;
};

/// What both layers of the lottery share: a press of a draw button, its confirmation or its skip, the shortage, the
/// draw itself and the lottery's two errors.
class BaseGroupLinksGachaLayer : public ViewLayerOf<GroupLinksGachaProperties> {
protected:
    // Called last in handling a draw's answer, when the rewards and the updated lottery are
    // already in the shared properties.
    virtual void OnGachaExecuted() {}
    // Called at once when the error arrives, right after its toast. The top loads its list again;
    // the result closes and has the top do so.
    virtual void OnOutOfTermError() {}
    // Called only after the player has closed the maintenance box, not when the error arrives.
    virtual void OnMaintenanceError() {}
    // Redraws what depends on the player's items. Runs after another view has closed over this
    // layer, provided a lottery is selected.
    virtual void UpdateUI() {}

    // Both subclasses override this and call it first; without that call the draw buttons would
    // have no listener and the suppress messages would not be sent.
    void InitializeOnce() override
    {
        if (TownBroker* town = TownBroker::Current())
            town->Receive<ClickGachaMessage>().Subscribe(this, [this](const ClickGachaMessage& message) {
                if (message.CurrentGachaScene == gachaSceneType)
                    OnClickGacha(message);
            });
        // Rank-up and resume results are held back in this layer's name from here until
        // OnLayerExit sends the matching false.
        Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
        Broker::Publish(ResumeResultSuppressMessage{{this, true}});
        if (walletContents)
            walletContents->SetAutoSkipAnimation(true);
        // The wallet stays hidden until SetWalletContents knows which items the selected lottery
        // is paid with.
        HideWalletContents();
    }

    // Lifts the holds taken in this layer's name, among them the day-change check that a press on
    // the top may have started.
    void OnLayerExit() override
    {
        Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
        Broker::Publish(ResumeResultSuppressMessage{{this, false}});
        Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
        GetObject()->SetActive(false);
    }

    Ref<DetailModel> SelectDetailModel() const { return GetProperties()->SelectDetailModel; }
    // The world id is part of the key, so the choice to skip the confirmation is stored apart for
    // each of the player's worlds.
    static std::string SkipGachaResultConfirmTodayKey()
    {
        return Format(StoredSettingsKeys::SkipGroupLinksGachaResultConfirmToday, Lottery::PlayerWorldId());
    }

    void OnClickGacha(const ClickGachaMessage& message)
    {
        // A press on the top starts holding back the day-change check, while a press on the result
        // breaks that hold and lets the dialog come.
        if (gachaSceneType == GachaSceneType::Result)
            Broker::Publish(BreakSuppressingNextDayDialogMessage{});
        else
            Broker::Publish(SuppressCheckNextDayMessage{{this, true}});
        const auto lottery = SelectDetailModel();
        // The message carries only an id, which is looked up in the lottery selected now. If that
        // lottery has no such payment, the press is dropped.
        selectPaymentModel = lottery ? lottery->FindPayment(message.PaymentUnitId) : nullptr;
        if (!selectPaymentModel)
            return;
        // The stored skip counts only for a repeated draw on the result. From the top the question
        // is always asked, even when the key is set.
        if (Lottery::IsSkipKeySet(SkipGachaResultConfirmTodayKey()) && gachaSceneType == GachaSceneType::Result)
            return SkipConfirm();
        const PaymentModel& payment = *selectPaymentModel;
        const auto question = New<ConsumptionConfirmProperties>();
        question->SetItemType(payment.ItemType());
        question->SetItemId(payment.ItemId());
        question->SetQuantity(payment.Quantity());
        question->SetTitle(LocalizationText::Get(confirmDialogTitleLocalizationKey));
        question->SetMessage(LocalizationText::Format(confirmDialogConfirmTextLocalizationKey,
                                                      ToName(payment.ItemType(), payment.ItemId()).value_or(""),
                                                      payment.Quantity(), payment.ExecuteCount));
        question->SetButtonText(LocalizationText::Get(confirmDialogButtonTextLocalizationKey));
        // The skip box is offered only on the result and the caution only on the top, so the
        // player sees one or the other.
        question->SetIsActiveCheckBox(gachaSceneType == GachaSceneType::Result);
        question->SetCheckBoxState(Lottery::IsSkipKeySet(SkipGachaResultConfirmTodayKey()));
        question->SetCautionText(
            gachaSceneType == GachaSceneType::Top ? LocalizationText::Get(cautionTextLocalizationKey) : std::string());
        // The answer does not come back here but in OnFinishResumeAnimationFrom; until then
        // selectPaymentModel remembers what was asked.
        Director().Push(ViewNames::CommonConsumptionConfirmDialog, question);
    }

    // Stands in for the confirmation dialog, so the balance is checked here before the request is
    // sent. Holding exactly the price is enough.
    void SkipConfirm()
    {
        const int64_t possession = ToPossession(selectPaymentModel->ItemType(), selectPaymentModel->ItemId());
        if (possession < selectPaymentModel->Quantity())
            return Shortage(possession);
        GachaExecute();
    }

    void Shortage(int64_t possession)
    {
        // Only coins lead to the shortage dialog; for other items a toast says that they are
        // lacking.
        if (!IsCoin(selectPaymentModel->ItemType()))
            return ShowLocalizedToast(this, itemShortageToastLocalizationKey);
        const auto shortage = New<CommonShortageDialogProperties>();
        // The missing part, not the price: a draw of 300 with 120 held passes 180.
        shortage->SetShortageCoinCount(selectPaymentModel->Quantity() - possession);
        shortage->SetIsPaidCoin(selectPaymentModel->ItemType() == ItemType::paid_coin);
        Director().Push(ViewNames::CommonShortageDialog, shortage);
    }

    // Needs selectPaymentModel to be set, which its two callers have checked. The hold on stills
    // starts before the request, so that nothing the answer brings is shown ahead of the reveal.
    void GachaExecute()
    {
        Broker::Publish(GetStillSuppressMessage{{this, true}});
        const PaymentModel& payment = *selectPaymentModel;
        GroupLinksGachaExecuteRequest request;
        request.group_links_gacha_id = SelectDetailModel()->GachaId;
        request.payment_unit_id = payment.PaymentUnitId;
        // The price goes into the payment info, while current_item_info below carries what the
        // player holds of the same item: paying 300 out of 1000 sends 300 in the first and 1000 in
        // the second.
        request.payment_item_info = New<GachaPaymentItemInfo>();
        request.payment_item_info->item_type = ToInt(payment.ItemType());
        request.payment_item_info->item_id = payment.ItemId();
        request.payment_item_info->item_quantity = payment.Quantity();
        request.redeeming_item_detail_id = payment.RedeemingItemDetailId();
        request.current_item_info = New<ItemEntity>();
        request.current_item_info->type = ToInt(payment.ItemType());
        request.current_item_info->id = payment.ItemId();
        request.current_item_info->quantity = ToPossession(payment.ItemType(), payment.ItemId());
        QueueRequest(
            request, this, [this](const auto& response) { OnResponseGachaExecute(*response); },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    // Brings the shared properties up to date, then lets the layer react. The hook has to stay
    // last, because the result layer plays the rewards straight from those properties.
    void OnResponseGachaExecute(const GroupLinksGachaExecuteResponse& response)
    {
        selectPaymentModel = nullptr;
        HideWalletContents();
        const auto bag = GetProperties();
        // The selected lottery is updated in place, so the carousel's list, which refers to the
        // same object, shows the new state too.
        if (response.gacha_detail)
            bag->SelectDetailModel->Update(*response.gacha_detail);
        // Every lottery is refreshed, not just the one drawn, as a card just won may also be in
        // another lineup.
        for (const auto& model : bag->DetailModels)
            model->UpdatePossession();
        bag->Rewards = Select(response.reward_info_list, [](const auto& reward) -> Ref<IGachaExecuteReward> {
            return New<ExecuteRewardModel>(*reward);
        });
        // The history held so far lacks this draw. With no list to hand over, the history dialog
        // requests it anew the next time it opens.
        bag->Histories.reset();
        OnGachaExecuted();
    }

    void OnErrorResponse(const Row<ErrorData>& error)
    {
        if (!error)
            return;
        if (error->NameType == ErrorNameType::OrvelGroupLinksGachaOutOfTermError) {
            ShowLocalizedToast(this, "TownGachaLayer-OutOfTermErrorMessage");
            return OnOutOfTermError();
        }
        // The reaction waits for the box: OnFinishResumeAnimationFrom recognises it by its view
        // name and calls OnMaintenanceError then.
        if (error->NameType == ErrorNameType::OrvelMaintenanceGroupLinksGachaMaintenanceError)
            PushMaintenanceErrorDialog(*error);
    }

    // Has each payment of the selected lottery work out its state again, then rebuilds the wallet
    // if asked. Does nothing while no lottery is selected.
    void UpdatePaymentModels(bool isUpdateWallet)
    {
        const auto lottery = SelectDetailModel();
        if (!lottery)
            return;
        for (const auto& payment : lottery->PaymentModels)
            payment->UpdatePaymentModel();
        if (isUpdateWallet)
            SetWalletContents({});
    }

    // An empty list stands for the selected lottery alone.
    void SetWalletContents(const std::vector<Ref<DetailModel>>& detailModels)
    {
        const auto lotteries = detailModels.empty() ? std::vector<Ref<DetailModel>>{SelectDetailModel()} : detailModels;
        std::vector<WalletItem> items;
        for (const auto& lottery : lotteries) {
            if (!lottery)
                continue;
            for (const auto& payment : lottery->PaymentModels) {
                // Every kind of coin is folded into a single entry, paid_coin with id 0, so two
                // options priced in different coins show one coin wallet. Other items keep their
                // own type and id, and an item used by two options is listed once.
                const ItemType type = IsCoin(payment->ItemType()) ? ItemType::paid_coin : payment->ItemType();
                const int id = IsCoin(payment->ItemType()) ? 0 : payment->ItemId();
                if (!Any(items, [&](const WalletItem& item) { return item.ItemType == type && item.Id == id; }))
                    items.push_back({type, id});
            }
        }
        // The layer may have been given no wallet, which is why this and HideWalletContents check
        // the handle.
        if (!walletContents)
            return;
        walletContents->SetActive(true);
        walletContents->UpdateWallets(true, items, false);
    }

    void HideWalletContents()
    {
        if (walletContents)
            walletContents->SetActive(false);
    }

    // Takes the answers in a fixed order: the confirmation, the maintenance box, then a plain
    // redraw for whatever else has closed. A confirmed draw returns early, as its response will
    // bring the redraw.
    void OnFinishResumeAnimationFrom(const std::string& /*viewName*/, const Ref<Properties>& result) override
    {
        if (const auto answer = result.As<PopConsumptionConfirmProperties>()) {
            // Only the layer that asked has a payment pending; without one the answer is left
            // alone.
            if (!selectPaymentModel)
                return;
            if (answer->IsSelectedExecution()) {
                // Runs before the request is sent, so the result layer can store the tick of the
                // skip box whatever the draw brings.
                OnConsumptionConfirmed(*answer);
                return GachaExecute();
            }
            // After a no, the payment is forgotten and the code goes on to the redraw at the end.
            selectPaymentModel = nullptr;
        }
        // Many messages may use the common dialog, so its type is not enough and the view name has
        // to match as well.
        if (const auto box = result.As<PopCommonDialogProperties>();
            box && box->ViewName() == MaintenanceErrorDialogViewName)
            return OnMaintenanceError();
        if (SelectDetailModel())
            UpdateUI();
    }

    virtual void OnConsumptionConfirmed(const PopConsumptionConfirmProperties& /*answer*/) {}

    // Tells the shared code which layer it runs in: it filters the presses and chooses between the
    // skip box and the caution.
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
};

/// The lotteries of the guild's boards, one in front at a time, with what they carry and their draw buttons.
class TownGroupLinksGachaTopLayer final : public BaseGroupLinksGachaLayer {
    static constexpr std::string_view InformationDialogTitleKey = "TownGachaTopLayer-Information-Title";
    static constexpr std::string_view InformationDialogDetailTitleKey = "TownGachaTopLayer-Information-Tab-Title01";
    static constexpr std::string_view InformationDialogRateTitleKey = "TownGachaTopLayer-Information-Tab-Title02";

    // Ends by requesting the list, after all listeners are in place, so that the carousel's first
    // selection is heard.
    void InitializeOnce() override
    {
        BaseGroupLinksGachaLayer::InitializeOnce();
        // Closing is ignored from the moment a draw has succeeded until the result layer hands
        // back, so the page cannot be popped from under the reveal.
        closeButton->Button()->OnClickUp().Subscribe(this, [this] {
            if (!isGachaExecuted)
                PopView();
        });
        lineupButton->OnClickUp().Subscribe(this, [this] { OnClickLineup(); });
        historyButton->OnClickUp().Subscribe(this, [this] { OnClickHistory(); });
        detailButton->OnClickUp().Subscribe(this, [this] { RequestGachaDetailIfNeeded(); });
        carousel->OnUpdateSelect().Subscribe(this, [this](const Ref<DetailModel>& model) { OnUpdateSelect(model); });
        startAnimation->OnComplete().Subscribe(this, [this] { OnCompleteStartUIAnimation(); });
        if (TownBroker* town = TownBroker::Current())
            town->Receive<ShowGachaTopMessage>().Subscribe(
                this, [this](const ShowGachaTopMessage& message) { OnShowGachaTop(message); });
        RequestGachaList();
    }

    // Also used to reload. Everything that depends on a lottery is hidden first and comes back
    // only with the answer.
    void RequestGachaList()
    {
        goRoot->SetActive(false);
        goEndAt->SetActive(false);
        gachaButtonGroup->SetActive(false);
        QueueRequest(
            GroupLinksGachaListRequest(), this, [this](const auto& response) { OnResponseGachaList(*response); },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    void OnResponseGachaList(const GroupLinksGachaListResponse& response)
    {
        goRoot->SetActive(true);
        // The same animation serves both ways: backwards brings the page in, forwards takes it
        // out.
        startAnimation->PlayBackwards();
        const auto bag = GetProperties();
        bag->DetailModels = Select(response.gacha_list, [](const auto& info) { return New<DetailModel>(*info); });
        // The caller may wish for certain lotteries. The search goes through the lotteries in
        // their own order, not through the wishes: with lotteries 11, 12, 13 and wishes 13, 12 it
        // stops at 12, index 1.
        const std::vector<int> wanted = bag->TransitionSelectGachaIds();
        int startIndex = 0;
        if (!wanted.empty()) {
            startIndex =
                FindIndex(bag->DetailModels, [&](const auto& model) { return Contains(wanted, model->GachaId); });
            // None of the wished lotteries is in the list: the first one is shown, with a toast if
            // the caller asked for it.
            if (startIndex < 0) {
                if (bag->IsShowToastIfNotFound() != 0)
                    ShowLocalizedToast(this, "TownGroupLinksGachaTopLayer-03");
                startIndex = 0;
            }
        }
        EntityRepository::Get<GuildEntity>()->ViewedGroupLinksGacha();
        // The wishes hold for one load. A later reload starts from the first lottery unless
        // OnLayerResumeFrom has stored new ones.
        bag->SetTransitionSelectGachaIds({});
        bag->SetIsShowToastIfNotFound(0);
        carousel->Setup(bag->DetailModels, startIndex);
        // With no lotteries the index is out of range, and the end date and draw buttons stay
        // hidden as RequestGachaList left them.
        if (IsInRange(bag->DetailModels, startIndex))
            OnUpdateSelect(bag->DetailModels[static_cast<size_t>(startIndex)]);
    }

    // Serves both as the reaction to the carousel and as a full redraw of the current lottery. The
    // selection is stored first because UpdatePaymentModels reads it from the properties.
    void OnUpdateSelect(const Ref<DetailModel>& model)
    {
        GetProperties()->SelectDetailModel = model;
        UpdatePaymentModels(true);
        gachaButtonGroup->SetActive(true);
        gachaButtonGroup->Setup(*model, GachaSceneType::Top);
        // A default time means that the lottery has no end to show.
        goEndAt->SetActive(model->EndAt != DateTimeOffset());
        if (model->EndAt != DateTimeOffset())
            endAtText->Set(model->EndAt);
        possessionText->Format(model->PossessionCards.size(), model->LineupCardIds.size());
    }

    void UpdateUI() override
    {
        if (const auto model = SelectDetailModel())
            OnUpdateSelect(model);
    }

    void OnClickLineup()
    {
        if (!SelectDetailModel())
            return;
        const auto lineup = New<GroupLinksGachaDetailProperties>();
        // The dialog gets the same model object, not a copy made here.
        lineup->SetModel(SelectDetailModel());
        Director().Push(ViewNames::TownGroupLinksGachaDetailDialog, lineup);
    }

    void OnClickHistory()
    {
        const auto history = New<GroupLinksGachaHistoryProperties>();
        // Without a loaded list this passes on its absence, which tells the dialog to request the
        // history itself.
        history->SetHistories(GetProperties()->Histories);
        Director().Push(ViewNames::TownGroupLinksGachaHistoryDialog, history);
    }

    // Gathers two texts one after the other, the description and then the rates, and opens the
    // dialog once both are there. Each is kept on the model, so a second press on the same lottery
    // goes straight to the dialog. An empty text counts as not loaded.
    void RequestGachaDetailIfNeeded()
    {
        const auto model = SelectDetailModel();
        if (!model)
            return;
        if (model->DetailHtml.empty()) {
            AnnouncementGetTextRequest text;
            text.body_text_id = model->BodyTextId;
            // The model is captured so that the text is stored with the lottery it was requested
            // for.
            QueueRequest(text, this, [this, model](const auto& response) {
                model->DetailHtml = response->body_text;
                RequestGachaRateIfNeeded();
            });
            return;
        }
        RequestGachaRateIfNeeded();
    }

    // The second step of the chain; it expects a selected lottery, which the first step has
    // checked.
    void RequestGachaRateIfNeeded()
    {
        const auto model = SelectDetailModel();
        if (!model->RateHtml.empty())
            return PushDetail();
        GroupLinksGachaRateRequest rate;
        rate.group_links_gacha_id = model->GachaId;
        QueueRequest(
            rate, this,
            [this, model](const auto& response) {
                model->RateHtml = response->html;
                PushDetail();
            },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
    }

    void PushDetail()
    {
        const auto model = SelectDetailModel();
        const auto information = New<CommonInformationUseTabProperties>();
        information->SetDialogTitle(LocalizationText::Get(InformationDialogTitleKey));
        // Titles, types and contents are matched by position: the description is first in all
        // three and the rates second.
        information->SetTabTitles({LocalizationText::Get(InformationDialogDetailTitleKey),
                                   LocalizationText::Get(InformationDialogRateTitleKey)});
        information->SetTypes({InformationType::DirectBodyText, InformationType::DirectBodyText});
        information->SetContentValues({model->DetailHtml, model->RateHtml});
        Director().Push(ViewNames::CommonInformationComponent, information);
    }

    void OnGachaExecuted() override
    {
        // Set before the animation starts, because its completion handler goes by this flag to
        // tell leaving from coming in.
        isGachaExecuted = true;
        Broker::Publish(GlobalMenuActiveMessage{false});
        SetTapsBlocked(this, true);
        startAnimation->PlayForward();
        // The result layer takes its own hold on stills when it gets this message. The top's hold
        // is therefore released only on the line after, so that the two overlap.
        TownBroker::PublishIfInTown(ShowGachaResultMessage{});
        Broker::Publish(GetStillSuppressMessage{{this, false}});
    }

    // The animation reports its end in both directions. Only after a draw is the page switched off
    // and the tap block from OnGachaExecuted lifted; when the page has just come in, there is
    // nothing to do.
    void OnCompleteStartUIAnimation()
    {
        if (!isGachaExecuted)
            return;
        goRoot->SetActive(false);
        SetTapsBlocked(this, false);
    }

    void OnShowGachaTop(const ShowGachaTopMessage& message)
    {
        // Cleared before the page comes back, or the end of the animation that brings it in would
        // hide it again and the close button would stay dead.
        isGachaExecuted = false;
        if (message.IsRefresh)
            return RequestGachaList();
        goRoot->SetActive(true);
        startAnimation->PlayBackwards();
        UpdatePaymentModels(true);
        if (const auto model = SelectDetailModel())
            OnUpdateSelect(model);
    }

    // The type of the answer says which view has closed: the history to keep, a request to reload,
    // or new wishes from a view that sent the player back here. The lineup dialog's empty answer
    // matches none and changes nothing.
    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& result) override
    {
        if (const auto history = result.As<GroupLinksGachaHistoryProperties>())
            GetProperties()->Histories = history->Histories();
        else if (result.As<PopRefreshGachaTopProperties>())
            RequestGachaList();
        else if (const auto reopened = result.As<GroupLinksGachaProperties>()) {
            GetProperties()->SetTransitionSelectGachaIds(reopened->TransitionSelectGachaIds());
            GetProperties()->SetIsShowToastIfNotFound(reopened->IsShowToastIfNotFound());
            RequestGachaList();
        }
    }

    void OnOutOfTermError() override { RequestGachaList(); }
    // Runs once the maintenance box is closed and leaves the lottery.
    void OnMaintenanceError() override { PopView(); }

    Handle<EngineObject> goRoot;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> lineupButton;
    Handle<CommonPushButton> historyButton;
    Handle<CommonPushButton> detailButton;
    Handle<UILocalizationText> possessionText;
    Handle<GroupLinksGachaButtonGroup> gachaButtonGroup;
    Handle<EngineObject> goEndAt;
    Handle<UILocalizationText> endAtText;
    Handle<GroupLinksGachaCarousel> carousel;
    Handle<TweenAnimation> startAnimation;
    FIELDS_WITH_BASE(BaseGroupLinksGachaLayer, goRoot, closeButton, lineupButton, historyButton, detailButton,
                     possessionText, gachaButtonGroup, goEndAt, endAtText, carousel, startAnimation)

    /// A draw's result is on the screen.
    bool isGachaExecuted = false;
};

/// The draw: the reveal, drawn through the effect camera's texture, then each reward in its place, and the draw
/// buttons again.
class TownGroupLinksGachaResultLayer final : public BaseGroupLinksGachaLayer {
    static constexpr std::string_view PlayIconSeEventId = "PlayIconSe";
    static constexpr int IconSeChannel = 2;
    // Ordered by number of rewards, so a count of n is found at index n - 1.
    static constexpr std::array IconSeList{SeType::GachaIconCount1, SeType::GachaIconCount2, SeType::GachaIconCount3,
                                           SeType::GachaIconCount4, SeType::GachaIconCount5, SeType::GachaIconCount6,
                                           SeType::GachaIconCount7, SeType::GachaIconCount8, SeType::GachaIconCount9,
                                           SeType::GachaIconCount10};
    /// Where the reveal's 3D effect stands, out of the way of every other camera and of the other lottery's effect.
    static constexpr Vector3 FxPosition{0, -3600, 0};

    // The layer sets itself up and then hides its parts; nothing plays until the top's message
    // arrives.
    void InitializeOnce() override
    {
        BaseGroupLinksGachaLayer::InitializeOnce();
        closeButton->OnClickUp().Subscribe(this, [this] { Close(false); });
        if (TownBroker* town = TownBroker::Current()) {
            // A draw from the top plays the reveal from its opening. Draws made on the result
            // itself come through OnGachaExecuted instead and skip that part.
            town->Receive<ShowGachaResultMessage>().Subscribe(this, [this] {
                Broker::Publish(GetStillSuppressMessage{{this, true}});
                isShowResult = true;
                PlayEffect(false);
            });
            town->Receive<Lottery::RenderingGachaResultFxMessage>().Subscribe(
                this,
                [this](const Lottery::RenderingGachaResultFxMessage& message) { SetupCamera(message.EffectCamera); });
        }
        skipScreenButton->OnClickUp().Subscribe(this, [this] { SkipAll(); });
        OnCue(gachaResultTimeline, std::string(PlayIconSeEventId)).Subscribe(this, [this] { PlayIconSe(); });
        PlaceEffect();
        Refresh();
        HideUI();
    }

    /// Stands the reveal's 3D effect in the world, where the timeline still finds its parts by name.
    void PlaceEffect()
    {
        // Each part, inactive ones included, is registered with the timeline under its own name,
        // because after the move below the effect is no longer beneath this layer.
        for (const Handle<Transform>& part : gachaResultFx->GetComponentsInChildren<Transform>(Inactive::Include))
            gachaResultTimeline->SetReference(part->ObjectName(), part->GetObject());
        // The effect moves one level above the layer's parent. The position is set after the move,
        // so it holds whatever the new parent is.
        if (const Handle<Transform> screen = GetTransform()->Parent())
            gachaResultFx->GetTransform()->SetParent(screen->Parent(), Keep::World);
        gachaResultFx->GetTransform()->SetPosition(FxPosition);
    }

    // The effect was moved out of this layer's hierarchy, so it would not go away with the layer
    // and is destroyed by hand.
    void OnDestroy() override
    {
        if (gachaResultFx)
            Destroy(gachaResultFx);
        BaseGroupLinksGachaLayer::OnDestroy();
    }

    // Also rewinds the timeline to 0. A caller that wants another starting point has to set it
    // after this call.
    void HideUI()
    {
        HideWalletContents();
        gachaButtonGroup->SetActive(false);
        closeButtonRoot->SetActive(false);
        skipScreenButton->SetActive(false);
        gachaResultTimeline->GetObject()->SetActive(false);
        gachaResultTimeline->initialTime = 0;
        gachaResultTimeline->SetTime(0);
    }

    // Has to run before each new set of rewards: PlayEffect only appends icons, and icons left
    // over would no longer match the slots by index.
    void Refresh()
    {
        for (const auto& icon : gachaResultIcons)
            if (icon)
                Destroy(icon->GetObject());
        gachaResultIcons.clear();
        isEffectEnd = false;
    }

    // Creates the icons, sets the timeline's starting point, binds the icons and plays, in that
    // order. The flag chooses the start: false for the opening with a render texture, true for the
    // rewards at once with the texture already taken.
    void PlayEffect(bool isEffectHalfWay)
    {
        isEffectEnd = false;
        const auto& rewards = GetProperties()->Rewards;
        // Each reward has a slot, so those beyond the last slot are left out.
        const size_t shown = std::min(rewards.size(), gachaResultIconPositions.size());
        if (rewards.size() > shown)
            LogError("A draw gave {} rewards; the result shows the first {}", rewards.size(), shown);
        for (size_t i = 0; i < shown; ++i)
            CreateGachaResultIcon(rewards[i], i, i + 1 == shown);
        if (isEffectHalfWay) {
            // HideUI puts the timeline back to 0, so the halfway point must be set after it.
            HideUI();
            SetEffectHalfWay();
        } else {
            TakeRenderTexture();
            gachaResultTimeline->Stop();
            gachaResultTimeline->initialTime = 0;
            gachaResultTimeline->SetTime(0);
        }
        // The icons are new for every draw, so the tracks must be bound again before Play.
        BindIcon();
        skipScreenButton->SetActive(true);
        gachaResultTimeline->GetObject()->SetActive(true);
        gachaResultTimeline->Play();
        // Taps are blocked for a short real time, one second by default, so that the press that
        // started the draw does not also hit the skip button.
        SetTapsBlocked(this, true);
        RunAfter(tapBlock, gachaExecuteTapBlockTime, [this] { SetTapsBlocked(this, false); }, TimeMode::Real);
        // With nothing drawn there is no icon to end the reveal: the final state comes at once.
        if (shown == 0)
            ShowResultUI();
    }

    /// A draw made from the result starts at the rewards: the opening is not played again.
    void SetEffectHalfWay()
    {
        // Both values are set: the time now, and the initial time from which Play starts.
        gachaResultTimeline->Stop();
        gachaResultTimeline->initialTime = halfWayEffectTime;
        gachaResultTimeline->SetTime(halfWayEffectTime);
    }

    void CreateGachaResultIcon(const Ref<IGachaExecuteReward>& reward, size_t index, bool isLast)
    {
        const Handle<EngineObject> slot = gachaResultIconPositions[index];
        const auto icon = Instantiate(templateGachaResultIcon, slot->GetTransform());
        icon->GetObject()->SetActive(true);
        // Only the last icon is given the callback, so the end of the reveal is reported by one
        // icon rather than by each.
        icon->Setup(reward, isLast ? std::function<void()>([this] { OnAnimationFinish(); }) : std::function<void()>{});
        gachaResultIcons.push_back(icon);
    }

    /// Each slot's track moves the reward in it rather than the slot, and only the slots of this draw take part in the
    /// grid, so that its alignment places them: one reward in the middle, ten in two full rows.
    void BindIcon()
    {
        for (size_t i = 0; i < gachaResultIconPositions.size(); ++i) {
            const Handle<EngineObject>& slot = gachaResultIconPositions[i];
            // Slot and icon share an index. With 3 rewards in 10 slots, slots 0 to 2 are shown and
            // bound, while 3 to 9 are hidden and their tracks unbound.
            const bool isUsed = i < gachaResultIcons.size();
            slot->SetActive(isUsed);
            // A slot's track carries the name of the slot's object, so renaming one without the
            // other breaks the binding.
            if (isUsed)
                BindTrackTimeline::Bind(gachaResultTimeline,
                                        BindInfo(slot->ObjectName(), gachaResultIcons[i]->GetTransform()));
            else
                UnbindTracks(slot->ObjectName());
        }
    }

    /// A slot without a reward keeps its track, but the track moves nothing.
    void UnbindTracks(const std::string& name)
    {
        if (!gachaResultTimeline->Asset())
            return;
        // Goes through all tracks without stopping at the first match, as several may carry the
        // slot's name.
        for (const Ref<Track>& track : gachaResultTimeline->Asset()->OutputTracks())
            if (track->name == name)
                gachaResultTimeline->SetBinding(track, {});
    }

    void TakeRenderTexture()
    {
        // A texture still held is used again; a new one is taken only after ReleaseRenderTexture
        // has let the last one go.
        if (renderTexture)
            return rawImage->SetTexture(renderTexture);
        const Vector2 reference = ReferenceResolution();
        const TargetFormat format{.color = ColorFormat::Rgba8,
                                  .samples = ToInt(GraphicsSettings::GetAntiAliasingLevel())};
        renderTexture =
            RenderTexturePool::Take(Lottery::RenderTextureSide(reference.x, renderScale, maxTextureSize),
                                    Lottery::RenderTextureSide(reference.y, renderScale, maxTextureSize), format);
        rawImage->SetTexture(renderTexture);
        // The camera may be announced before or after the texture is taken. This line covers the
        // first case and SetupCamera the second.
        if (targetCamera)
            targetCamera->targetTexture = renderTexture;
    }

    /// The camera that the reveal's effect announced draws into the texture, and is remembered.
    void SetupCamera(const Handle<Camera>& camera)
    {
        if (!camera)
            return;
        targetCamera = camera;
        targetCamera->targetTexture = renderTexture;
    }

    /// The effect is put away and its camera no longer draws into the texture, which goes back. The camera is still
    /// remembered: its effect announces it only once, and the next result's texture is drawn by it again.
    void ReleaseRenderTexture()
    {
        // Both Close and OnLayerExit come here, so a second call finds no texture and does
        // nothing.
        if (!renderTexture)
            return;
        if (gachaResultFx)
            gachaResultFx->SetActive(false);
        // The camera and the image let go of the texture before the last line drops this layer's
        // own reference.
        if (targetCamera)
            targetCamera->targetTexture = nullptr;
        rawImage->SetTexture(nullptr);
        renderTexture = nullptr;
    }

    /// The sound of as many rewards as are shown, one to ten.
    void PlayIconSe()
    {
        // Three icons give index 2, the sound for three. More than ten use the last sound, and
        // none plays nothing.
        const size_t count = std::min(gachaResultIcons.size(), IconSeList.size());
        if (count > 0)
            Play(IconSeList[count - 1], IconSeChannel);
    }

    void OnAnimationFinish()
    {
        // Once the final state is shown, a further finish, such as the one after SkipAll in
        // OnLayerAppear, must not build it a second time.
        if (isEffectEnd)
            return;
        // Put off by a zero delay, so the result is not built inside the icon's own callback.
        RunAfter(tapBlock, 0, [this] { ShowResultUI(); });
    }

    // The final state: buttons, wallet and global menu come back and the icons answer to taps.
    // Reached from the last icon, or directly when there were no rewards.
    void ShowResultUI()
    {
        isEffectEnd = true;
        skipScreenButton->SetActive(false);
        gachaButtonGroup->SetActive(true);
        closeButtonRoot->SetActive(true);
        UpdateUI();
        TownBroker::PublishIfInTown(EnableIconInfoMessage{});
        for (const auto& icon : gachaResultIcons)
            if (icon)
                icon->EnableIconInfo();
        Broker::Publish(GlobalMenuActiveMessage{true});
        // If the draw brought board effects, their view opens now and the hold on stills lasts
        // until it closes, where OnFinishResumeAnimationFrom lifts it. Otherwise the hold ends
        // here.
        if (!EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo.empty())
            Director().Push(ViewNames::TownGroupLinksEffect);
        else
            Broker::Publish(GetStillSuppressMessage{{this, false}});
    }

    // Ends the reveal by bringing the timeline and every icon to their last state. It does not
    // show the buttons itself; that follows from the last icon's callback.
    void SkipAll()
    {
        if (const auto sound = ComponentLocator::GetOrNull<SoundManager>())
            sound->StopSE(-1, 0.5f);
        const double end = gachaResultTimeline->Duration();
        // The initial time is moved as well, so that a later Play, as in OnLayerAppear, starts at
        // the end and not at the opening.
        gachaResultTimeline->initialTime = end;
        gachaResultTimeline->SetTime(end);
        for (const auto& icon : gachaResultIcons)
            if (icon)
                icon->SkipEffect();
    }

    void OnLayerAppear() override
    {
        // When the layer appears again after a finished reveal, the result is put back in its
        // final state instead of being played anew.
        if (isEffectEnd && isShowResult) {
            SkipAll();
            gachaResultTimeline->Play();
        }
    }

    void OnLayerExit() override
    {
        BaseGroupLinksGachaLayer::OnLayerExit();
        ReleaseRenderTexture();
    }

    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override
    {
        // While no result is shown the answer is not meant for this layer, and the shared code
        // would bring up its wallet.
        if (!isShowResult)
            return;
        BaseGroupLinksGachaLayer::OnFinishResumeAnimationFrom(viewName, result);
        if (viewName == ViewNames::TownGroupLinksEffect)
            Broker::Publish(GetStillSuppressMessage{{this, false}});
    }

    // Reached only on a yes, so a cancelled question leaves the stored choice as it was.
    void OnConsumptionConfirmed(const PopConsumptionConfirmProperties& answer) override
    {
        SetEnableSkipConfirmCheckBox(answer.EnableCheckBox());
    }

    void SetEnableSkipConfirmCheckBox(bool enableSkip)
    {
        // A ticked box stores the present server time, not the device's; an unticked one
        // overwrites it with an empty string.
        StoredSettings::SetString(SkipGachaResultConfirmTodayKey(),
                                  enableSkip ? ServerDateTime::Now().ToString("yyyy-MM-ddTHH:mm:ssK") : std::string());
    }

    // A repeated draw replaces the old icons and goes straight to the rewards. The render texture
    // is kept, as this play does not take one.
    void OnGachaExecuted() override
    {
        Broker::Publish(GlobalMenuActiveMessage{false});
        Refresh();
        HideUI();
        PlayEffect(true);
    }

    // Drops the result before telling the top to come back. The flag passed on decides whether the
    // top loads its list again or just shows the page as it was.
    void Close(bool isTopRefresh)
    {
        isShowResult = false;
        ReleaseRenderTexture();
        GetProperties()->Rewards.clear();
        Refresh();
        HideUI();
        TownBroker::PublishIfInTown(ShowGachaTopMessage{isTopRefresh});
    }

    // The lottery has ended, so going back to the same list would offer it again; the top is asked
    // to reload.
    void OnOutOfTermError() override { Close(true); }

    void UpdateUI() override
    {
        UpdatePaymentModels(true);
        if (const auto model = SelectDetailModel())
            gachaButtonGroup->Setup(*model, GachaSceneType::Result);
    }

    // Where a repeated draw enters the timeline. It has to be moved along if the opening of the
    // timeline changes length.
    double halfWayEffectTime = 1.61;
    Handle<RawImage> rawImage;
    float renderScale = 1;
    int maxTextureSize = GraphicsSettings::RenderTextureMaxSize;
    /// The depth bits of the texture.
    int depth = 24;
    double gachaExecuteTapBlockTime = 1;
    Handle<GroupLinksGachaButtonGroup> gachaButtonGroup;
    Handle<EngineObject> closeButtonRoot;
    Handle<CommonPushButton> skipScreenButton;
    Handle<CommonPushButton> closeButton;
    Handle<Lottery::GachaResultIcon> templateGachaResultIcon;
    // Their number is the most rewards a result can show, and their object names have to match the
    // timeline's track names.
    std::vector<Handle<EngineObject>> gachaResultIconPositions;
    Handle<TimelineDirector> gachaResultTimeline;
    /// The reveal's 3D effect, which announces its camera as it starts.
    Handle<EngineObject> gachaResultFx;
    FIELDS_WITH_BASE(BaseGroupLinksGachaLayer, halfWayEffectTime, rawImage, renderScale, maxTextureSize, depth,
                     gachaExecuteTapBlockTime, gachaButtonGroup, closeButtonRoot, skipScreenButton, closeButton,
                     templateGachaResultIcon, gachaResultIconPositions, gachaResultTimeline, gachaResultFx)

    std::vector<Handle<Lottery::GachaResultIcon>> gachaResultIcons;
    // True from the final state until the next draw or the close; guards against ending the reveal
    // twice.
    bool isEffectEnd = false;
    // True from the top's message until Close; answers from other views are ignored outside that
    // span.
    bool isShowResult = false;
    Lifetime tapBlock;
    /// What the effect camera draws into, from the first full play of a result to its close.
    Ref<RenderTexture> renderTexture;
    // Kept even when the texture is released, since the effect announces its camera only once.
    Handle<Camera> targetCamera;
};

// The shared base has no entry, as it is used only through its two subclasses.
REGISTER_COMPONENT(GroupLinksGachaButton);
REGISTER_COMPONENT(GroupLinksGachaButtonGroup);
REGISTER_COMPONENT(GroupLinksGachaLineupCell);
REGISTER_COMPONENT(GroupLinksGachaCarousel);
REGISTER_COMPONENT(TownGroupLinksGachaTopLayer);
REGISTER_COMPONENT(TownGroupLinksGachaResultLayer);

} // namespace
} // namespace Orvel::GroupLinksGacha
