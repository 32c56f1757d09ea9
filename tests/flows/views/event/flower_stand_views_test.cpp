/*
 * Opens the guild's flower stand screens on a client started in town and takes pictures of them.
 * Each test queues the overview request and lets the game settle before it opens a screen, since
 * the screens show what that answer brings. The grow and detail tests name stand 1 through
 * properties and also measure the layout, while the level-up test changes the fetched entity
 * itself.
 */
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/flower_stand.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "tests/support/every_view.h"
#include "town/guild/flower_stand/flower_stand_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownFlowerStandTop)
{
    game.StartInTown();
    QueueRequest(FlowerStandOverviewRequest());
    game.Settle();
    // The opening comes to rest on CommonDialog and not on the top, so the dialog is pictured
    // first and its back button tapped before the top can be looked at.
    game.Open(ViewNames::TownFlowerStandTop).UntilView(ViewNames::CommonDialog);
    SavePicture("TownFlowerStandFirstDayOfJoin");
    game.Tap("backButton");
    Look(ViewNames::TownFlowerStandTop);
    Leave();
}

TEST_F(EveryView, TownFlowerStandGrow)
{
    game.StartInTown();
    QueueRequest(FlowerStandOverviewRequest());
    game.Settle();
    const auto grow = New<FlowerStand::TownFlowerStandGrowProperties>();
    grow->SetFlowerStandId(1);
    game.Open(ViewNames::TownFlowerStandGrow, grow);
    Look(ViewNames::TownFlowerStandGrow);
    // The panel stands between the wallet bar above it and the hint to close below it.
    const Rect panel = ScreenRect(*game.Find("growPanel")->GetRectTransform());
    for (const char* beside : {"walletContents", "Tap to close"})
        EXPECT_FALSE(panel.Overlaps(ScreenRect(*game.Find(beside)->GetRectTransform()))) << beside;
    Leave();
}

TEST_F(EveryView, TownFlowerStandDetailDialog)
{
    game.StartInTown();
    QueueRequest(FlowerStandOverviewRequest());
    game.Settle();
    const auto detail = New<FlowerStand::TownFlowerStandDetailDialogProperties>();
    detail->SetId(1);
    detail->SetLevel(2);
    game.Open(ViewNames::TownFlowerStandDetailDialog, detail);
    // Every effect is written at the rows' one size: none is shrunk to fit its row.
    const auto lines = game.Find("chartScroll")->GetComponentsInChildren<Text>();
    // A chart without texts would pass the loop below unmeasured, so it fails here instead.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines)
        if (line->GetObject()->Name() == "paramaterText")
            EXPECT_LE(line->PreferredWidth(), line->GetRectTransform()->Size().x) << line->GetText();
    Look(ViewNames::TownFlowerStandDetailDialog);
    Leave();
}

TEST_F(EveryView, TownFlowerStandLevelUp)
{
    game.StartInTown();
    QueueRequest(FlowerStandOverviewRequest());
    game.Settle();
    // The stand is looked up in the entity that the overview fills, so the flag can be set only
    // after the settle, and before the view opens to read it.
    EntityRepository::Get<GuildFlowerStandEntity>()->GetFlowerStand(1)->is_level_up = true;
    Check(ViewNames::TownFlowerStandLevelUp, {}, "closeButton");
}

TEST_F(EveryView, TownFlowerStandOpenEffectListDialog)
{
    game.StartInTown();
    QueueRequest(FlowerStandOverviewRequest());
    game.Settle();
    Check(ViewNames::TownFlowerStandOpenEffectListDialog);
}

} // namespace
} // namespace Orvel
