/*
 * Shows the catalogue dialog with its two equipment tabs and opens a preview of a tapped piece.
 * Initialisation wires the tabs and the dialog to handlers, and the first appearance picks the
 * starting tab from the view's properties and opens the dialog. A tab gets its contents when it is
 * selected, and a tap on either goes through the same handler, which pushes the mount dialog on
 * top.
 */
#include "base/log.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "messages/wallet_messages.h"
#include "network/apis/shop/shop_records.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "town/member/catalog/catalog_tabs.h"
#include "town/member/catalog_dialog_properties.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Catalog {
namespace {

/// The equipment that a draw or a shop may give, to be looked at before: the personal pieces by unit on one tab, the
/// sets on the other. It sends nothing.
class TownMemberCatalogDialogLayer final : public ViewLayerOf<TownMemberCatalogDialogProperties> {
public:
    static constexpr int EquipmentSetTabIndex = 1;

private:
    void InitializeOnce() override
    {
        // Both handles are converted to the common tab type, so that one loop can subscribe to
        // either kind.
        for (const Handle<CatalogTab>& tab :
             {Handle<CatalogTab>(personalEquipmentTab), Handle<CatalogTab>(equipmentSetTab)})
            tab->OnPieceTapped().Subscribe(this, [this](const Row<EquipmentData>& piece) { OnClickThumbnail(piece); });
        // The event also reports a tab that loses its selection, and setting that one up would be
        // wasted work.
        dialog->OnTabChanged().Subscribe(this, [this](int tabIndex, bool isSelected) {
            if (isSelected)
                OnTabChanged(tabIndex);
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        Broker::Publish(
            ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
    }

    void OnLayerAppearOnce() override
    {
        const auto arguments = GetProperties();
        // A given set id or a shop entry for sets leads to the set tab; otherwise the dialog's own
        // start index stays. It has to be written before Open for the dialog to start there.
        if (arguments->EquipmentSetId() > 0 || arguments->ShopCatalogType() == ToInt(ShopCatalogType::equipment_set))
            dialog->CurrentParameters().startTabIndex = EquipmentSetTabIndex;
        dialog->Open();
    }

    void OnTabChanged(int tabIndex)
    {
        // Runs at each selection, so coming back to the set tab passes the set id from the
        // properties again.
        const Rows<EquipmentData> equipments = Table<EquipmentData>().All();
        if (tabIndex == EquipmentSetTabIndex)
            equipmentSetTab->Setup(equipments, GetProperties()->EquipmentSetId());
        else
            personalEquipmentTab->Setup(equipments);
    }

    void OnClickThumbnail(const Row<EquipmentData>& equipment)
    {
        const int equipmentId = equipment->Id;
        const Row<EquipmentLevelData> level =
            Table<EquipmentLevelData>().FirstWhere(&EquipmentLevelData::EquipmentId, equipmentId);
        // The preview needs the id of a level row, so a piece without one is logged and no dialog
        // is pushed.
        if (!level)
            return LogError("EquipmentId {0}, which equipment.xlsx#装備レベル設定 does not have, was chosen.",
                            equipmentId);
        const auto preview = New<CommonEquipmentMountDialogProperties>();
        // The piece is shown at the first level row found for it, not at one the player has.
        preview->Parameter = EquipmentPanel::Parameter::CreateForMountDialog(equipmentId, level->Id, 1);
        Director().Push(ViewNames::CommonEquipmentMountDialog, preview);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<PersonalEquipmentTab> personalEquipmentTab;
    Handle<EquipmentSetTab> equipmentSetTab;
    FIELDS(dialog, personalEquipmentTab, equipmentSetTab)
};

REGISTER_COMPONENT(TownMemberCatalogDialogLayer);

} // namespace
} // namespace Orvel::Catalog
