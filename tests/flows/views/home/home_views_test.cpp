#include "common/arguments/information_top_properties.h"
#include "engine/timeline/timeline_director.h"
#include "tests/support/every_view.h"
#include "town/home/dialogs/home_dialog_properties.h"

namespace Orvel {
namespace {

constexpr const char* Warning =
    "Your guild's description was reported by other players, and has been reset. Please keep "
    "to the community rules, or your account may be suspended.";

TEST_F(EveryView, TownHome)
{
    game.StartInTown().UntilStill();
    Look(ViewNames::TownHome);
}

TEST_F(EveryView, TownHomeWithStill)
{
    // The still grows slowly for as long as it stands: pictured two seconds into its show, by the show's own clock.
    game.StartInTown().Until(
        [&] {
            const auto still = game.FindOrNull("stillEffect");
            const auto show = still ? still->GetComponentInChildren<TimelineDirector>() : nullptr;
            return show && show->Time() >= 2;
        },
        "a still two seconds in");
    Look(ViewNames::TownHome);
}

TEST_F(EveryView, TownHomeEyecatch)
{
    const auto eyecatch = New<TownHomeEyecatchProperties>();
    eyecatch->Path = "Movies/Members/1.usm";
    eyecatch->EyecatchId = 1;
    // Pictured a moment into the movie.
    game.Open(ViewNames::TownHomeEyecatch, eyecatch).Advance(0.4);
    Look(ViewNames::TownHomeEyecatch);
    Leave("closeButton");
}

TEST_F(EveryView, TownHomeAvatarAppealMovie)
{
    const auto appeal = New<AvatarAppealMovieProperties>();
    appeal->SetHomeAvatarAppealMovieId(1);
    game.Open(ViewNames::TownHomeAvatarAppealMovie, appeal);
    game.Until([&] { return game.Shows("NEW MEMBER CARD"); }, "the movie to end").UntilStill();
    Look(ViewNames::TownHomeAvatarAppealMovie);
    Leave();
}

TEST_F(EveryView, TownAlertDialog)
{
    server.EditDocument("/api/home/", [](JsonValue& home) {
        home["warning_messages"] = JsonValue::Array{JsonValue::Object{{"inserted_at", "$now-1d"}, {"text", Warning}}};
    });
    game.Open(ViewNames::TownAlertDialog);
    Look(ViewNames::TownAlertDialog);
    EXPECT_EQ(game.Tap("detailButton").Shows(Warning), true);
    EXPECT_EQ(game.TopView(), ViewNames::TownAlertMessageDialog);
    Leave();
    Leave();
}

TEST_F(EveryView, TownAlertMessageDialog)
{
    const auto warning = New<AlertMessageProperties>();
    warning->SetMessage(Warning);
    Check(ViewNames::TownAlertMessageDialog, warning);
}

TEST_F(EveryView, TownInformationLoginInfo)
{
    game.ArriveInTown().PassStartUp(ViewNames::TownInformationLoginInfo);
    Look(ViewNames::TownInformationLoginInfo);
    // The back key takes it off, and the start-up goes on to the news.
    game.Back();
    EXPECT_FALSE(game.Stands(ViewNames::TownInformationLoginInfo));
    EXPECT_EQ(game.TopView(), ViewNames::TownInformationTop);
}

TEST_F(EveryView, TownInformationTop)
{
    const auto news = New<InformationTopProperties>();
    news->SetIsManuallyOpen(true);
    game.Open(ViewNames::TownInformationTop, news);
    Look(ViewNames::TownInformationTop);
    // A lamp for each of the sample's two banners, though the carousel pads them to three cells with the first again:
    // that copy lights the first banner's lamp, so that it is lit twice running.
    const auto lamps = game.Find("topBannerScroll.lamps")->GetTransform();
    const auto lighting = game.Find("topBannerScroll.lightingObject")->GetTransform();
    std::vector<Handle<Transform>> dots;
    for (int i = 0; i < lamps->ChildCount(); ++i) {
        const auto child = lamps->Child(i);
        if (child->GetObject()->IsActiveSelf() && child != lighting)
            dots.push_back(child);
    }
    EXPECT_EQ(dots.size(), 2u);
    const auto lit = [&] { return std::ranges::find(dots, lighting->Parent()) - dots.begin(); };
    EXPECT_EQ(lit(), 0);
    for (const int expected : {1, 0, 0, 1}) {
        game.Tap("topBannerScroll.rightButton").Advance(1);
        EXPECT_EQ(lit(), expected);
    }
    Leave();
}

} // namespace
} // namespace Orvel
