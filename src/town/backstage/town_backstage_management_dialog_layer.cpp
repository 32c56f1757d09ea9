/*
 * The feeding screen keeps a use tab and a buy tab over the same ordered rows, and a tap on either
 * goes through one handler that looks at the current tab. A use first becomes the pending row,
 * then goes to the server directly or by way of the overflow confirmation, and pending is cleared
 * on success, refusal or a request given up. While it is set, further taps are turned away. Setup
 * fills the widgets from the master rows, while Refresh follows the gauge as time passes and
 * decides whether bulk use is possible. The confirmation dialog sends nothing itself; it only
 * returns the clicked button.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/items/backstage.h"
#include "messages/archive_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/backstage.h"
#include "network/entities/units/backstage_entity.h"
#include "town/backstage/backstage_messages.h"
#include "town/backstage/backstage_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Backstage {
namespace {

/// Where the backstage is fed: box lunches to eat or to buy, all at once, and more room in the gauge.
class TownBackstageManagementDialogLayer final : public ViewLayerOf<TownBackstageManagementProperties> {
    void InitializeOnce() override
    {
        // The timer goes on while the layer is inactive, so the check keeps it from refreshing
        // widgets that are not on screen.
        RunEvery(this, updateEntityIntervalSeconds, [this] {
            if (IsActiveInHierarchy())
                Refresh();
        });
        Broker::Receive<UpdateBackstageEntityMessage>().Subscribe(this, [this] { Refresh(); });
        // Both tabs share one handler, so a tap does not say which tab it came from;
        // OnClickBoxLunch reads that from the properties.
        for (const auto* lunches : {&useLunches, &buyLunches})
            for (const Handle<BackstageManagementBoxLunch>& lunch : *lunches)
                lunch->OnTapped().Subscribe(
                    this, [this](const Row<BackstageBoxLunchData>& tapped) { OnClickBoxLunch(tapped); });
        dialog->OnClosed().Subscribe(this, [this] {
            ShowWallet(false);
            PopOwnView();
        });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType) { dialog->Close(); });
        // The event also reports tabs being hidden. Taking the index from those would leave the
        // properties with the tab just left, and a tap would then buy instead of use, or the other
        // way round.
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isShown) {
            if (isShown)
                GetProperties()->SetTabMode(static_cast<TabMode>(index));
        });
        extendButton->OnClickUp().Subscribe(this, [this] { Extend(); });
        bulkUseButton->OnClickUp().Subscribe(this, [this] {
            Director()
                .Push(ViewNames::TownBackstageBulkUseDialog)
                .OnResult(this, [this](const TownBackstageBulkUsePopProperties& bulk) {
                    // Only a bulk use that went through changes what is owned, so backing out
                    // leaves the widgets as they are.
                    if (bulk.ButtonType() == ButtonType::Normal1)
                        Setup(GetProperties()->TabMode());
                });
        });
    }

    void OnLayerAppear() override
    {
        // The wallet bar is shared through the broker, so this layer turns it on when it appears
        // and off again on pause and on close.
        ShowWallet(true);
        Setup(GetProperties()->TabMode());
        Refresh();
    }

    void OnFinishEnterAnimation() override
    {
        // The start tab has to be set before the frame opens. The mode comes from the properties,
        // so the tab used last is the one shown again.
        dialog->CurrentParameters().startTabIndex = ToInt(GetProperties()->TabMode());
        dialog->Open();
    }

    void OnLayerPause() override { ShowWallet(false); }

    static void ShowWallet(bool isShown)
    {
        if (isShown) {
            Broker::Publish(ActiveWalletBar{.IsActive = true,
                                            .WalletItems = {{ItemType::coin}, {ItemType::money}},
                                            .IsEnabledBgImage = false,
                                            .IsInteractableChargeButton = true});
        } else {
            Broker::Publish(
                ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
        }
    }

    /// The buy tab has as many widgets as the use tab; those without a row stay hidden.
    void Setup(TabMode mode)
    {
        // Writing the mode back keeps the properties in step for callers that pass a mode of their
        // own, since tap handling reads it from there.
        GetProperties()->SetTabMode(mode);
        const Rows<BackstageBoxLunchData> rows =
            OrderedBoxLunches(&BackstageBoxLunchData::ManagementPriority, useLunches.size());
        for (size_t i = 0; i < useLunches.size(); ++i) {
            const bool hasRow = i < rows.size();
            useLunches[i]->SetActive(hasRow);
            // The buy list is indexed by the use list's loop, so a layout with fewer buy widgets
            // must not be read past its end.
            if (i < buyLunches.size())
                buyLunches[i]->SetActive(hasRow);
            if (!hasRow)
                continue;
            // Both tabs show the same row at the same position; the mode passed in is what sets
            // the two widgets apart.
            useLunches[i]->Setup(rows[i], TabMode::Use);
            if (i < buyLunches.size())
                buyLunches[i]->Setup(rows[i], TabMode::Buy);
        }
        // Colour only: the button can still be clicked at the maximum, and Extend then explains
        // why nothing more can be added.
        extendButton->SetColor(!BackstageFoodGauge::Gauge()->IsMaxExtendCount());
    }

    // Covers what changes with time alone: the points left, and with them the room that decides on
    // bulk use. Rows and owned counts are Setup's work.
    void Refresh()
    {
        const auto backstage = BackstageFoodGauge::Entity();
        const bool isPaused = backstage->IsPaused();
        foodGauge->Refresh(isPaused);
        UpdateBulkUseButton(backstage->Gauge()->GetRemainingPoint(isPaused));
    }

    // Bulk use is offered when at least one owned box lunch fits whole. With a maximum of 100 and
    // 70 points remaining there is room for 30: a lunch of 30 enables the button, one of 50 does
    // not. An empty list disables it.
    void UpdateBulkUseButton(int remainingPoint)
    {
        const int space = BackstageFoodGauge::Gauge()->max_gauge_point - remainingPoint;
        bulkUseButton->SetInteractable(Any(useLunches, [space](const Handle<BackstageManagementBoxLunch>& lunch) {
            // The widget's own active flag is the one Setup set, so a widget without a row is
            // passed over. The model is checked before its recovery points are read.
            return lunch->IsActiveSelf() && lunch->Model() && lunch->Possession() >= 1 &&
                   lunch->Model()->RecoveryGaugePoint <= space;
        }));
    }

    void OnClickBoxLunch(const Row<BackstageBoxLunchData>& lunch)
    {
        // One use at a time. A second tap while a request or the overflow question is still open
        // is logged and dropped, on the buy tab too, so it cannot replace the row being used.
        if (pending) {
            LogError("An unexpected case");
            return;
        }
        if (GetProperties()->TabMode() == TabMode::Buy) {
            const auto buy = New<TownBackstageBuyConfirmProperties>();
            buy->SetBoxLunchId(lunch->Id);
            Director().Push(ViewNames::TownBackstageBuyConfirmDialog, buy);
            return;
        }
        // Set before the overflow check because UseBoxLunch takes its row from here and not from
        // an argument.
        pending = lunch;
        const auto backstage = BackstageFoodGauge::Entity();
        // Below one point of overflow there is nothing to ask. With room for 20, a refill of 30
        // would spill 10 and goes to the confirmation instead.
        if (backstage->Gauge()->GetOverflowPoint(backstage->IsPaused(), lunch->RecoveryGaugePoint) < 1)
            return UseBoxLunch();
        GetProperties()->SetBoxLunchId(lunch->Id);
        const auto confirm = New<TownBackstageOverflowConfirmProperties>();
        confirm->SetBoxLunchId(lunch->Id);
        // Any close but the use button's, with or without an answer, lets go of the pending use.
        Director()
            .Push(ViewNames::TownBackstageOverflowConfirmDialog, confirm)
            .OnResult(this, [this](const TownBackstageOverflowConfirmPopProperties& overflow) {
                if (overflow.ButtonType() == ButtonType::Normal1)
                    UseBoxLunch();
                else
                    pending = {};
            });
    }

    /// A use that fails for good lets go of the pending one, so that the next tap is heard.
    void UseBoxLunch()
    {
        if (!pending) {
            LogError("An unexpected error of the gift");
            return;
        }
        BackstageBoxLunchUseRequest request;
        // Only the id is sent; the row itself stays in pending until the response, when OnUsed
        // needs its recovery points.
        request.box_lunch_id = pending->Id;
        QueueRequest(std::move(request), this, [this](const auto&) { OnUsed(); })->OnGivenUp(this, [this] {
            pending = {};
        });
    }

    void OnUsed()
    {
        // A copy of the row handle, so the steps below keep working with the same lunch however
        // pending changes.
        const Row<BackstageBoxLunchData> used = pending;
        TownBroker::CurrentOrGlobal().Publish(BackstageManagementBoxLunchUsedMessage{used->Id});
        Setup(GetProperties()->TabMode());
        foodGauge->PlayAnimation(used->RecoveryGaugePoint, false);
        // Cleared after the widgets and the animation are done with it; from here the next tap is
        // accepted.
        pending = {};
        const auto backstage = BackstageFoodGauge::Entity();
        // Must follow Setup, because the check reads the owned counts from the use widgets. Using
        // the last lunch that fits turns the bulk button off right away instead of at the next
        // timer tick.
        UpdateBulkUseButton(backstage->Gauge()->GetRemainingPoint(backstage->IsPaused()));
    }

    void Extend()
    {
        // This check is the real limit, as the button's colour does not stop a click.
        if (BackstageFoodGauge::Gauge()->IsMaxExtendCount())
            return ShowLocalizedToast(this, maxExtendCountLocalization);
        const auto extension = New<CommonAddCountUsingCoinDialogProperties>();
        extension->SetDialogType(AddCountCoinDialogType::BackstageGaugeExtension);
        extension->SetIsMountDialog(true);
        Director().Push(ViewNames::CommonAddCountUsingCoinDialog, extension);
    }

    double updateEntityIntervalSeconds = 1;
    Handle<CommonUniqueDialog> dialog;
    std::string maxExtendCountLocalization = "TownBackstageManagementDialogLayer-MaxExtend";
    Handle<CommonPushButton> extendButton;
    std::vector<Handle<BackstageManagementBoxLunch>> useLunches;
    Handle<BackstageFoodGauge> foodGauge;
    Handle<CommonPushButton> bulkUseButton;
    std::vector<Handle<BackstageManagementBoxLunch>> buyLunches;
    FIELDS(updateEntityIntervalSeconds, dialog, maxExtendCountLocalization, extendButton, useLunches, foodGauge,
           bulkUseButton, buyLunches)

    /// The box lunch whose use is pending.
    Row<BackstageBoxLunchData> pending;
};

/// Asks before a box lunch whose refill would not all fit.
class TownBackstageOverflowConfirmDialogLayer final : public ViewLayerOf<TownBackstageOverflowConfirmProperties> {
    void InitializeOnce() override
    {
        // Every button closes the frame, and its type is stored first so that the closed event can
        // hand it back. The opener goes ahead on Normal1 alone.
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            popProperties = New<TownBackstageOverflowConfirmPopProperties>();
            popProperties->SetButtonType(type);
            dialog->Close();
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    }

    void OnLayerAppear() override
    {
        const auto row = Table<BackstageBoxLunchData>().FirstOrDefaultWithErrorLog(GetProperties()->BoxLunchId());
        // With no row there is nothing to ask, so the layer pops unopened and without an answer,
        // which the opener treats like a refusal.
        if (!row)
            return Director().Pop();
        const auto backstage = BackstageFoodGauge::Entity();
        maxGaugeText->Set(backstage->Gauge()->max_gauge_point);
        // Worked out again from the current gauge, since the properties carry just the box lunch
        // id. The frame opens after both texts are set.
        overflowText->Set(backstage->Gauge()->GetOverflowPoint(backstage->IsPaused(), row->RecoveryGaugePoint));
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> maxGaugeText;
    Handle<UILocalizationText> overflowText;
    FIELDS(dialog, maxGaugeText, overflowText)

    Ref<TownBackstageOverflowConfirmPopProperties> popProperties;
};

REGISTER_COMPONENT(TownBackstageManagementDialogLayer);
REGISTER_COMPONENT(TownBackstageOverflowConfirmDialogLayer);

} // namespace
} // namespace Orvel::Backstage
