/*
 * Plays small scenario books through a ScenarioEngine and checks pages, choices, modes, errors and
 * custom commands. Boot parses the settings and a story from pipe-separated text, shows the Stage
 * markup and starts at the Start sheet. The tests then act as the player, with OnInput for a tap
 * on the page and ui.Tap for a choice, and step frames until the engine reacts. The visible text
 * is read from the messageText node, while the backlog receives a page only after it has been
 * left.
 */
#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/expected_errors.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

constexpr const char* Settings = R"(
[Character]
Label | NameText | Pattern | FileName | Icon
aoi   | Aoi      |         |          | aoi_icon
[Param]
Label       | Type   | Value
PLAYER_NAME | String | Producer
)";

// Br joins the first two rows into one page with a line break. A Selection row's Arg1 names the
// label to go to, and its Text is the caption to tap. The Yes branch stops at an End row; the No
// branch ends by running out of rows.
constexpr const char* Story = R"(
# Two pages, a choice and two endings.
[Start]
Label  | Command   | Arg1  | Arg2 | Arg3 | Arg4 | Arg5 | Arg6 | Text                          | PageCtrl
       |           | aoi   |      |      |      |      |      | Good morning, <param=PLAYER_NAME>! | Br
       |           |       |      |      |      |      |      | Ready?
       | Selection | Yes   |      |      |      |      |      | Let's go
       | Selection | No    |      |      |      |      |      | Not yet
Yes    |           | aoi   |      |      |      |      |      | Then off we go.
       | End
No     |           | aoi   |      |      |      |      |      | Take your time.
)";

constexpr const char* Stage = R"(
<Node script="ScenarioEngine">
  <Node id="graphicManager" script="ScenarioGraphicManager"/>
  <Node id="messageWindowManager" script="ScenarioMessageWindowManager">
    <Node script="ScenarioMessageWindow">
      <Node id="nameRoot"><Text id="nameText" at="top-left" size="400 60"/></Node>
      <Text id="messageText" at="bottom" size="1600 200"/>
      <Node id="pageWaitIcon"/>
    </Node>
  </Node>
  <Node id="selectionManager" script="ScenarioSelectionManager" itemsRoot="." active="false">
    <Image id="prefabList" script="ScenarioSelectionItem Button" button="." size="600 90" active="false">
      <Text id="text"/>
    </Image>
  </Node>
  <Node id="backlogManager" script="ScenarioBacklogManager" active="false"><Text id="logText"/></Node>
  <Node id="soundManager" script="ScenarioSoundManager"/>
</Node>
)";

class ScenarioEngineTest : public UiTest {
public:
    // After the closing step the first page is being typed, which the tests that tap straight away
    // rely on.
    Handle<ScenarioEngine> Boot(const char* story = Story)
    {
        auto chapter = New<ScenarioChapter>();
        chapter->Books = {ParseScenarioBook(Settings, "CommonSettings.txt"), ParseScenarioBook(story, "Story.txt")};
        auto set = New<ScenarioSet>();
        set->Chapters = {chapter};
        engine = Show(Stage)->GetComponent<ScenarioEngine>();
        engine->BootFromScenarios(set, "Start");
        Step();
        return engine;
    }

    std::string Shown() const { return ui.TextOf("messageText"); }
    void TypeOut()
    {
        ASSERT_TRUE(StepUntil([&] { return !engine->Page().IsTyping(); }, 10));
    }

    Handle<ScenarioEngine> engine;
};

TEST(ScenarioBook, ReadsSheetsCellsAndEscapes)
{
    const Ref<ScenarioBook> book = ParseScenarioBook("[A]\nx | y\n1 | a\\|b\\nc |\n\n# gone\n[B]\nz\n", "b.txt");
    ASSERT_EQ(book->Sheets().size(), 2u);
    const ScenarioRow& row = book->FindSheet("A")->Rows().at(0);
    EXPECT_EQ(row.Cell("y"), "a|b\nc");
    EXPECT_EQ(row.Cell("missing"), "");
    EXPECT_FALSE(row.OptionalCell("missing"));
    EXPECT_EQ(row.ErrorText("oops"), "b.txt [A] line 3: oops");
    EXPECT_THROW(ParseScenarioBook("x | y\n", "c.txt"), std::runtime_error);
}

