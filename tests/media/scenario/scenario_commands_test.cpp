/*
 * Checks how rows of a scenario sheet become custom commands. Each test parses a small book, takes
 * a row and lets the manager create the command for its name, then looks at what the command read
 * from its arguments: whether it waits, what it targets and whether text follows.
 */
#include "media/scenario/custom_commands.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// Puts the column heads in front, so that a test writes bare rows. The first cell is the label,
// hence the leading bar.
Ref<ScenarioBook> Rows(std::string_view rows)
{
    return ParseScenarioBook("[Start]\nLabel | Command | Arg1 | Arg2 | Arg3 | Arg4 | Arg5 | Arg6 | Text | PageCtrl\n" +
                                 std::string(rows),
                             "book");
}

TEST(CustomCommands, WaitingFollowsArg6OrTheCommandsOwnRule)
{
    struct Case {
        std::string row;
        bool waits;
    };
    // Title reads its time from Arg3: 0.5 or an empty cell waits, 0 and -1 do not. CaptureBlur
    // waits with 2 in Arg6, and PushScreen takes TRUE in capitals but not yes. CreatePrefab and
    // Command do not wait even with true in Arg6.
    const Case cases[] = {
        {"| Title | Hi | T | 0.5 | | | |", true},       {"| Title | Hi | T | 0 | | | |", false},
        {"| Title | Hi | T | -1 | | | |", false},       {"| Title | Hi | T | | | | |", true},
        {"| CaptureBlur | b | P | Bg | | | 2 |", true}, {"| CreatePrefab | P | | | | | true |", false},
        {"| PushScreen | V | | | | | TRUE |", true},    {"| PushScreen | V | | | | | yes |", false},
        {"| Command | x | | | | | true |", false},
    };
    for (const Case& each : cases) {
        // The row below is a reference into the book, which must stay alive as long as the row is
        // used.
        const Ref<ScenarioBook> book = Rows(each.row);
        const ScenarioRow& row = book->Sheets()[0]->Rows()[0];
        const auto command =
            CustomCommandManager::OnCreateCustomCommandFromID(row.Command(), row).As<AdvCommandPublishMessage>();
        ASSERT_TRUE(command) << each.row;
        // Waiting takes both flags, so either one being off lets the story go on.
        EXPECT_EQ(command->isWaitCommand && command->isWait, each.waits) << each.row;
    }
    const Ref<ScenarioBook> book = Rows("| Dance | x |");
    // An unknown command name gives null, which leaves the caller to handle the row.
    EXPECT_FALSE(CustomCommandManager::OnCreateCustomCommandFromID("Dance", book->Sheets()[0]->Rows()[0]));
}

TEST(CustomCommands, TelopParametersTakeOnlyWhatTheyKnow)
{
    // The unknown foo and the y without a value are skipped, so Y stays 0 and the position still
    // counts as given.
    const AdvTelopParameter parameter = AdvTelopParameter::Parse({"x=10", "alpha=0.5", "time=1", "foo=1", "y"});
    EXPECT_EQ(parameter.AnchoredPosition, Vector2(10, 0));
    EXPECT_TRUE(parameter.HasPosition);
    EXPECT_EQ(parameter.Alpha, 0.5f);
    EXPECT_TRUE(parameter.HasAlpha);
    EXPECT_EQ(parameter.Time, 1);
    // A time alone says how long but not what to change, so it does not count as a parameter.
    EXPECT_FALSE(AdvTelopParameter::Parse({"time=2"}).HasParameter());
}

TEST(CustomCommands, ARowWithTextAlsoRunsTheText)
{
    const Ref<ScenarioBook> book = Rows("| ShowTelop | All | | | | | | Hello |\n| ShowTelop | one | | | | | | |");
    const auto& rows = book->Sheets()[0]->Rows();
    auto withText = CustomCommandManager::OnCreateCustomCommandFromID("ShowTelop", rows[0]).As<AdvCommandShowTelop>();
    auto without = CustomCommandManager::OnCreateCustomCommandFromID("ShowTelop", rows[1]).As<AdvCommandShowTelop>();
    // Text in the row adds a Text command to run along with the telop; an empty cell adds none.
    EXPECT_EQ(withText->GetExtraCommandIdArray(nullptr), std::vector<std::string>{"Text"});
    EXPECT_TRUE(without->GetExtraCommandIdArray(nullptr).empty());
    EXPECT_TRUE(withText->IsAll());
    EXPECT_FALSE(without->IsAll());
}

} // namespace
} // namespace Orvel
