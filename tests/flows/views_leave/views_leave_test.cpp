#include "base/containers/collections.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/input/screen.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/support/every_view.h"
#include "tests/support/expected_errors.h"
#include "tests/support/shared_process.h"
#include "view/layer.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_index.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

constexpr double EntranceSeconds = 1;

/// How a view is left where its screen does not simply go at the back key and at its close control. Every view of the
/// every-view list that no row names is opened over the home, and each of the two ways must take it off again.
struct WayOff {
    std::string_view view;
    /// Its close control, where the usual names do not find it, and what brings it into sight.
    std::string_view close = {};
    std::string_view revealedBy = {};
    /// Where the back key leads instead: the view on top after it (the view itself when the key leaves it standing),
    /// in the words that say so.
    std::string_view backLeadsTo = {};
    std::string_view backBecause = {};
    /// Where its close control leads instead, in the same way.
    std::string_view closeLeadsTo = {};
    std::string_view closeBecause = {};
    /// Why it has no close control.
    std::string_view noCloseBecause = {};
    /// Why it is not opened here, over the home with no arguments: it is left on its own road, in its every-view case.
    std::string_view notHereBecause = {};
};

constexpr std::string_view OtherScene = "it belongs to another scene than the town's";
constexpr std::string_view WantsArguments = "without what its screen hands it, it closes itself, shows something else, "
                                            "or has not the buttons that it leaves by";
constexpr std::string_view OpensWithAnEffect =
    "it opens with an effect of its own, which the first press skips; its every-view case leaves it after that";
constexpr std::string_view OpensWithNews = "the guild's news of the day opens over it on the first visit";
constexpr std::string_view OpensWithTheFinalPlaces =
    "the raid's final places of the last day and week open over it on the first visit, and the first presses of the "
    "back key turn them; its flow leaves it after them";
constexpr std::string_view WantsTheWar = "it stands on the guild war's realtime link";
constexpr std::string_view ADeveloperScreen = "a developer screen, behind the switch of the developer tools";
constexpr std::string_view AScreenOfItsOwn =
    "a screen of the footer or of the Live list, which the back key leaves and the footer leads away from";

/// The member screens' way out is the member list, over the screen.
constexpr std::string_view ToTheMemberList = "a tap on the touch-close button opens the preparation menu list, and it "
                                             "does not pop the view; the back key does as the button does";