TEST_F(ScenarioEngineTest, TypesEachPageAndWaitsForATapBeforeTheNext)
{
    Boot();
    EXPECT_TRUE(engine->Page().IsTyping());
    // Fewer than the 23 characters of the page's first line are out after one frame, so the text
    // is still being typed.
    EXPECT_LT(Shown().size(), std::string("Good morning, Producer!").size());
    TypeOut();
    EXPECT_EQ(Shown(), "Good morning, Producer!\nReady?");
    EXPECT_EQ(ui.TextOf("nameText"), "Aoi");

    Advance(2);
    EXPECT_FALSE(engine->IsWaitingSelection()) << "the page waits for a tap";
    engine->OnInput();
    Step(2);
    EXPECT_TRUE(engine->IsWaitingSelection());
    ASSERT_EQ(engine->Backlog().Entries().size(), 1u);
    EXPECT_EQ(engine->Backlog().LastData()->MainCharacterName, "Aoi");
    EXPECT_EQ(engine->Backlog().LastData()->Text, "Good morning, Producer!\nReady?");
}

TEST_F(ScenarioEngineTest, ATapFinishesTheTypingFirst)
{
    Boot();
    // This tap is spent on finishing the text; leaving the page takes another one.
    engine->OnInput();
    Step();
    EXPECT_TRUE(Shown().starts_with("Good morning, Producer!")) << Shown();
    EXPECT_TRUE(engine->Backlog().Entries().empty()) << "the page is still there";
}

TEST_F(ScenarioEngineTest, AChoiceLeadsToItsLabel)
{
    Boot();
    TypeOut();
    engine->OnInput();
    Step(2);
    ui.Tap("Not yet");
    // StepUntil tests its condition before it steps, so without this frame TypeOut could return
    // before the new page has begun.
    Step();
    TypeOut();
    EXPECT_EQ(Shown(), "Take your time.");
    EXPECT_EQ(engine->SelectionHistory(), std::vector<std::string>{"Not yet"});
    engine->OnInput();
    ASSERT_TRUE(StepUntil([&] { return engine->IsEndScenario(); }, 2)) << "the last row ends the scene";
}

TEST_F(ScenarioEngineTest, FastModeTurnsPagesByItselfButStopsAtAChoice)
{
    Boot();
    // Starts as true, so only a callback with false can satisfy the last check: skipping must turn
    // itself off at the choice.
    bool wasTold = true;
    engine->Config().OnSkipChanged = [&](bool isSkip) { wasTold = isSkip; };
    engine->Config().SetSkip(true);
    ASSERT_TRUE(StepUntil([&] { return engine->IsWaitingSelection(); }, 1));
    EXPECT_FALSE(engine->Config().IsSkip());
    EXPECT_FALSE(wasTold);
}

TEST_F(ScenarioEngineTest, AutoModeTurnsThePageAfterItsWait)
{
    Boot();
    engine->Config().IsAutoPage = true;
    TypeOut();
    // The page still stands 0.2 s before its wait is up; the next 0.4 s goes 0.2 s past it.
    Advance(engine->Config().AutoPageWaitTime - 0.2);
    EXPECT_FALSE(engine->IsWaitingSelection());
    Advance(0.4);
    EXPECT_TRUE(engine->IsWaitingSelection());
}

TEST_F(ScenarioEngineTest, AnUnknownCommandOrLabelIsLoggedWithItsRowAndTheSceneGoesOn)
{
    const ExpectedErrors unknownCommand("Story.txt [Start] line 3: there is no command Dance");
    const ExpectedErrors unknownLabel("Story.txt [Start] line 4: there is no label Nowhere");
    Boot(R"([Start]
Label | Command | Arg1    | Text
      | Dance   |         |
      | Jump    | Nowhere |
      |         |         | Still here.
)");
    TypeOut();
    EXPECT_EQ(Shown(), "Still here.");
}

// Kept at namespace scope because the parser creates the command and the test holds no reference
// to it.
int shouts = 0;

struct Shout final : ScenarioCommand {
    using ScenarioCommand::ScenarioCommand;
    void DoCommand(ScenarioEngine&) override { ++shouts; }
    // Asks for the Text command as well, so the row's text is shown besides the shout being
    // counted.
    std::vector<std::string> GetExtraCommandIdArray(const ScenarioCommand*) override { return {"Text"}; }
};

TEST_F(ScenarioEngineTest, AGameMakesItsOwnCommands)
{
    ScenarioCommandParser::CustomCommandCreators().push_back(
        [](std::string_view id, const ScenarioRow& row, const ScenarioData&, Ref<ScenarioCommand>& command) {
            if (id == "Shout")
                command = New<Shout>(row);
            // Tells the parser whether this creator made the command; for other ids, such as Text,
            // command stays empty and the result is false.
            return static_cast<bool>(command);
        });
    shouts = 0;
    Boot(R"([Start]
Label | Command | Text
      | Shout   | Hey!
)");
    TypeOut();
    EXPECT_EQ(shouts, 1);
    EXPECT_EQ(Shown(), "Hey!");
}

} // namespace
} // namespace Orvel
