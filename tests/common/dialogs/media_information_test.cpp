/*
 * Plays the effect that presents a newly gained song, on a window built from markup and a master
 * table with a single row. Setup looks the song up, fills the texts and runs the timeline, then
 * calls back; ShowButton chooses how the player goes on.
 */
#include "common/dialogs/acquisition/media_information.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

class MediaInformationTest : public UiTest {
public:
    MediaInformationTest()
    {
        LoadMasterData(R"(
            [BattleMusic]
            Id | Number | Title
            1  | 001    | First Light
        )");
        // The timeline lasts one second and does not play on awake.
        effect = Show(R"(
            <Node script="GetMusicEffect">
              <Node id="playableDirector" script="TimelineDirector" playOnAwake="false">
                <timeline duration="1"><animate target="titleText" alpha="0: 0, 1: 1"/></timeline>
                <CommonItemTypeThumbnail id="thumbnail" size="200" count="false"/>
                <Text id="numberText"/>
                <Text id="titleText"/>
              </Node>
              <CommonTouchCloseButton id="goCloseButton closeButton"/>
              <CommonTouchNextButton id="goNextButton nextButton"/>
            </Node>)")
                     ->GetComponent<GetMusicEffect>();
    }

    std::string Shown(std::string_view id) { return ui.Find<Text>(id)->GetText(); }

    Handle<GetMusicEffect> effect;
};

TEST_F(MediaInformationTest, ASongWithNoRowKeepsTheLastTextsAndStillPlaysThrough)
{
    int finished = 0;
    effect->Setup(1, [&] { ++finished; });
    // Longer than the one-second timeline, so the callback has run by now.
    ui.Advance(1.5);
    EXPECT_EQ(Shown("titleText"), "First Light");
    EXPECT_EQ(Shown("numberText"), "001");

    {
        // The scope ends right after Setup, so the error about the missing row is expected from
        // that call and not from the playback after it.
        ExpectedErrors missing("has no Id[7]");
        effect->Setup(7, [&] { ++finished; });
    }
    ui.Advance(1.5);
    EXPECT_EQ(Shown("titleText"), "First Light");
    // Two calls mean that the song without a row still reached its callback, and whoever waits for
    // it is not left hanging.
    EXPECT_EQ(finished, 2);
}

TEST_F(MediaInformationTest, TheLastSongShowsOnlyTheCloseButton)
{
    // The flag says whether this song is the last; the two buttons swap, so one of them is there
    // in either case.
    effect->ShowButton(false);
    EXPECT_FALSE(effect->CloseButton()->IsActiveInHierarchy());
    EXPECT_TRUE(effect->NextButton()->IsActiveInHierarchy());
    effect->ShowButton(true);
    EXPECT_TRUE(effect->CloseButton()->IsActiveInHierarchy());
    EXPECT_FALSE(effect->NextButton()->IsActiveInHierarchy());
}

} // namespace
} // namespace Orvel
