/*
 * Checks two rules of the title screen: how a version becomes a short tag, and how the server's
 * worlds and the tutorials under way become the lists of own and all worlds. The lists are built
 * from a canned response, with no view involved.
 */
#include "base/containers/collections.h"
#include "common/tutorial/tutorial_progress.h"
#include "tests/support/api_test.h"
#include "title/title_content.h"
#include "title/world_list.h"

namespace Orvel {
namespace {

TEST(TitleVersion, TagsUpToFourCharactersOfTheSecondPart)
{
    // In "v5_20230401_b" the second part is "20230401", cut to "2023" behind a dash. An empty
    // second part still gives the dash, while a version without an underscore gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"v5_20230401_b", "-2023"}, {"v5_7", "-7"}, {"v5_", "-"}, {"local", ""}, {"", ""}};
    for (const auto& [version, tag] : cases)
        EXPECT_EQ(TitleContent::VersionTag(version), tag) << version;
}

class WorldListsTest : public ApiTest {};

TEST_F(WorldListsTest, TutorialsCountAsOwnWorldsAndTheEmptiestOpenOnesAreRecommended)
{
    const auto response = Apply<PlayerUnsignedWorldListResponse>(R"({
        "all_world_list": [{"world_id": 1, "world_group_id": 1, "player_count": 9},
                           {"world_id": 2, "world_group_id": 1, "player_count": 1, "is_full": true},
                           {"world_id": 3, "world_group_id": 2, "player_count": 5}],
        "player_world_list": [{"world_id": 1, "world_group_id": 1, "last_loggedin_at": "$now-2h"}]})");
    const auto tutorialIn = [](int worldId) {
        const auto tutorial = New<ProgressInformation>();
        tutorial->worldId = worldId;
        tutorial->playerName = "Newcomer";
        tutorial->LastUpdateAt = DateTimeOffset::Now();
        return tutorial;
    };

    // World 3 is known only from its tutorial and comes ahead of world 1, where the player has an
    // account. World 77 is not among the server's worlds, so its tutorial adds no row.
    const WorldLists lists(*response, {tutorialIn(3), tutorialIn(77)});

    EXPECT_EQ(Select(lists.Own, [](const auto& row) { return row->World->world_id; }), (std::vector{3, 1}));
    EXPECT_EQ(lists.Own[0]->World->player_name, "Newcomer");
    EXPECT_EQ(Select(lists.All, &ServerListModel::IsCreatedAccount), (std::vector{true, false, true}));
    // World 2 has the fewest players, 1, but is full, so worlds 1 and 3 are recommended with 9 and
    // 5.
    EXPECT_EQ(Select(lists.All, &ServerListModel::IsRecommend), (std::vector{true, false, true}));
}

} // namespace
} // namespace Orvel
