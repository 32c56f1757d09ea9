#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "network/entities/player/player_set_list_entity.h"
#include "tests/support/every_view.h"
#include "town/member/set_list/set_list_properties.h"

namespace Orvel {
namespace {

// With a stage song playing, as after any battle, every title is set whole at one size, and the mark of the song
// playing covers none of its words.
TEST_F(EveryView, TownMemberSetListDialog)
{
    game.StartInTown();
    EntityRepository::Get<PlayerSetListEntity>()->UpdateIndexForProduceMusic(1);
    game.Open(ViewNames::TownMemberSetListDialog);
    Look(ViewNames::TownMemberSetListDialog);

    std::vector<Handle<Text>> titles;
    for (const auto& text : game.Find("dialog")->GetComponentsInChildren<Text>())
        if (text->GetObject()->Name() == "musicTitle" && text->GetObject()->IsActiveInHierarchy())
            titles.push_back(text);
    ASSERT_GE(titles.size(), 9u) << "three stage songs and a song of each other mode";
    for (const auto& title : titles) {
        SCOPED_TRACE(title->GetText());
        ASSERT_EQ(title->LineCount(), 1);
        EXPECT_EQ(title->Layout().lines[0].fontSize, titles.front()->FontSize()) << "whole, at the one size of all";
    }

    std::vector<Handle<RectTransform>> playing;
    for (const auto& rect : game.Find("dialog")->GetComponentsInChildren<RectTransform>())
        if (rect->ObjectName() == "playingIcon" && rect->GetObject()->IsActiveInHierarchy())
            playing.push_back(rect);
    ASSERT_EQ(playing.size(), 1u) << "the second stage song";
    const Rect mark = ScreenRect(*playing.front());
    for (const auto& title : titles) {
        const Rect box = ScreenRect(*title->GetRectTransform());
        const float scale = box.width / title->GetRectTransform()->Size().x;
        const Rect words{box.x, box.y, title->Layout().lines[0].width * scale, box.height};
        EXPECT_FALSE(mark.Overlaps(words)) << title->GetText();
    }
    Leave();
}

TEST_F(EveryView, TownMemberMusicSelect)
{
    const auto arguments = New<TownMemberMusicSelectProperties>();
    arguments->SetGameMode(GameMode::stage);
    arguments->SetSelectIndex(1);
    arguments->SetSelectMusicId(2);
    game.StartInTown();
    // The list takes no close for a set time after it opens.
    game.Open(ViewNames::TownMemberMusicSelect, arguments).Advance(1.2);
    Look(ViewNames::TownMemberMusicSelect);
    Leave();
}

} // namespace
} // namespace Orvel
