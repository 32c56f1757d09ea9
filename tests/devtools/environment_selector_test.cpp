/*
 * Opens the environment selector twice over the title screen and checks that a host typed the
 * first time is shown again the second time.
 */
#include "devtools/environment_selector.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

using EnvironmentSelectorFlow = GameFlow;

TEST_F(EnvironmentSelectorFlow, RemembersAnEditedLocalHost)
{
    game.StartAtTitle();
    std::vector<Environment> environments = Environment::Table();
    // The local entry is added by hand to the table's environments, so that the test can choose
    // it.
    environments.emplace_back(EnvironmentType::Local);
    EnvironmentSelector::SelectParameters chosen;
    const auto open = [&] {
        EnvironmentSelector::Create()->SetUp(environments, [&](const auto& choice) { chosen = choice; });
        game.Settle();
    };

    open();
    game.Type("inputHost", "desk:8000").Tap("dlcLockToggle");
    SavePicture("EnvironmentSelector");
    game.Tap("Local");
    EXPECT_EQ(chosen.Host, "desk:8000");
    EXPECT_TRUE(chosen.IsLockDlcHash);
    EXPECT_FALSE(game.Shows("Choose an environment"));

    // A new selector is created here, so the host must have outlived the first one.
    open();
    EXPECT_TRUE(game.Shows("desk:8000"));
    game.Tap("Review");
    EXPECT_EQ(chosen.EnvironmentType, EnvironmentType::Review);
}

} // namespace
} // namespace Orvel
