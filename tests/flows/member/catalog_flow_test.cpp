/*
 * Opens the member catalogue at a chosen tab and checks which sets it lists and which piece a
 * tapped icon previews. OpenCatalogue starts the game and opens the dialog in one go; Previewed
 * then reads the properties of the view on top, so it has to be called while the preview is still
 * open. The expected ids and names come from the sample master data.
 */
#include "masterdata/cards/equipment.h"
#include "network/apis/shop/shop_records.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "town/member/catalog_dialog_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class CatalogFlow : public GameFlow {
public:
    void OpenCatalogue(ShopCatalogType type)
    {
        game.StartInTown();
        const auto catalogue = New<TownMemberCatalogDialogProperties>();
        catalogue->SetShopCatalogType(ToInt(type));
        game.Open(ViewNames::TownMemberCatalogDialog, catalogue);
    }

    /// The piece that the preview on top shows, and at which level.
    static std::pair<int, int> Previewed()
    {
        // If another kind of view is on top, or it has no parameter, the result is {0, 0}. That
        // equals none of the expected pairs, so the comparison fails without a null being read.
        const auto preview = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentMountDialogProperties>();
        if (!preview || !preview->Parameter)
            return {};
        const EquipmentEquipment& piece = *preview->Parameter->Model;
        // Checked here so that every previewed piece is also held to one star.
        EXPECT_EQ(piece.star_count, 1);
        return {piece.equipment_id, piece.equipment_level_id};
    }
};

// Piece n's first level row is 10n + 1.
TEST_F(CatalogFlow, ATappedPieceIsPreviewedAtItsFirstLevel)
{
    OpenCatalogue(ShopCatalogType::equipment_set);
    game.Tap("equipmentSetTab.gridScroll[0].prototypeIcon").UntilView(ViewNames::CommonEquipmentMountDialog);
    // Piece 11 gives level row 10 × 11 + 1 = 111; piece 24 below gives 241 in the same way.
    EXPECT_EQ(Previewed(), std::pair(11, 111)) << "the Starlight set's first piece";
    game.Back().UntilView(ViewNames::TownMemberCatalogDialog);

    game.Tap("Personal pieces");
    game.Tap("personalEquipmentTab.gridScroll[0].catalogPersonalEquipmentIcons")
        .UntilView(ViewNames::CommonEquipmentMountDialog);
    EXPECT_EQ(Previewed(), std::pair(24, 241)) << "the centre's strength piece";
}

// The grade menu hides the sets of other grades, and the set tab keeps what it has built.
TEST_F(CatalogFlow, TheGradeMenuFiltersTheSets)
{
    OpenCatalogue(ShopCatalogType::equipment_set);
    EXPECT_TRUE(game.Shows("Starlight"));
    game.Tap("gradeR");
    EXPECT_FALSE(game.Shows("Starlight"));
    // The first row is now the R set, so the hidden sets leave no gap at index 0.
    EXPECT_EQ(game.TextOf("equipmentSetTab.gridScroll[0].titleText"), "Rehearsal");
    // Going to the other tab and back would bring Starlight into view again if the tab were
    // rebuilt without the chosen grade.
    game.Tap("Personal pieces").Tap("Sets");
    EXPECT_FALSE(game.Shows("Starlight")) << "the set tab is built once";
}

// Without level rows the Starlight microphone has no level to show or preview: both are logged, and nothing opens.
TEST_F(CatalogFlow, APieceWithoutLevelsIsNotPreviewed)
{
    // OpenCatalogue isn't used because the level rows must be replaced between the start and the
    // opening of the dialog. The one row loaded belongs to piece 12, which leaves piece 11 with
    // none.
    game.StartInTown();
    LoadSampleMasterData(R"(
        [EquipmentLevel]
        Id  | EquipmentId | EquipmentLevel | GrowGroupId | MinStatus | MaxStatus | BaseCustomizationValue | ShowInEvolutionStep
        121 | 12          | 1              | 1           | 100       | 600       | 4                      | true)");
    // This error comes from building the list, so it is expected before the dialog opens; the one
    // for the tap is expected just before the tap.
    const ExpectedErrors unlisted("does not exist");
    const auto catalogue = New<TownMemberCatalogDialogProperties>();
    catalogue->SetShopCatalogType(ToInt(ShopCatalogType::equipment_set));
    game.Open(ViewNames::TownMemberCatalogDialog, catalogue);
    const ExpectedErrors tapped("EquipmentId 11, which");
    game.Tap("equipmentSetTab.gridScroll[0].prototypeIcon");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberCatalogDialog);
}

} // namespace
} // namespace Orvel
