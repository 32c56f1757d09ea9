/*
 * Plays one equipment change from start to end: a member's empty weapon slot is tapped, a piece is
 * chosen in the change dialog, and the request, the stored piece and the slot's picture are
 * checked in turn.
 */
#include "base/containers/collections.h"
#include "engine/scene/transform.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/game_flow.h"
#include "town/inventory/equipment_panel.h"

namespace Orvel {
namespace {

using namespace ViewNames;

/// The sample player on the member top, where the screens of one member open.
class MemberScreensFlow : public GameFlow {
public:
    // The request and the stored piece must both carry this unit id. No tap names it, so the
    // member top has to open on this member.
    static constexpr int Hinata = 202;

    // The fixture has no SetUp of its own, so a test calls this before its first tap.
    void Start()
    {
        game.StartInTown();
        game.Tap("footerButtons.member").Advance(0.5);
        game.Tap("Members");
        game.UntilView(TownMember).Advance(1);
    }

    /// Taps the cell at that place in the list of the grid.
    template <class Cell>
    void TapCell(int index)
    {
        // Cells are matched by their own Index, so the order in which the hierarchy yields them
        // does not matter.
        for (const auto& cell : game.Find("gridScroll")->GetComponentsInChildren<Cell>()) {
            if (cell->Index() != index)
                continue;
            const auto rect = cell->template GetComponent<RectTransform>();
            return void(game.TapAt(Vector2(rect->TransformPoint(Vector3(rect->GetRect().Center(), 0)))));
        }
        // FAIL leaves only this helper; the test that called it runs on.
        FAIL() << "No cell " << index;
    }

    static Ref<EquipmentEquipment> Piece(int playerEquipmentId)
    {
        return EntityRepository::Get<PlayerEquipmentEntity>()->Get(playerEquipmentId);
    }
};

TEST_F(MemberScreensFlow, AnEmptySlotTakesThePieceChosenForIt)
{
    Start();
    game.Tap("icon2").Advance(0.5);
    game.Tap("weaponSlot");
    game.UntilView(TownMemberEquipmentChangeDialog).Advance(1);
    EXPECT_TRUE(game.Shows("Nothing is worn here."));

    // The best piece is shown first; the second is chosen instead.
    TapCell<EquipmentChangeCell>(1);
    game.Advance(0.2);
    const auto chosen = game.Find<EquipmentSelector>("selector")->SelectedModel();
    ASSERT_TRUE(chosen);
    const int chosenId = chosen->player_equipment_id;
    EXPECT_TRUE(game.Shows(chosen->EquipmentData()->Name));

    game.Tap("dialog.primaryButton");
    game.UntilView(TownMember).Advance(1);
    ASSERT_EQ(server.Requests("/api/unit/equipment/set").size(), 1u);
    const JsonValue sent = server.LastBody("/api/unit/equipment/set");
    EXPECT_EQ(sent["dest_player_equipment_id"].Int(), chosenId);
    // 0 stands for no piece taken off, since the slot was empty.
    EXPECT_EQ(sent["source_player_equipment_id"].Int(), 0);
    EXPECT_EQ(sent["unit_id"].Int(), Hinata);
    EXPECT_FALSE(sent["is_inheritance"].Bool());

    EXPECT_EQ(Piece(chosenId)->unit_id, Hinata);
    EXPECT_TRUE(game.Find("weaponSlot.thumbnail")->IsActiveInHierarchy()) << "the slot shows the piece";
    EXPECT_FALSE(game.FindOrNull("weaponSlot.empty"));
}

} // namespace
} // namespace Orvel
