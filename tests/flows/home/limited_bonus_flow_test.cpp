#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/avatar.h"
#include "messages/global_menu_messages.h"
#include "tests/support/arena.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class LimitedBonusFlow : public GameFlow {
public:
    void OpenBoard(LimitedBonusTabType tab)
    {
        const auto arguments = New<LimitedBonusProperties>();
        arguments->SetTabType(tab);
        game.Open(ViewNames::TownLimitedBonus, arguments);
    }
    size_t BonusRequests() const { return server.Requests("/api/pvp_ex/bonus_unit").size(); }
};

TEST_F(LimitedBonusFlow, AwardLiveIsAskedOnce)
{
    OpenBoard(LimitedBonusTabType::Member);
    EXPECT_TRUE(game.Shows("Aoi Kirisawa"));
    EXPECT_EQ(BonusRequests(), 0u);

    game.Tap("Award Live");
    EXPECT_EQ(BonusRequests(), 1u);
    EXPECT_TRUE(game.Shows("Ranking points +300"));
    game.Tap("Members").Tap("Award Live");
    EXPECT_EQ(BonusRequests(), 1u) << "the answer is kept";

    game.Tap("Tap to close");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// The close waits while the board comes in, so that the tap which opened it does not close it too; once it stands,
// the first back key closes it (it used to wait 1.2 s from its start, and a board that stood for most of a second
// ignored the back key).
TEST_F(LimitedBonusFlow, TheBoardWaitsWhileItComesInAndClosesOnTheFirstBackKeyOnceItStands)
{
    PrepareArenas(*this);
    Broker::Publish(OpenBattleListMessage{true});
    game.Settle();
    game.Tap("bonusButton").Until([&] { return game.Stands(ViewNames::TownLimitedBonus); }, "the board to stand");
    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TownLimitedBonus)) << "the first back key once it stands";
    EXPECT_NE(game.TopView(), ViewNames::TownLimitedBonus);
    game.Settle();

    // A key that comes while it is still coming in is not heard.
    const auto arguments = New<LimitedBonusProperties>();
    const Ref<View> board = ViewDirector::CreateView(ViewNames::TownLimitedBonus, arguments);
    ViewDirector::Current().Push(board);
    game.Until([&] { return board->AreLayersLoaded(); }, "the board to load");
    ASSERT_NE(board->State, ViewState::Active);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownLimitedBonus);
    game.Until([&] { return game.Stands(ViewNames::TownLimitedBonus); }, "the board to stand").Back();
    EXPECT_NE(game.TopView(), ViewNames::TownLimitedBonus);
}

TEST_F(LimitedBonusFlow, TheMemoriaTabShowsTheRunningEventsAndACardsDetail)
{
    OpenBoard(LimitedBonusTabType::Member);
    game.Tap("Memoria");
    EXPECT_TRUE(game.Shows("Festival Medals +20%"));
    EXPECT_FALSE(game.Shows("Attack in events +30%"));
    // The festival's skills run in two periods, its own and one set for the skill, and each has a banner.
    game.Tap("gridScrollEventBanner[1].button");
    EXPECT_EQ(game.TextOf("memoriaTabContent.eventName"), "Starfall Festival");
    EXPECT_TRUE(game.Shows("Attack in events +30%"));
    EXPECT_FALSE(game.Shows("Festival Medals +20%"));
    EXPECT_TRUE(game.FindOrNull("memoriaTabContent.limitedText")) << "a period of the skill's own is told";
    game.Tap("gridScrollEventBanner[0].button");
    game.Tap("memoriaThumbnails");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog);

    // A tap on the card's picture in the dialog over it is not the board's to answer (the dialog shows its own
    // picture).
    game.Tap("dialogBase.thumbnailButton");
    const auto stack = game.Stack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), ViewNames::TownMemoriaDetailDialog), 1);
    for (int i = 0; i < 3 && game.TopView() != ViewNames::TownLimitedBonus; ++i)
        game.Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownLimitedBonus);
    game.Tap("memoriaThumbnails");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemoriaDetailDialog) << "uncovered, the board answers again";
}

// The sample's game day is a Wednesday, so Monday and Tuesday are over.
TEST_F(LimitedBonusFlow, APastGuildRaidDayOnlyToastsAndAComingOneIsChosen)
{
    OpenBoard(LimitedBonusTabType::GuildRaid);
    EXPECT_TRUE(game.Shows("06/05 first half"));
    game.Tap("06/03");
    EXPECT_TRUE(game.Toasted("This day is over."));
    EXPECT_TRUE(game.Shows("06/05 first half")) << "the choice stays";
    game.Tap("06/06");
    EXPECT_TRUE(game.Shows("06/06 first half"));
    // The round's buttons tell the board their choice.
    game.Tap("Second half");
    EXPECT_TRUE(game.Shows("06/06 second half"));
    game.Tap("First half");
    EXPECT_TRUE(game.Shows("06/06 first half"));
}

