/*
 * Plays stories through the scenario view as a player would and checks the pages, the backlog, the
 * tints and the view the game ends on. Play starts in town and opens a story by its file name; the
 * tests then poll with game.Until or ReadUntil, because pages arrive over time. Engine() looks the
 * component up afresh at every call, so it needs the scenario view to be open. The awaited texts
 * are those of the loaded story and have to be met in its order.
 */
#include "content/files/raw_asset.h"
#include "core/system/server_date_time.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"
#include "media/scenario/scenario_properties.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class StoryFlow : public GameFlow {
public:
    void Play(std::string fileName)
    {
        game.StartInTown();
        const auto scenario = New<ScenarioProperties>();
        scenario->SetFileName(std::move(fileName));
        game.Open(ViewNames::ScenarioPop, scenario);
    }

    Handle<ScenarioEngine> Engine() { return game.Find("engine")->GetComponent<ScenarioEngine>(); }

    /// Taps until the page shows that text.
    void ReadUntil(std::string_view text)
    {
        // The condition is polled and also acts: a run that doesn't find the text taps once if the
        // page waits for input. The text is tested first, so the page that shows it is left
        // unturned for the caller.
        game.Until(
            [&] {
                if (game.Shows(text))
                    return true;
                if (Engine()->Page().Status == ScenarioPageStatus::WaitInput)
                    game.Tap("fullScreenTap");
                return false;
            },
            std::string("the page that says ") + std::string(text));
    }

    Color TintOf(std::string_view characterLabel)
    {
        // The character must already have a layer, since the result is used at once.
        const Handle<ScenarioGraphicLayer> layer = Engine()->GraphicManager()->FindCharacterLayer(characterLabel);
        return layer->DefaultObject()->GetComponent<ScenarioColorEffect>()->CustomColor();
    }
};

TEST_F(StoryFlow, PlaysTheProloguesTitleTextChoiceAndMovieAndGoesHome)
{
    Play("Scenarios/Home/Prologue");
    game.Until([&] { return game.Shows("Prologue"); }, "the title");
    SavePicture("StoryFlow-Title");
    ReadUntil("Good morning, Producer! You're early today.");
    EXPECT_TRUE(game.Shows("Sakura Park, 8:00 a.m."));
    game.UntilStill();
    SavePicture("StoryFlow-Speaking");
    EXPECT_EQ(TintOf("aoi"), Color::White());
    // One channel and a bound are enough here: a red of 0.5 passes, while the 1.0 of an untinted
    // speaker fails.
    EXPECT_LT(TintOf("hinata").r, 0.6f) << "the silent speaker is greyed";

    ReadUntil("Will you take us there?");
    const auto& backlog = Engine()->Backlog().Entries();
    // The checks below read up to index 3, so the test stops here if there are fewer than four
    // entries.
    ASSERT_GE(backlog.size(), 4u);
    EXPECT_EQ(backlog[0]->Text, "Sakura Park, 8:00 a.m.") << "a caption goes to the log too";
    EXPECT_EQ(backlog[1]->MainCharacterName, "Aoi");
    EXPECT_EQ(backlog[1]->Voices, std::vector<std::string>{"aoi_hello"});
    EXPECT_EQ(backlog[1]->IconFileName, "Members/Thumbnails/1");
    EXPECT_EQ(backlog[3]->IconFileName, "Members/Thumbnails/2") << "the narration takes the face that was asked for";

    // ReadUntil has left its last page standing, so a single tap leads on to the choice.
    game.Tap("fullScreenTap").Until([&] { return game.Shows("One step at a time."); }, "the choice");
    SavePicture("StoryFlow-Choice");
    game.Tap("One step at a time.");
    ReadUntil("Then let's make every step count.");
    // The answer's page is already on view, yet the last entry is expected to be the choice made
    // before it.
    EXPECT_EQ(Engine()->Backlog().Entries().back()->Text, "Select: One step at a time.");

    ReadUntil("See you at the hall, Producer!");
    EXPECT_TRUE(RawAsset::GetFileInfo("Movies/Members/2.usm").Exists) << "the trailer was fetched to be played";
    game.Tap("fullScreenTap");
    game.UntilView(ViewNames::TownHome);
}

TEST_F(StoryFlow, FastModeRunsToTheChoiceAndTheLogShowsWhatWasRead)
{
    Play("Scenarios/Home/Prologue");
    // FindOrNull lets the poll go on while the button doesn't exist yet, and the cast gives the
    // lambda its bool result.
    game.Until([&] { return static_cast<bool>(game.FindOrNull("openButton")); }, "the menu");
    game.Tap("openButton").Tap("fastOff");
    // ReadUntil would tap the pages itself and hide a fast mode that doesn't run, so this wait is
    // a plain Until.
    game.Until([&] { return game.Shows("Let's aim for the top!"); }, "the choice, with no taps", 10);
    EXPECT_FALSE(Engine()->Config().IsSkip()) << "a choice ends fast mode";

    game.Tap("Let's aim for the top!");
    game.Until([&] { return game.Shows("Yes! I knew you'd say that!"); }, "the answer");
    game.Tap("logButton");
    EXPECT_TRUE(game.Shows("Select: Let's aim for the top!"));
    SavePicture("StoryFlow-Log");
    game.Tap("button");
    EXPECT_EQ(Engine()->UiStatus(), ScenarioUiStatus::Default);

    // The back key leaves the log as its close button does, and the scene goes on.
    game.Tap("logButton");
    // Without an open log the back key would act on the story itself, so the test goes no further
    // unless the log is up.
    ASSERT_EQ(Engine()->UiStatus(), ScenarioUiStatus::Backlog);
    game.Back();
    EXPECT_EQ(Engine()->UiStatus(), ScenarioUiStatus::Default);
    EXPECT_EQ(game.TopView(), ViewNames::ScenarioPop);
}

TEST_F(StoryFlow, AutoModeTurnsThePagesByItself)
{
    Play("Scenarios/Home/Prologue");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("openButton")); }, "the menu");
    game.Tap("openButton").Tap("autoOff");
    game.Until([&] { return game.Shows("We've been waiting! There's big news."); }, "the second page, with no taps");
}

TEST_F(StoryFlow, TheHomeTellsThePrologueWhileItsEventIsOn)
{
    // The clock is set before the arrival, because the home picks the story by the event that is
    // on at that time.
    server.SetGameTime({2099, 6, 2, 12, 0, 0, ServerDateTime::ServerTimeZone});
    game.ArriveInTown().PassStartUp(ViewNames::ScenarioPop);
    game.Until([&] { return game.Shows("Prologue"); }, "the story");
    // The menu is opened first, so that a missing skip button can't be put down to a closed menu.
    game.Tap("openButton");
    EXPECT_FALSE(game.FindOrNull("skipButton")) << "a story with a choice cannot be skipped";
}

TEST_F(StoryFlow, MistakesAreLoggedWithTheirRowsAndTheSceneStillEnds)
{
    // The expectations are made before Play and last until the test ends, so they cover errors
    // logged at any point of the scene.
    const ExpectedErrors command("Broken [Start] line 4: there is no command Dance");
    const ExpectedErrors picture("Broken [Start] line 5: there is no picture Nowhere");
    const ExpectedErrors label("Broken [Start] line 6: there is no label Elsewhere");
    Play("Scenarios/Test/Broken");
    ReadUntil("Something is not right here.");
    game.Tap("fullScreenTap");
    game.UntilView(ViewNames::TownHome);
}

} // namespace
} // namespace Orvel
