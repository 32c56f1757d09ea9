/*
 * Opens the produce screen and the dialogs around it. Dialogs that need no tap go through Check,
 * with arguments where a mode, a deck or a stage has to be chosen; the cases that need a tap or
 * some time first open the view by hand and then look at it.
 */
#include "network/entities/player/produce_entity.h"
#include "network/apis/guild/friend_records.h"
#include "tests/support/every_view.h"
#include "town/produce/produce_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownProduce)
{
    game.Open(ViewNames::TownProduce).Advance(1);
    // Opened as TownProduce, the screen is looked for under the name TownResidentProduce.
    Look(ViewNames::TownResidentProduce);
    Leave();
}

TEST_F(EveryView, TownResidentProduce)
{
    game.Open(ViewNames::TownProduce).Tap("scheduleButton").Advance(0.5);
    Look(ViewNames::TownResidentProduce);
}

TEST_F(EveryView, TownBulkProduceDialog)
{
    Check(ViewNames::TownBulkProduceDialog);
}

TEST_F(EveryView, TownBulkProduceDialogCoins)
{
    game.Open(ViewNames::TownBulkProduceDialog).Tap("Coins").Advance(0.5);
    Look(ViewNames::TownBulkProduceDialog);
}

TEST_F(EveryView, TownProduceBonusDialog)
{
    Check(ViewNames::TownProduceBonusDialog);
}

TEST_F(EveryView, TownProduceCampaignDialog)
{
    Check(ViewNames::TownProduceCampaignDialog);
}

TEST_F(EveryView, TownProduceFriendListDialog)
{
    game.StartInTown();
    const auto arguments = New<TownProduceFriendListDialogProperties>();
    arguments->SetGameMode(GameMode::boss);
    // The friends come from the shared produce entity, which is read only after the town has been
    // started.
    arguments->SetFriends(EntityRepository::Get<ProduceEntity>()->FriendList());
    Check(ViewNames::TownProduceFriendListDialog, arguments);
}

TEST_F(EveryView, TownProduceLiveSkipDialog)
{
    const auto arguments = New<TownProduceLiveSkipDialogProperties>();
    arguments->SetProduceType(ProduceType::Boss);
    Check(ViewNames::TownProduceLiveSkipDialog, arguments);
}

TEST_F(EveryView, TownProduceNpcListDialogLayer)
{
    const auto arguments = New<TownProduceNpcListDialogProperties>();
    arguments->SetNpcDeckId(4);
    Check(ViewNames::TownProduceNpcListDialogLayer, arguments);
}

TEST_F(EveryView, TownProduceStageDetailDialog)
{
    const auto arguments = New<TownProduceStageDetailDialogProperties>();
    arguments->SetStageId(12);
    Check(ViewNames::TownProduceStageDetailDialog, arguments);
}

} // namespace
} // namespace Orvel