const WayOff Ways[] = {
    {.view = "CommonCenterMemberSelect", .notHereBecause = WantsArguments},
    {.view = "TownFlowerStandTop", .notHereBecause = WantsArguments},
    {.view = "TownGameEventEncoreEventDifficultySelect", .notHereBecause = WantsArguments},
    {.view = "TownGameEventEncoreEventMemberSelect", .notHereBecause = WantsArguments},
    {.view = "TownGameEventTop", .notHereBecause = WantsArguments},
    {.view = "TownGroupLinksSelectDialog", .notHereBecause = WantsArguments},
    {.view = "CommonPhotoGallery", .close = "closeButton", .revealedBy = "tapScreen"},
    {.view = "TownArchive", .noCloseBecause = AScreenOfItsOwn},
    {.view = "TownGachaTop", .noCloseBecause = AScreenOfItsOwn},
    {.view = "TownGuildRaid", .noCloseBecause = AScreenOfItsOwn, .notHereBecause = OpensWithTheFinalPlaces},
    {.view = "TownLimitedGachaTop", .noCloseBecause = AScreenOfItsOwn},
    {.view = "TownProduce", .noCloseBecause = AScreenOfItsOwn},
    {.view = "TownPvpExTop", .noCloseBecause = AScreenOfItsOwn},
    {.view = "TownPvpTop", .noCloseBecause = AScreenOfItsOwn},
    {.view = "CommonEquipmentDialogDismantle", .notHereBecause = WantsArguments},
    {.view = "CommonEquipmentDialogEvolution", .notHereBecause = WantsArguments},
    {.view = "CommonEquipmentFragmentExchange", .notHereBecause = WantsArguments},
    {.view = "CommonItemDialog", .notHereBecause = WantsArguments},
    {.view = "CommonItemDialogSlider", .notHereBecause = WantsArguments},
    {.view = "CommonItemSellDialog", .notHereBecause = WantsArguments},
    {.view = "CommonLiveDemoScene", .notHereBecause = WantsArguments},
    {.view = "CommonPackItemDetailDialog", .notHereBecause = WantsArguments},
    {.view = "TownArchiveStillFullScreen", .notHereBecause = WantsArguments},
    {.view = "TownBackstageOverflowConfirmDialog", .notHereBecause = WantsArguments},
    {.view = "TownBackstageStatusUpDialog", .notHereBecause = WantsArguments},
    {.view = "TownGroupLinksEffect", .notHereBecause = WantsArguments},
    {.view = "TownHomeAvatarAppealMovie", .notHereBecause = WantsArguments},
    {.view = "TownInventoryExchangeItemDialog", .notHereBecause = WantsArguments},
    {.view = "TownInventoryTreasureBoxDialog", .notHereBecause = WantsArguments},
    {.view = "TownLimitedGachaLineupDetail", .notHereBecause = WantsArguments},
    {.view = "TownLoginBonus", .notHereBecause = WantsArguments},
    {.view = "TownMemberLessonDialog", .notHereBecause = WantsArguments},
    {.view = "TownMemberTrainingDialog", .notHereBecause = WantsArguments},
    {.view = "TownMemoriaDetailDialog", .notHereBecause = WantsArguments},
    {.view = "TownOtherPlayerSubUnitMemoriaDialog", .notHereBecause = WantsArguments},
    {.view = "TownSubUnitMemoriaAwakeningDialog", .notHereBecause = WantsArguments},
    {.view = "TownSubUnitMemoriaAwakeningInformationDialog", .notHereBecause = WantsArguments},
    {.view = "TownSubUnitMemoriaDetailDialog", .notHereBecause = WantsArguments},
    {.view = "TutorialTextDialog", .notHereBecause = WantsArguments},
    {.view = "Battle", .notHereBecause = WantsArguments},
    {.view = "CommonDialog", .notHereBecause = WantsArguments},
    {.view = "CommonDownload", .notHereBecause = WantsArguments},
    {.view = "CommonEquipmentDialog", .notHereBecause = WantsArguments},
    {.view = "CommonLiveResult", .notHereBecause = WantsArguments},
    {.view = "CommonOpenUnitAvatar", .notHereBecause = WantsArguments},
    {.view = "CommonVipServiceDialog", .notHereBecause = OpensWithAnEffect},
    {.view = "Scenario", .notHereBecause = WantsArguments},
    {.view = "ScenarioPop", .notHereBecause = WantsArguments},
    {.view = "TownArchiveCharacterRankUp", .notHereBecause = WantsArguments},
    {.view = "TownArchiveMember", .notHereBecause = WantsArguments},
    {.view = "TownBackstageBuyConfirmDialog", .notHereBecause = WantsArguments},
    {.view = "TownGameEventCorpsChoice", .notHereBecause = WantsArguments},
    {.view = "TownGameEventEncoreEventLiveResult", .notHereBecause = WantsArguments},
    {.view = "TownGameEventGuildEventRanking", .notHereBecause = WantsArguments},
    {.view = "TownGameEventLiveResultLayer", .notHereBecause = WantsArguments},
    {.view = "TownGuildInformationDialog", .notHereBecause = WantsArguments},
    {.view = "TownGuildTop", .notHereBecause = OpensWithNews},
    {.view = "TownInventoryConfirmAvatarFragmentTreasureBoxDialog", .notHereBecause = WantsArguments},
    {.view = "TownInventoryUseRainbowFragmentDialog", .notHereBecause = WantsArguments},
    {.view = "TownLimitedGachaResetConfirmDialog", .notHereBecause = WantsArguments},
    {.view = "TownMemberCenterSkillAutoEnhanceDialog", .notHereBecause = WantsArguments},
    {.view = "TownMemberCenterTypeChangedDialog", .notHereBecause = WantsArguments},
    {.view = "TownMemberStyleSelect", .notHereBecause = WantsArguments},
    {.view = "TownMemberUnitDialog", .notHereBecause = WantsArguments},
    {.view = "TownOtherPlayerParty", .notHereBecause = WantsArguments},
    {.view = "TownPresentPartyTop", .notHereBecause = WantsArguments},
    {.view = "TownProfileCenterChangeConfirm", .notHereBecause = WantsArguments},
    {.view = "TownProfileDisplaySettingDialog", .notHereBecause = WantsArguments},
    {.view = "TownPvpRankingRewardDialog", .notHereBecause = WantsArguments},
    {.view = "TownSelectProfileEmblem", .notHereBecause = WantsArguments},
    {.view = "TownShopConfirmDialog", .notHereBecause = WantsArguments},
    {.view = "TownShopRefreshDialog", .notHereBecause = WantsArguments},
    {.view = "TownSubUnitMemoriaChangeConfirmDialog", .notHereBecause = WantsArguments},
    {.view = "TownGvgBattleStatus", .notHereBecause = WantsTheWar},
    {.view = "TownGvgClassRankingDialog", .notHereBecause = WantsTheWar},
    {.view = "TownGvgGuildDetailDialog", .notHereBecause = WantsTheWar},
    {.view = "TownGvgMap", .notHereBecause = WantsTheWar},
    {.view = "TownGvgSeasonMusic", .notHereBecause = WantsTheWar},
    {.view = "TownGvgTeamList", .notHereBecause = WantsTheWar},
    {.view = "TestAdvView", .notHereBecause = ADeveloperScreen},
    {.view = "TestDemoView", .notHereBecause = ADeveloperScreen},
    {.view = "TestEffectView", .notHereBecause = ADeveloperScreen},
    {.view = "TestMovie", .notHereBecause = ADeveloperScreen},
    {.view = "TestMovieCodecSample", .notHereBecause = ADeveloperScreen},
    {.view = "TestZem", .notHereBecause = ADeveloperScreen},
    {.view = "TownHome",
     .backLeadsTo = "CommonDialog",
     .backBecause = "the home asks whether to return to the title",
     .noCloseBecause = "the home is the bottom of the town"},
    {.view = "CommonMaintenanceDialog",
     .backLeadsTo = "CommonMaintenanceDialog",
     .backBecause = "device back key or a tap outside the frame: nothing happens; only the close button closes"},
    {.view = "TownMember",
     .backLeadsTo = "TownMember",
     .backBecause = ToTheMemberList,
     .closeLeadsTo = "TownMember",
     .closeBecause = ToTheMemberList},
    {.view = "TownMemoriaList",
     .backLeadsTo = "TownMemoriaList",
     .backBecause = ToTheMemberList,
     .closeLeadsTo = "TownMemoriaList",
     .closeBecause = ToTheMemberList},
    {.view = "TownInventory",
     .backLeadsTo = "TownInventory",
     .backBecause = ToTheMemberList,
     .closeLeadsTo = "TownInventory",
     .closeBecause = ToTheMemberList},
    {.view = "TitleTop", .notHereBecause = OtherScene},
    {.view = "TitleSerialPresentDialog", .notHereBecause = OtherScene},
    {.view = "TutorialBattle", .notHereBecause = OtherScene},
    {.view = "TutorialEquipmentDialog", .notHereBecause = OtherScene},
    {.view = "TutorialFullDownload", .notHereBecause = OtherScene},
    {.view = "TutorialFullDownloadConfirmDialog", .notHereBecause = OtherScene},
    {.view = "TutorialHome", .notHereBecause = OtherScene},
    {.view = "TutorialInputNameDialog", .notHereBecause = OtherScene},
    {.view = "TutorialMember", .notHereBecause = OtherScene},
    {.view = "TutorialMemberEquipmentChangeDialog", .notHereBecause = OtherScene},
    {.view = "TutorialMemberUnitDialog", .notHereBecause = OtherScene},
    {.view = "TutorialMoviePlaybackConfirmDialog", .notHereBecause = OtherScene},
    {.view = "TutorialMoviePlayer", .notHereBecause = OtherScene},
    {.view = "TutorialProduce", .notHereBecause = OtherScene},
    {.view = "TutorialStartFlow", .notHereBecause = OtherScene},
    {.view = "TutorialStepMoviePlayer", .notHereBecause = OtherScene},
};

