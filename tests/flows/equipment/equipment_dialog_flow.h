/*
 * Gives the equipment dialog tests a fixture on top of GameFlow. The constructor listens for the
 * message sent when a view resumes and keeps the exit properties if the equipment dialog was the
 * one left, so a test can close the dialog and then read its result. One helper reaches the dialog
 * from the inventory, the other from the member page. OpenCentresWeapon starts the town itself;
 * before OpenFromInventory a test has to do so.
 */
#pragma once

#include "base/containers/collections.h"
#include "common/arguments/equipment_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/equipment/equipment_panel.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "messages/player_messages.h"
#include "messages/wallet_messages.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/equipment/customize_tab.h"
#include "town/equipment/recycle_select.h"
#include "town/equipment/recycle_tab.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/equipment_change_properties.h"
#include "ui/effects/color_amount.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {

/// The sample player's pieces: the centre wears 1 to 6; 15 has an ace aura, and 18 is a plain spare piece.
class EquipmentDialogFlow : public GameFlow {
public:
    static constexpr int CentresWeapon = 1;
    static constexpr int AuraPiece = 15;
    static constexpr int PlainPiece = 18;
    static constexpr std::string_view LockPath = "/api/equipment/change_lock";
    static constexpr std::string_view SalePath = "/api/equipment/sale/player_equipment_ids";
    static constexpr std::string_view SetPath = "/api/unit/equipment/set";

    EquipmentDialogFlow()
    {
        // A message without a view, or from another view, leaves exit as it was, so closing a
        // dialog opened on top does not overwrite it.
        Broker::Receive<LayerResumeFrom>().Subscribe(this, [this](const LayerResumeFrom& resumed) {
            if (resumed.View && resumed.View->Name() == ViewNames::CommonEquipmentDialog)
                exit = resumed.Properties.As<CommonEquipmentDialogExitProperties>();
        });
    }

    /// Taps the piece in the inventory's equipment list.
    void OpenFromInventory(int playerEquipmentId)
    {
        game.Open(ViewNames::TownInventory);
        const auto& shown = FindComponent<Inventory::InventoryListEquipment>()->DisplayModels();
        // The grid cell is addressed by its place in the shown list, not by the piece's id.
        const int index =
            FindIndex(shown, [&](const auto& piece) { return piece->player_equipment_id == playerEquipmentId; });
        // ASSERT_GE returns from this helper only; the calling test runs on without the dialog.
        ASSERT_GE(index, 0);
        game.Tap(fmt::format("gridScroll[{}]", index)).UntilView(ViewNames::CommonEquipmentDialog);
    }

    /// Taps the centre's weapon slot on the member top.
    void OpenCentresWeapon()
    {
        game.StartInTown();
        game.Tap("footerButtons.member").Tap("Members").UntilView(ViewNames::TownMember);
        game.Tap("weaponSlot").UntilView(ViewNames::CommonEquipmentDialog);
    }

    static Ref<EquipmentEquipment> Piece(int id) { return EntityRepository::Get<PlayerEquipmentEntity>()->Get(id); }

    // Judges by colour, not by whether a tap works: the tests tap buttons that look disabled and
    // expect a message. If no active button of the kind exists, the test fails, so a false never
    // hides a missing button.
    static bool LooksEnabled(ButtonType type)
    {
        for (const auto& button : FindComponents<CommonDialogButton>())
            if (button->GetButtonType() == type && button->IsActiveInHierarchy())
                return button->GetButton()->GetColorAmount()->Amount() >= 1;
        ADD_FAILURE() << "no button of kind " << ToInt(type);
        return false;
    }

    // Includes inactive objects, so a test can check that the button is hidden.
    static Handle<CommonPushButton> LockButton()
    {
        for (const auto& button : FindComponents<CommonPushButton>(Inactive::Include))
            if (button->ObjectName() == "lockButton")
                return button;
        return {};
    }

    bool ShowsText(std::string_view key) const { return game.Shows(LocalizationText::Get(key)); }

    // Replaced at each closing of the dialog, so it holds the latest result.
    Ref<CommonEquipmentDialogExitProperties> exit;
};

} // namespace Orvel
