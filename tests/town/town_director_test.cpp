/*
 * Checks which lists TownDirector fetches again after rank, VIP, unit and equipment messages, and
 * that equipment updates within a frame share one refresh. RequestsAfter publishes the messages,
 * runs until the task queue is empty and returns the requested paths in order.
 */
#include "town/town_director.h"

#include "core/tasks/task_queue.h"
#include "messages/equipment_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "tests/support/session_flow.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* Units = "/api/unit/list";
constexpr const char* Assignments = "/api/deck/assignment/list";
constexpr const char* Decks = "/api/deck/list";

class TownDirectorFlow : public SessionFlow {
public:
    TownDirectorFlow()
    {
        RefreshSession();
        SignInSamplePlayer();
        Spawn<TownDirector>();
    }

    template <class... Messages>
    std::vector<std::string> RequestsAfter(const Messages&... messages)
    {
        // Clearing first keeps the requests of earlier calls out of the result. The messages are
        // then published from left to right before any frame is run, so they reach the director
        // back to back.
        server.ClearRequests();
        (Broker::Publish(messages), ...);
        RunUntil([] { return !TaskQueue::Instance()->HasTasks(); });
        return server.RequestedPaths();
    }
};

TEST_F(TownDirectorFlow, FetchesOnlyWhatAChangeCanHaveMadeStale)
{
    const auto& updates = Record<UpdatedUnitMessage>();
    EXPECT_THAT(RequestsAfter(PlayerRankUpMessage{1, 12}), ElementsAre(Units, Assignments, Decks));
    EXPECT_TRUE(updates.back().IsAfterResponseUnitList);

    EXPECT_THAT(RequestsAfter(UpdateUnitMessage{}), ElementsAre(Units));
    EXPECT_THAT(RequestsAfter(PlayerVipLevelUpMessage{1, 2}), IsEmpty());
    EXPECT_THAT(RequestsAfter(PlayerVipLevelUpMessage{2, 3}), ElementsAre(Units, Decks));
}

TEST_F(TownDirectorFlow, ASecondRankUpDoesNotHideWhatTheFirstUnlocked)
{
    EXPECT_THAT(RequestsAfter(PlayerRankUpMessage{98, 99}), ElementsAre(Units, Decks));
    // The line above shows that the second rank-up alone does not fetch the assignments, so their
    // presence here must come from the first.
    EXPECT_THAT(RequestsAfter(PlayerRankUpMessage{1, 98}, PlayerRankUpMessage{98, 99}), testing::Contains(Assignments));
}

TEST_F(TownDirectorFlow, AFramesEquipmentUpdatesRefreshTheDecksOnce)
{
    const auto& updates = Record<UpdatedUnitMessage>();
    const auto updatesAfter = [&](const std::vector<int>& ids) {
        // The recorded list keeps growing through the test, so only the difference counts.
        const size_t before = updates.size();
        for (const int id : ids) {
            const auto piece = New<EquipmentEquipment>();
            piece->player_equipment_id = id;
            Broker::Publish(IUpdatePlayerEquipmentMessage{.Before = piece, .After = piece});
        }
        Step(2);
        return updates.size() - before;
    };
    const size_t ofOneRefresh = updatesAfter({7});
    EXPECT_GT(ofOneRefresh, 0u);
    // One refresh may publish several messages, so the batch is compared with a measured single
    // refresh instead of with 1. A piece with id 0 adds nothing, and alone it causes no refresh.
    EXPECT_EQ(updatesAfter({7, 8, 0}), ofOneRefresh);
    EXPECT_EQ(updatesAfter({0, 0}), 0u);
}

} // namespace
} // namespace Orvel