const WayOff* WayOf(std::string_view view)
{
    const auto at = std::ranges::find(Ways, view, &WayOff::view);
    return at == std::end(Ways) ? nullptr : &*at;
}

/// Names that close controls go by, in the order in which they are looked for on the view's own layers.
constexpr std::string_view CloseControls[] = {"closeButton", "touchCloseButton", "dialog.backButton", "backButton",
                                              "cancelButton"};

/// The first of the usual close controls on the top view's own layers.
std::string CloseControlOfTop(const GameDriver& game)
{
    const Ref<View> top = ViewDirector::Current().TopView();
    for (const std::string_view name : CloseControls) {
        const Handle<EngineObject> node = game.FindOrNull(name);
        if (node && node->IsActiveInHierarchy() && Any(top->Layers(), [&](const Handle<Layer>& layer) {
                return node->GetTransform()->IsChildOf(layer->GetTransform());
            }))
            return std::string(name);
    }
    return {};
}

constexpr int Shares = 16;

const CasesPerProcess viewsLeaveCases("ViewsLeave", 4, "each case opens a sixteenth of all the views");

/// Each case takes one share of the every-view list, and opens each of its views in turn over the home of one client,
/// which is launched again only after a view that would not go.
class ViewsLeave : public EveryView, public testing::WithParamInterface<int> {
protected:
    std::vector<std::string> Share() const
    {
        std::vector<std::string> views;
        for (const std::string& view : ViewsWithALayout()) {
            const IndexEntry* entry = ViewIndex::Find(view);
            if (entry && entry->Type != ViewType::Resident)
                views.push_back(view);
        }
        const size_t size = (views.size() + Shares - 1) / Shares;
        const size_t begin = std::min(views.size(), size * static_cast<size_t>(GetParam()));
        return {views.begin() + static_cast<ptrdiff_t>(begin),
                views.begin() + static_cast<ptrdiff_t>(std::min(views.size(), begin + size))};
    }

