#include "base/containers/collections.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/equipment_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_disposal.h"
#include "town/inventory/grade_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {

/// The tabs of the sale dialog; it has the one that sells by grade.
NAMED_ENUM(SellTabType, SellBundle = 0, AutoSell = 1);

/// Sells every spare piece of the ticked grades at once, and says what they bring.
class SellBundleTab final : public Component {
public:
    void OnWake() override
    {
        // A piece that comes while the dialog is open (a live of the idle produce drops one) is sold with the rest of
        // its grade, so the counts and the total take it in at once, and the ticks stay as she left them.
        Broker::Receive<IAddPlayerEquipmentMessage>().Subscribe(
            this, [this] { filterCheckBoxGroup->Setup(true, filterCheckBoxGroup->GetStates()); });
        Broker::Receive<IRemovePlayerEquipmentMultipleMessage>().Subscribe(this, [this] {
            filterCheckBoxGroup->Setup(true);
            if (filterCheckBoxGroup->NotExistsExecutableEquipments() && dialog)
                dialog->Close();
        });
    }

    void Setup(Handle<CommonUniqueDialog> frame)
    {
        dialog = std::move(frame);
        normalButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        filterCheckBoxGroup->OnUpdateStatus().Subscribe(this, [this] { UpdateTotal(); });
        filterCheckBoxGroup->SubscribeExecutable(this, [this](bool executable) {
            if (normalButton)
                normalButton->GetButton()->SetColor(executable);
        });
        filterCheckBoxGroup->Setup(true);
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::money, 0}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true});
    }

    void OnClickSaleBundle()
    {
        if (filterCheckBoxGroup->GetCheckedCheckBoxes().empty())
            return ShowLocalizedToast(this, "TownInventorySellBundleDialogLayer-NotSelectedGrade");
        if (!filterCheckBoxGroup->Executable())
            return ShowLocalizedToast(this, "TownInventorySellBundleDialogLayer-NoSalable");
        EquipmentSaleGradeTypesRequest request;
        request.grade_types = filterCheckBoxGroup->GetCheckedGradeTypes();
        QueueRequest(request, this);
    }

private:
    void UpdateTotal()
    {
        int64_t total = 0;
        for (const auto& box : filterCheckBoxGroup->GetCheckedCheckBoxes())
            for (const auto& piece : box->GetSelectionEquipments())
                total += piece->SalePrice();
        totalGetMoneyText->Set(total);
    }

    Handle<GradeFilterCheckBoxGroup> filterCheckBoxGroup;
    Handle<UILocalizationText> totalGetMoneyText;
    FIELDS(filterCheckBoxGroup, totalGetMoneyText)

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonDialogButton> normalButton;
};

namespace {

class TownInventorySellBundleDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                sellBundleTab->OnClickSaleBundle();
        });
        sellBundleTab->Setup(dialog);
        dialog->OnClosed().Subscribe(this, [this] {
            PopOwnView();
            Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
        });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<SellBundleTab> sellBundleTab;
    FIELDS(dialog, sellBundleTab)
};

} // namespace

REGISTER_COMPONENT(SellBundleTab);
REGISTER_COMPONENT(TownInventorySellBundleDialogLayer);

} // namespace Orvel::Inventory