// A description longer than the row's two lines makes its row and its theme's cell taller, so that all of it shows.
TEST_F(LimitedBonusFlow, TheGuildRaidsMemoriaRowsGrowForLongDescriptions)
{
    OpenBoard(LimitedBonusTabType::GuildRaid);
    game.Tap("memoriaDetailButton");
    const auto cell = game.Find("memoriaGridScroll[0]");
    float descriptions = 0;
    int longOnes = 0;
    for (const auto& text : cell->GetComponentsInChildren<Text>()) {
        if (text->GetObject()->Name() != "descriptionText")
            continue;
        const Vector2 box = text->GetRectTransform()->Size();
        EXPECT_LE(text->Measure(text->GetText(), box.x).size.y, box.y) << text->GetText();
        longOnes += box.y > 76 ? 1 : 0;
        descriptions += box.y;
    }
    EXPECT_EQ(longOnes, 1) << "the sample's Harbour Lights runs to five lines";
    EXPECT_GE(cell->GetRectTransform()->Size().y, 64 + descriptions) << "the cell holds its title and every row";
}

// A schedule that ends on Thursday leaves the end of the week to come.
TEST_F(LimitedBonusFlow, ADayPastTheScheduleIsNotScheduledYet)
{
    game.StartInTown();
    LoadSampleMasterData(R"(
        [GuildRaidSchedule]
        Id | StartAt             | EndAt
        1  | 2020-01-01 00:00:00 | 2030-06-06 23:59:59)");
    OpenBoard(LimitedBonusTabType::GuildRaid);
    EXPECT_TRUE(game.Shows("06/06"));
    EXPECT_FALSE(game.Shows("06/07")) << "no date for a day not scheduled";
    // Of the seven days the driver takes the one in front, the last: Sunday.
    game.Tap("guildRaidTabContent.scheduleThumbnails");
    EXPECT_TRUE(game.Toasted("This day is not scheduled yet."));
    EXPECT_TRUE(game.Shows("06/05 first half")) << "the choice stays";
}

TEST_F(LimitedBonusFlow, TheBattleListOpensTheMembersAndTheAwardLiveTopItsOwnTab)
{
    PrepareArenas(*this);
    Broker::Publish(OpenBattleListMessage{true});
    game.Settle().Tap("bonusButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownLimitedBonus);
    EXPECT_TRUE(game.Shows("Aoi Kirisawa"));
    EXPECT_FALSE(game.Shows("Members in top form"));
    game.Back();

    // The arenas' day is past the bonus page's first week: the tab tells the week that runs, with its members.
    game.Open(ViewNames::TownPvpExTop).Tap("limitedBonusButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownLimitedBonus);
    EXPECT_TRUE(game.Shows("Members in top form"));
    EXPECT_TRUE(game.Shows("Ranking points +300"));
}

TEST_F(LimitedBonusFlow, AGrandStageMemberOpensHerOwnDetail)
{
    OpenBoard(LimitedBonusTabType::PvpEx);
    const auto members = game.Find("rankingPtBonusAvatarGridScroll[0]")->GetComponentsInChildren<AvatarThumbnailName>();
    ASSERT_GE(members.size(), 2u);
    for (const size_t place : {size_t(1), size_t(0)}) {
        const auto texts = Select(members[place]->GetComponentsInChildren<Text>(), &Text::GetText);
        game.TapAt(
                ScreenRect(*members[place]->GetComponentInChildren<AvatarThumbnailCell>()->GetRectTransform()).Center())
            .UntilView(ViewNames::TownMemberSubUnitDetail);
        const auto detail =
            PropertiesAs<TownMemberSubUnitDetailProperties>(ViewDirector::Current().TopView()->Properties);
        const auto shown = Table<SubUnitAvatarData>().FirstOrDefault(detail->SubUnitAvatarId());
        ASSERT_TRUE(shown) << place;
        EXPECT_TRUE(Contains(texts, shown->Title + shown->Name)) << place;
        EXPECT_EQ(
            Count(game.Stack(), [](const std::string& view) { return view == ViewNames::TownMemberSubUnitDetail; }), 1);
        game.Back().UntilView(ViewNames::TownLimitedBonus);
    }
}

// Past every schedule of the sample, the members' tab has nothing, while Award Live always has its heading.
TEST_F(LimitedBonusFlow, AnEmptyTabGivesWayToTheAlert)
{
    const ExpectedErrors noMonthlyBonus("This month's login bonus is not set up");
    server.SetGameTime({2100, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    OpenBoard(LimitedBonusTabType::Member);
    EXPECT_TRUE(game.Shows("No bonus is running here right now."));
    EXPECT_FALSE(game.Shows("Aoi Kirisawa"));
    game.Tap("Award Live");
    EXPECT_FALSE(game.Shows("No bonus is running here right now."));
}

} // namespace
} // namespace Orvel
