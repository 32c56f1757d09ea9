#include "engine/reactive/broker.h"
#include "messages/suppress_messages.h"
#include "network/entities/events/game_event_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/view_test.h"
#include "town/event/top/game_event_rankup_suppressor.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RankUpsInEvents : public ViewTest {
protected:
    RankUpsInEvents()
    {
        // The quest list reads the events as it opens; none is running here.
        EntityRepository::Set(New<GameEventEntity>(false));
        suppressor = Show(R"(<Node script="GameEventRankupSuppressor"/>)")->GetComponent<GameEventRankupSuppressor>();
        Broker::Receive<PlayerRankUpSuppressMessage>().Subscribe(this, [this](const PlayerRankUpSuppressMessage& held) {
            if (held.Publisher == suppressor)
                heard.push_back(held.IsSuppress);
        });
        Open(ViewNames::TemplateView);
    }

    /// What was said since the last look.
    std::vector<bool> Heard() { return std::exchange(heard, {}); }

    Handle<GameEventRankupSuppressor> suppressor;
    std::vector<bool> heard;
};

TEST_F(RankUpsInEvents, TheEventScreensHoldThePopUpOnceAndLetItGoWhenLeft)
{
    // Only the screens' names matter here: the quest list, opened with no raid, says that it has none.
    const ExpectedErrors noRaid("RaidEntity.FindRaid");
    Open(ViewNames::TownGameEventTop);
    Open(ViewNames::TownGameEventQuestList);
    Open(ViewNames::TownGameEventCorpsChoice);
    EXPECT_THAT(Heard(), ElementsAre(true));

    // The preparation's exit lets go, and the quest list holds it again as it comes back.
    Director().Pop();
    Settle();
    EXPECT_THAT(Heard(), ElementsAre(false, true));

    Director().PopTo(ViewNames::TemplateView, false);
    Settle();
    EXPECT_FALSE(suppressor->IsSuppress());
    EXPECT_THAT(Heard(), ElementsAre(false));
}

TEST_F(RankUpsInEvents, ReleasingWhileFreeStillSaysSo)
{
    suppressor->Unsuppress();
    suppressor->Unsuppress();
    EXPECT_THAT(Heard(), ElementsAre(false, false));
    suppressor->Suppress();
    suppressor->Suppress();
    EXPECT_THAT(Heard(), ElementsAre(true));
}

} // namespace
} // namespace Orvel
