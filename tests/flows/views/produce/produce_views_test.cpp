#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "network/apis/guild/friend_records.h"
#include "network/entities/player/produce_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/fixed_time.h"
#include "tools/standin/api_server.h"
#include "town/produce/produce_properties.h"

namespace Orvel {
namespace {

/// A producer who has caught up with her friends, with campaigns running and a bonus of each kind.
void MakeVeteran(StandIn::ApiServer& server)
{
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 13; });
    server.EditDocument("/api/produce/stage/start", [](JsonValue& start) {
        using Array = JsonValue::Array;
        using Object = JsonValue::Object;
        start["campaign_weekday_ids"] = Array{1, 2, 3, 4, 5};
        start["produce_passive_skills"] = Array{Object{{"id", 1}, {"is_active", false}}};
        start["produce_memoria_skills"] =
            Array{Object{{"id", 4}, {"memoria_id", 3004}, {"memoria_awakening_count", 2}}};
    });
}

/// The town's fight follows the server's clock, which frames do not move: standing, it keeps the picture the same on
/// every run. A player who opens the produce comes in, most of the time, well past a fight's opening of a few seconds,
/// with the party dancing on the stage.
TEST_F(EveryView, TownProduce)
{
    // The sample day at noon, as the stand-in's clock: no change of day falls inside the case, whatever the hour of the
    // run.
    FixedTime time(DateTimeUtils::ToISOString(StandIn::ApiServer::SampleGameTime()));
    game.playsProduce = true;
    game.StartInTown();
    time.Advance(TimeSpan::FromSeconds(12));
    // The stage dances on: pictured two seconds in.
    game.Open(ViewNames::TownProduce).Advance(2);
    Look(ViewNames::TownResidentProduce);
    // Nothing of the hall, as its camera draws it under the screen's widgets, runs as a bright line across the
    // picture: the stage's front edge is a dark trim.
    const auto cameras = Camera::All();
    ASSERT_EQ(cameras.size(), 1u);
    const Handle<Camera> hall = cameras.front();
    ASSERT_TRUE(hall->targetTexture);
    const Picture screen = hall->targetTexture->ReadPixels();
    int widest = 0;
    for (int y = 0; y < screen.Height(); ++y) {
        int bright = 0;
        for (int x = 0; x < screen.Width(); ++x) {
            const Pixel pixel = screen.At(x, y);
            bright += std::min({pixel.r, pixel.g, pixel.b}) > 220;
        }
        widest = std::max(widest, bright);
    }
    EXPECT_LT(widest, screen.Width() / 2);
    Leave();
}

TEST_F(EveryView, TownResidentProduce)
{
    game.playsProduce = true;
    MakeVeteran(server);
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    Look(ViewNames::TownResidentProduce);
}

TEST_F(EveryView, TownBulkProduceDialog)
{
    game.playsProduce = true;
    Check(ViewNames::TownBulkProduceDialog);
}

TEST_F(EveryView, TownBulkProduceDialogCoins)
{
    game.playsProduce = true;
    game.Open(ViewNames::TownBulkProduceDialog).Tap("Coins");
    Look(ViewNames::TownBulkProduceDialog);
    Leave();
}

TEST_F(EveryView, TownProduceBonusDialog)
{
    game.playsProduce = true;
    MakeVeteran(server);
    Check(ViewNames::TownProduceBonusDialog);
}

TEST_F(EveryView, TownProduceCampaignDialog)
{
    game.playsProduce = true;
    Check(ViewNames::TownProduceCampaignDialog);
}

TEST_F(EveryView, TownProduceFriendListDialog)
{
    game.playsProduce = true;
    game.StartInTown();
    const auto arguments = New<TownProduceFriendListDialogProperties>();
    arguments->SetGameMode(GameMode::boss);
    arguments->SetFriends(EntityRepository::Get<ProduceEntity>()->FriendList());
    Check(ViewNames::TownProduceFriendListDialog, arguments);
}

TEST_F(EveryView, TownProduceLiveSkipDialog)
{
    game.playsProduce = true;
    const auto arguments = New<TownProduceLiveSkipDialogProperties>();
    arguments->SetProduceType(ProduceType::Boss);
    Check(ViewNames::TownProduceLiveSkipDialog, arguments);
}

TEST_F(EveryView, TownProduceNpcListDialogLayer)
{
    game.playsProduce = true;
    const auto arguments = New<TownProduceNpcListDialogProperties>();
    arguments->SetNpcDeckId(4);
    Check(ViewNames::TownProduceNpcListDialogLayer, arguments);
}

TEST_F(EveryView, TownProduceStageDetailDialog)
{
    game.playsProduce = true;
    const auto arguments = New<TownProduceStageDetailDialogProperties>();
    arguments->SetStageId(12);
    Check(ViewNames::TownProduceStageDetailDialog, arguments);
}

} // namespace
} // namespace Orvel