    /// Over the home; false, with a failure, when it does not stand there.
    bool OpenOverTheHome(std::string_view view)
    {
        if (game.Stack() != Home()) {
            game.Launch();
            game.StartInTown();
        }
        // A few views, as the limited bonus and the music select, take no close while their entrance plays, and that
        // entrance holds nothing that the driver waits for.
        game.Open(view).Advance(EntranceSeconds);
        if (game.TopView() == view)
            return true;
        ADD_FAILURE() << view << " does not stand over the home: the top view is " << game.TopView();
        return false;
    }

    /// A close control that spans the screen is tapped on its hint, which a newcomer reads to find it: nothing may
    /// lie over that.
    void TapToClose(std::string_view control)
    {
        const Handle<EngineObject> node = game.Find(control);
        const Vector2 size = ScreenRect(*node->GetRectTransform()).Size();
        if (node->GetComponentInParent<CommonTouchCloseButton>() && size.x >= 0.9f * Screen::Size().x &&
            size.y >= 0.9f * Screen::Size().y)
            game.Tap(fmt::format("{}.effect", control));
        else
            game.Tap(control);
    }

    static std::vector<std::string> Home() { return {std::string(ViewNames::TownHome)}; }

    template <class Check>
    void ForEachView(Check check)
    {
        game.StartInTown();
        for (const std::string& view : Share()) {
            const WayOff* way = WayOf(view);
            if (way && !way->notHereBecause.empty())
                continue;
            SCOPED_TRACE(view);
            // Opened without what its screen hands it, a view may log what it misses: its every-view case sees to
            // that, and here only the ways off count.
            const auto missing = ExpectedErrors::Perhaps("");
            try {
                check(view, way);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
                game.Launch();
                game.StartInTown();
            }
        }
    }
};

TEST_P(ViewsLeave, TheBackKeyTakesItOff)
{
    ForEachView([&](const std::string& view, const WayOff* way) {
        if (!OpenOverTheHome(view))
            return;
        if (!way || way->backLeadsTo.empty())
            return Leave();
        game.Back();
        EXPECT_EQ(game.TopView(), way->backLeadsTo) << way->backBecause;
    });
}

TEST_P(ViewsLeave, ItsCloseControlClosesIt)
{
    ForEachView([&](const std::string& view, const WayOff* way) {
        if (way && !way->noCloseBecause.empty())
            return;
        if (!OpenOverTheHome(view))
            return;
        if (way && !way->revealedBy.empty())
            game.Tap(way->revealedBy);
        const std::string control = way && !way->close.empty() ? std::string(way->close) : CloseControlOfTop(game);
        if (control.empty())
            return ADD_FAILURE() << "it has no close control";
        TapToClose(control);
        if (way && !way->closeLeadsTo.empty())
            EXPECT_EQ(game.TopView(), way->closeLeadsTo) << way->closeBecause;
        else
            EXPECT_EQ(game.Stack(), Home()) << control << " does not close it";
    });
}

/// The views that the title's menu opens. The every-view list opens them over the home, where the ways off above see to
/// them; a player meets them over the title, with its menu open behind them, and each way off leaves her there.
constexpr std::pair<std::string_view, std::string_view> TitleMenu[] = {
    {"inquiryButton", "CommonContactDialog"},
    {"addDeviceButton", "TitleAddDevice"},
    {"downloadButton", "CommonDialog"},
    {"serverChangeButton", "TitleServerChangeDialog"},
};

class ViewsLeaveTheTitle : public EveryView {};

TEST_F(ViewsLeaveTheTitle, EachViewOfItsMenuGoesByTheBackKeyAndByItsCloseControl)
{
    const std::vector<std::string> title = {std::string(ViewNames::TitleTop)};
    game.StartAtTitle().Tap("skipButton").Tap("menuButton");
    for (const auto& [button, view] : TitleMenu) {
        SCOPED_TRACE(view);
        // On the menu as each way off left it.
        game.Tap(button).Advance(EntranceSeconds);
        ASSERT_EQ(game.TopView(), view);
        game.Back();
        EXPECT_EQ(game.Stack(), title) << "the back key";

        game.Tap(button).Advance(EntranceSeconds);
        const std::string control = CloseControlOfTop(game);
        ASSERT_FALSE(control.empty()) << "it has no close control";
        game.Tap(control);
        EXPECT_EQ(game.Stack(), title) << control;
    }
}

INSTANTIATE_TEST_SUITE_P(, ViewsLeave, testing::Range(0, Shares), [](const testing::TestParamInfo<int>& share) {
    return fmt::format("Share{:02}", share.param);
});

} // namespace
} // namespace Orvel
