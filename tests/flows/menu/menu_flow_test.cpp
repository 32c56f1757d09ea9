#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/lists/carousel.h"
#include "common/widgets/notices/mission_guide.h"
#include "core/system/server_date_time.h"
#include "core/tasks/task_queue.h"
#include "engine/input/screen.h"
#include "engine/layout/layouts.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/home_event.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/home_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/player/home.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/home_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/every_view.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "town/menu/battle_list.h"
#include "town/menu/event_news.h"
#include "town/menu/footer.h"
#include "town/menu/preparation_list.h"
#include "town/menu/side_buttons.h"
#include "town/menu/switch_menu_buttons.h"
#include "ui/loaders/ui_texture_loader.h"
#include "view/view_names.h"

#include <set>
#include <tuple>

namespace Orvel {
namespace {

class MenuFlow : protected FixedTime, public GameFlow {
public:
    // The sample day at noon, as the stand-in's clock: the arena's term runs then, whatever the hour of the run (from
    // three to five in the morning of the server's zone it is closed, and its lists say so).
    MenuFlow() : FixedTime(DateTimeUtils::ToISOString(StandIn::ApiServer::SampleGameTime())) {}

    /// On the server's clock as well as the engine's.
    void Pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            FixedTime::Advance(TimeSpan::FromSeconds(1));
            game.Advance(1);
        }
    }

    void Start()
    {
        game.StartInTown();
        Broker::Publish(RootCanvasGroupFade{.IsActive = true});
        RequestHome();
    }

    /// Over the home, the error dialog of a refused request, which waits for its answer.
    void RaiseAnErrorDialog()
    {
        Start();
        server.FailNext("/api/guild/detail", 400, "Orvel.Guild.GuildNotFoundError");
        GuildDetailRequest request;
        request.guild_id = 404;
        QueueRequest(request);
        game.Settle();
        ASSERT_TRUE(game.Shows("That guild could not be found."));
    }

    void PressUnderTheDialog(const Handle<CommonPushButton>& button)
    {
        button->OnClickDown().Invoke();
        button->OnClickUp().Invoke();
        game.Settle();
    }

    void RequestHome()
    {
        QueueRequest(HomeRequest());
        game.Settle();
    }

    void Tap(std::string_view target) { game.Tap(target); }
    void Back() { game.Back(); }

    /// Turns the home's banners on until that one is shown. The carousel turns by itself too, three seconds after each
    /// turn, which a settle may outlast: what counts is the banner that is shown, not the number of taps.
    void TurnBannersTo(int index)
    {
        const int banners = Count(EntityRepository::Get<EventNewsEntity>()->GetBanners());
        for (int taps = 0; game.Find<Carousel>("bannerCarousel")->CurrentIndex() != index; ++taps) {
            ASSERT_LT(taps, 2 * banners) << "the banner " << index << " never came round";
            Tap("bannerCarousel.rightButton");
        }
    }

    template <class T>
    static Handle<T> The()
    {
        return FindComponent<T>(Inactive::Include);
    }

    static std::string SelectedTab()
    {
        std::string names;
        for (const Handle<FooterButton>& tab : FindComponents<FooterButton>())
            names += tab->IsSelected() ? tab->ObjectName() : "";
        return names;
    }
};

TEST_F(MenuFlow, TheFooterFollowsTheStack)
{
    Start();
    EXPECT_EQ(SelectedTab(), "home");

    Tap("gacha");
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownGachaTop"});
    EXPECT_EQ(SelectedTab(), "gacha");
    EXPECT_FALSE(The<SwitchMenuButtons>()->IsCurrentOn());

    Tap("menu");
    EXPECT_TRUE(The<SwitchMenuButtons>()->IsCurrentOn());
    Back();
    EXPECT_FALSE(The<SwitchMenuButtons>()->IsCurrentOn());
    EXPECT_EQ(game.TopView(), "TownGachaTop");

    Tap("menu");
    Tap("home");
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownHome"});
    EXPECT_EQ(SelectedTab(), "home");
    EXPECT_TRUE(The<SwitchMenuButtons>()->IsCurrentOn());
}

/// The wallets in the headers of the home, the shop and the lottery lead with the coins held, and each shows them with
/// the coins' own icon, the one that their prices wear, whether it tells the paid ones beside them or not.
TEST_F(MenuFlow, EveryWalletShowsTheCoinsWithTheCoinsIcon)
{
    const auto iconOf = [](ItemType type) {
        return ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(type, 0));
    };
    const auto icons = [&] {
        std::set<std::string> paths;
        for (const auto& loader : game.Find("walletContents")->GetComponentsInChildren<UITextureLoader>())
            paths.insert(loader->CurrentCallPath());
        return paths;
    };
    Start();
    for (const char* where : {"shop", "gacha"}) {
        Tap(where);
        game.Settle();
        SCOPED_TRACE(game.TopView());
        EXPECT_TRUE(icons().contains(iconOf(ItemType::coin)));
        EXPECT_FALSE(icons().contains(iconOf(ItemType::paid_coin)));
        EXPECT_TRUE(game.Shows("paid")) << "the paid coins are told apart by their words";
        Back();
        game.Settle();
        ASSERT_EQ(game.TopView(), "TownHome");
        EXPECT_TRUE(icons().contains(iconOf(ItemType::coin)));
    }
}

/// At home the menu stands open and its button has nothing to do: it reads as out of use there, as the help and chat
/// buttons do when they are, and comes back in full over any other screen.
TEST_F(MenuFlow, TheMenuButtonReadsAsOutOfUseAtHomeOnly)
{
    Start();
    const auto menu = game.Find<CommonPushButton>("menu");
    const auto tint = [&] { return game.Find<Graphic>("menu.offObject")->Tint().a; };
    EXPECT_FALSE(menu->IsInteractable());
    EXPECT_LE(tint(), 0.5f) << "at home";
    Tap("gacha");
    EXPECT_TRUE(menu->IsInteractable());
    EXPECT_EQ(tint(), 1.0f) << "over the lottery";
}

/// The menu's layout is expanded once for the process, and each launch makes and binds objects of its own from that.
TEST_F(MenuFlow, WhatOneLaunchDidToTheMenuIsGoneInTheNext)
{
    Start();
    const std::string missions = game.TextOf("mission");
    // What a case could do to the menu: to what is on the screen, and to the template that it was made from.
    const auto change = [](const Handle<EngineObject>& root) {
        for (const Handle<Text>& text : root->GetComponentsInChildren<Text>(Inactive::Include))
            text->SetText("Changed");
        for (const Handle<Transform>& node : root->GetComponentsInChildren<Transform>(Inactive::Include)) {
            if (node->ObjectName() == "shop")
                node->GetObject()->SetActive(false);
        }
    };
    change(Layouts::Template("CommonGlobalMenuLayer"));
    change(The<SwitchMenuButtons>()->GetObject());
    game.Settle();
    ASSERT_TRUE(game.Shows("Changed"));
    ASSERT_FALSE(game.FindOrNull("shop"));

    game.Launch();
    Start();
    EXPECT_EQ(game.TextOf("mission"), missions);
    EXPECT_FALSE(game.Shows("Changed"));
    EXPECT_TRUE(game.FindOrNull("shop"));
    EXPECT_FALSE(Any(Layouts::Template("CommonGlobalMenuLayer")->GetComponentsInChildren<Text>(Inactive::Include),
                     [](const Handle<Text>& text) { return text->GetText() == "Changed"; }));
}

// The two arenas' cards tell the player's place under one caption, in one form.
TEST_F(MenuFlow, TheBattleListTellsBothArenasPlacesAlike)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
    Start();
    Tap("live");
    EXPECT_EQ(game.TextOf("pvp.pvpRankingText"), "No. 128");
    EXPECT_EQ(game.TextOf("pvpEx.pvpRankingText"), "No. 24");
}

// The arena's challenges bought from the battle list over the home: a refusal is the list's to tell, and the home under
// the dialog reads nothing again; a dialog closed as it stands has the home read itself, as any return does.
TEST_F(MenuFlow, AChallengeRefusedFromTheBattleListLeavesTheHomeAsItIs)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 20; });
    Start();
    const auto homes = [this] { return server.Requests(HomeRequest::Path).size(); };
    const size_t before = homes();
    Tap("live");
    Tap("pvpEx.countPlusButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonAddCountUsingCoinDialog);
    Back();
    game.UntilView(ViewNames::TownHome).Settle();
    EXPECT_EQ(homes(), before + 1);

    // The list stays open over the home.
    Tap("pvpEx.countPlusButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonAddCountUsingCoinDialog);
    const size_t lists = server.Requests(BattleListPath).size();
    ServerDateTime::SetResponseDateTime(ServerDateTime::Now().AddDays(1));
    game.Tap("Buy");
    game.UntilView(ViewNames::TownHome).Settle();
    EXPECT_EQ(homes(), before + 1);
    EXPECT_GT(server.Requests(BattleListPath).size(), lists) << "the list reads the arena again";
}

// A player of no guild: the raid's panel says only that it is for guild members, and the war's card leads to its
// classes, not to a battle group's map.
TEST_F(MenuFlow, ThePlayerOfNoGuildMeetsTheGuildsLivesClosedToHer)
{
    server.EditDocument("shared/guild/role", [](JsonValue& role) {
        role["guild_id"] = 0;
        role["name"] = "";
        role["role"] = 0;
    });
    Start();
    Tap("live");
    game.Advance(0.5);
    EXPECT_EQ(game.TextOf("guildRaidParts.lock.unlockTargetText"), "Guild members only");
    SavePicture("BattleListWithoutAGuild");
    Tap("gvg.gvgButton");
    game.UntilView(ViewNames::TownGvgClassInformationDialog);
}

// A player who has just left her guild finds it named as hers nowhere: the war's classes, where the card now leads her,
// tell her of no guild.
TEST_F(MenuFlow, TheWarsClassesNameNoGuildOfHersOnceSheHasLeftIt)
{
    Start();
    QueueRequest(GuildLeaveRequest());
    game.Settle();
    Tap("live");
    game.Advance(0.5);
    Tap("gvg.gvgButton");
    game.UntilView(ViewNames::TownGvgClassInformationDialog);
    EXPECT_NE(game.TextOf("groupInformation.groupNameText"), "Starlight Circle");
    EXPECT_EQ(game.TextOf("groupInformation.groupNameText"), game.TextOf("groupInformation.tourPointText"))
        << "both tell that there is nothing to tell";
}

// The raid's panel follows her guild as the battle list's answer tells it, each time the list opens: let in by the
// leaders of a guild that she asked while she was elsewhere, she may go to the raid; sent away, she may not.
TEST_F(MenuFlow, TheGuildRaidPanelFollowsTheGuildThatTheBattleListTells)
{
    const auto setGuild = [this](int guildId) {
        server.EditDocument("shared/guild/role", [guildId](JsonValue& role) {
            role["guild_id"] = guildId;
            role["role"] = guildId == 0 ? 0 : 3;
        });
    };
    const auto raidPanelIsOpen = [this] {
        Tap("live");
        game.Advance(0.5);
        const bool open = game.FindOrNull("guildRaidParts.information") && !game.FindOrNull("guildRaidParts.lock");
        EXPECT_NE(open, game.Shows("Join a guild to take part"));
        return open;
    };
    setGuild(0);
    Start();
    EXPECT_FALSE(raidPanelIsOpen());
    Back();

    setGuild(2);
    EXPECT_TRUE(raidPanelIsOpen()) << "a member of Moonlit Parade";
    EXPECT_EQ(EntityRepository::Get<GuildEntity>()->Guild->guild_id, 2);
    Tap("Guild Raid");
    EXPECT_EQ(game.TopView(), "TownGuildRaid");

    setGuild(0);
    Tap("menu");
    EXPECT_FALSE(raidPanelIsOpen()) << "in no guild";
}

// The mission guide belongs to the menu: at home it stands, while over another screen the opening menu shows it only a
// moment, so that it does not stay over the screen's own buttons.
TEST_F(MenuFlow, TheMissionGuideStandsAtHomeAndOverAScreenOnlyAMomentAfterTheMenuOpens)
{
    Start();
    const auto guideAlpha = [] { return The<MissionGuide>()->GetComponent<CanvasGroup>()->Alpha(); };
    game.Advance(1);
    EXPECT_EQ(guideAlpha(), 1) << "at home";
    Tap("gacha");
    game.Settle();
    EXPECT_EQ(guideAlpha(), 0) << "over a screen with the menu closed";
    // It stands for two seconds from the opening, which the settle after a whole tap may outlast.
    game.Press(game.PointOn("menu")).Release();
    game.Advance(0.5);
    EXPECT_EQ(guideAlpha(), 1) << "as the menu opens";
    game.Advance(3);
    EXPECT_EQ(guideAlpha(), 0) << "a moment later, with the menu still open";
    Tap("menu");
    game.Advance(0.5);
    EXPECT_EQ(guideAlpha(), 0) << "as the menu closes";
}

// Below the guild's rank, the tab's lock stands in its icon's place and hides all of it, and its name reads below.
TEST_F(MenuFlow, ALockedGuildTabShowsItsLockInPlaceOfItsIconAndKeepsItsName)
{
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 8;
        player["exp"] = 4000;
    });
    // A unit of that rank has a place fewer.
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items())
            deck["player_deck_units"].Items().resize(4);
    });
    Start();
    EXPECT_EQ(game.TextOf("guildLock.unlockTargetText"), "Rank 10");
    const Rect lock = ScreenRect(*game.Find("guildLock")->GetRectTransform());
    const auto shown = game.Find("guild.offObj");
    const Rect icon = ScreenRect(*shown->GetComponentInChildren<Icon>()->GetRectTransform());
    const Rect name = ScreenRect(*shown->GetComponentInChildren<Text>()->GetRectTransform());
    EXPECT_TRUE(lock.Contains(icon.Min() + Vector2(1)) && lock.Contains(icon.Max() - Vector2(1)))
        << "the icon shows round the lock";
    EXPECT_FALSE(lock.Overlaps(name)) << "the lock covers the tab's name";
    EXPECT_TRUE(game.Shows("Guild"));
}

TEST_F(MenuFlow, TheEventsCardOfARankBelowItsUnlockTellsTheRankToReachAsTheArenasDo)
{
    // Rank 10, one below the events, where her five-member decks fit: her rank follows her experience.
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 10;
        player["exp"] = 5700;
    });
    Start();
    Tap("live");
    game.Advance(0.5);
    EXPECT_TRUE(game.Shows("Raise your rank to take part."));
    EXPECT_FALSE(game.Shows("See what's on today!"));
    EXPECT_TRUE(The<BattleList>()->IsActiveInHierarchy());
    Tap("raid.button");
    game.Advance(0.5);
    EXPECT_TRUE(The<BattleList>()->IsActiveInHierarchy());
}

TEST_F(MenuFlow, OneListIsOpenAtATimeAndTheBackKeyClosesIt)
{
    Start();
    Tap("live");
    Broker::Publish(OpenBattleListMessage{true});
    game.Settle();
    EXPECT_EQ(server.Requests(BattleListPath).size(), 1u);
    EXPECT_EQ(SelectedTab(), "live");

    Tap("menu");
    Tap("footerButtons.member");
    EXPECT_FALSE(The<BattleList>()->IsCurrentOpen());
    EXPECT_TRUE(The<PreparationList>()->IsCurrentOpen());

    Back();
    EXPECT_FALSE(The<PreparationList>()->IsCurrentOpen());
    EXPECT_EQ(SelectedTab(), "home");

    Tap("other");
    EXPECT_TRUE(game.Shows("Data Transfer"));
    Back();
    EXPECT_FALSE(game.Shows("Data Transfer"));
    EXPECT_EQ(game.TopView(), "TownHome");

    // A dialog that one of its entries opens comes over it and goes first; the list stays until it is closed itself.
    Tap("other");
    Tap("friendButton");
    EXPECT_EQ(game.TopView(), "TownFriendDialog");
    Back();
    EXPECT_EQ(game.TopView(), "TownHome");
    EXPECT_TRUE(game.Shows("Data Transfer"));
    Back();
    EXPECT_FALSE(game.Shows("Data Transfer"));
}

/// What slides in over the home with no view of its own takes a tap beside it for a close only once it has come in: the
/// second tap of a double tap on its button, 50 ms on, lands beside it and would take it off unseen.
TEST_F(MenuFlow, ADoubleTapOnWhatOpensAListOrTheChatLeavesItOpen)
{
    Start();
    const std::pair<std::string_view, std::function<bool()>> buttons[] = {
        {"footerButtons.member", [] { return The<PreparationList>()->IsCurrentOpen(); }},
        {"other", [this] { return game.Shows("Data Transfer"); }},
        {"chat", [this] { return static_cast<bool>(game.FindOrNull("inputMessage")); }},
    };
    for (const auto& [button, isOpen] : buttons) {
        SCOPED_TRACE(button);
        const Vector2 point = game.PointOn(button);
        game.Press(point).Release().Advance(0.05).Press(point).Release();
        game.Settle();
        EXPECT_TRUE(isOpen()) << "the second tap took it off";

        game.TapEmptySpace();
        EXPECT_FALSE(isOpen()) << "a tap beside it no longer takes it off";
        EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownHome"});
    }
}

/// Over a screen away from home the menu brings in the side columns, the switch menu and the footer, and its button and
/// the back key take them all off again, leaving the screen as it was.
TEST_F(MenuFlow, TheMenuOverAScreenComesOffWhollyByItsButtonAndByTheBackKey)
{
    Start();
    Tap("gacha");
    for (const bool byTheBackKey : {false, true}) {
        SCOPED_TRACE(byTheBackKey ? "the back key" : "the menu button");
        Tap("menu");
        for (const std::string_view part : {"other", "ranking", "footerButtons.home"})
            EXPECT_TRUE(game.FindOrNull(part)) << part << " does not come with the menu";
        if (byTheBackKey)
            Back();
        else
            Tap("menu");
        for (const std::string_view part : {"other", "ranking", "footerButtons.home"})
            EXPECT_FALSE(game.FindOrNull(part)) << part << " is left over the screen";
        EXPECT_FALSE(The<SwitchMenuButtons>()->IsCurrentOn());
        EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownGachaTop"});
    }
}

/// Away from home the menu brings the home's parts back over the screen, on a background that the screen recedes
/// behind, so that they read as the menu and not as laid on the screen's own panels.
TEST_F(MenuFlow, OverAScreenTheMenuStandsOnABackgroundThatTheScreenRecedesBehind)
{
    Start();
    Tap("footerButtons.member");
    Tap("Train and dress your idols");
    game.Settle().UntilStill();
    // A blank place of the member list's panel, right of the news banner and below the members' grid.
    const Rect panel = ScreenRect(*game.Find("teamTypeText")->GetTransform()->Parent()->GetRectTransform());
    const Vector2 place(panel.x + panel.width * 0.93f, panel.y + panel.height * 0.2f);
    const auto colourThere = [&] {
        const Picture picture = Renderer::CaptureScreen();
        const Vector2 screen = Screen::Size();
        const Pixel pixel =
            picture.At(static_cast<int>(place.x / screen.x * static_cast<float>(picture.Width())),
                       static_cast<int>((1 - place.y / screen.y) * static_cast<float>(picture.Height())));
        return Color(pixel.r / 255.f, pixel.g / 255.f, pixel.b / 255.f);
    };
    const Color page = colourThere();
    ASSERT_GT(page.r + page.g + page.b, 2.7f) << "the place is not on the panel's white";
    Tap("menu");
    game.UntilStill();
    EXPECT_GE(ContrastRatio(page, colourThere()), 7.0) << "the screen's white reads through beside the home's";
}

/// A member screen's back key opens the preparation list over it, as its close control does, and the list's back key
/// closes it again; the way out is the footer, which the menu button brings in.
TEST_F(MenuFlow, FromAMemberScreenTheBackKeyOpensItsListAndTheMenuLeadsHome)
{
    Start();
    const std::pair<std::string_view, std::string_view> screens[] = {
        {"Train and dress your idols", ViewNames::TownMember},
        {"Strengthen your cards", ViewNames::TownMemoriaList},
        {"Equipment and items", ViewNames::TownInventory}};
    for (const auto& [entry, view] : screens) {
        SCOPED_TRACE(view);
        Tap("footerButtons.member");
        Tap(entry);
        game.Settle();
        ASSERT_EQ(game.Stack(), std::vector<std::string>{std::string(view)});

        Back();
        EXPECT_TRUE(The<PreparationList>()->IsCurrentOpen());
        Back();
        EXPECT_FALSE(The<PreparationList>()->IsCurrentOpen());
        EXPECT_EQ(game.TopView(), view);

        Tap("menu");
        Tap("footerButtons.home");
        game.Settle();
        EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownHome"});
    }
}

TEST_F(MenuFlow, TheArenaOpensUnlessItIsUnderMaintenance)
{
    Start();
    server.EditDocument("shared/pvp/info", [](JsonValue& info) { info["is_maintenance"] = true; });
    Tap("live");
    Tap("Versus Live");
    EXPECT_TRUE(game.Toasted("under maintenance"));
    Back();

    server.EditDocument("shared/pvp/info", [](JsonValue& info) { info["is_maintenance"] = false; });
    Tap("live");
    Tap("Versus Live");
    EXPECT_EQ(game.TopView(), "TownPvpTop");
    EXPECT_FALSE(The<BattleList>()->IsCurrentOpen());
}

TEST_F(MenuFlow, TheGuildRaidPanelTellsTheRoundAndLeadsToTheRaid)
{
    FixedTime::Set("2030-05-01 12:00:00");
    Start();
    Tap("live");
    EXPECT_TRUE(game.Shows("First round"));
    EXPECT_EQ(game.TextOf("remainingCountText"), "2");
    Tap("Guild Raid");
    EXPECT_EQ(game.TopView(), "TownGuildRaid");
    EXPECT_FALSE(The<BattleList>()->IsCurrentOpen());
}

TEST_F(MenuFlow, TheGuildWarOpensByItselfWhenTheStandbyEnds)
{
    Start();
    server.EditDocument("shared/guild/gvg_schedule", [](JsonValue& schedule) {
        schedule["standby_conquer_start"] = "$now-1m";
        schedule["standby_conquer_end"] = "$now+6s";
    });
    Tap("live");
    Tap("gvgButton");
    EXPECT_TRUE(game.Toasted("about to begin"));

    Pass(7);
    Tap("gvgButton");
    EXPECT_THAT(game.Stack(), testing::Contains("TownGvgMap")) << "under its first looks";
    EXPECT_EQ(server.Requests(BattleListPath).size(), 1u);
}

TEST_F(MenuFlow, BadgesFollowTheirMessages)
{
    Start();
    for (const bool isOn : {true, false}) {
        Broker::Publish(ShowBadgeForGuild{isOn});
        EXPECT_EQ(static_cast<bool>(game.FindOrNull("guild.badge")), isOn);
    }
}

TEST_F(MenuFlow, AnErrorDialogThatAMenuTabBehindItTookAwayComesBackOverTheNewScreen)
{
    RaiseAnErrorDialog();

    // Random play presses the buttons of every view, those under a dialog too, as a tap in the dialog's opening
    // frames could. The tab replaces the whole stack, the dialog with it.
    PressUnderTheDialog(game.Find<FooterButton>("gacha")->Button());
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"TownGachaTop", "CommonDialog"}));
    EXPECT_TRUE(game.Shows("That guild could not be found."));

    Tap("primaryButton");
    EXPECT_FALSE(TaskQueue::Instance()->HasFailureTask());
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownGachaTop"});
}

// The menu's own buttons reach under a dialog too: a screen that one opens over the error dialog is closed again, and
// the dialog still waits for its answer.
TEST_F(MenuFlow, AScreenThatTheMenuOpensOverAnErrorDialogIsClosedAgain)
{
    RaiseAnErrorDialog();

    PressUnderTheDialog(game.Find<CommonPushButton>("mission"));
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"TownHome", "CommonDialog"}));

    Tap("primaryButton");
    EXPECT_FALSE(TaskQueue::Instance()->HasFailureTask());
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"TownHome"});
}

// A dialog that opens over the error dialog is closed again by one pop, the moment it stands: what the dialog was
// raised over stays under it, and so does the dialog itself, until the player answers it.
TEST_F(MenuFlow, ADialogThatTheMenuOpensOverAnErrorDialogTakesNothingElseWithIt)
{
    Start();
    for (int i = 0; i < 2; ++i)
        ViewDirector::Current().Push(ViewNames::TemplateView);
    game.Settle();
    server.FailNext("/api/guild/detail", 400, "Orvel.Guild.GuildNotFoundError");
    GuildDetailRequest request;
    request.guild_id = 404;
    QueueRequest(request);
    game.Settle();
    const Ref<View> box = ViewDirector::Current().TopView();
    ASSERT_EQ(box->Name(), ViewNames::CommonDialog);

    PressUnderTheDialog(game.Find<CommonPushButton>("help"));
    game.Advance(3);
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"TownHome", "TemplateView", "TemplateView", "CommonDialog"}));
    EXPECT_EQ(ViewDirector::Current().TopView(), box) << "the dialog was never taken away";

    Tap("primaryButton");
    EXPECT_FALSE(TaskQueue::Instance()->HasFailureTask());
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"TownHome", "TemplateView", "TemplateView"}));
}

TEST_F(MenuFlow, ABannerEndsAndAnotherStartsByThemselves)
{
    Start();
    server.EditDocument("/api/global_menu/list", [](JsonValue& answer) {
        JsonValue::Array& banners = answer["event_news"].Items();
        banners[0]["end_at"] = "$now+4s";
        banners[1]["start_at"] = "$now+8s";
        banners[1]["banner_tag_type"] = 9;
    });
    QueueRequest(GlobalMenuListRequest());
    game.Settle();
    Tap("openButton");
    EXPECT_TRUE(game.Shows("Now on"));

    Pass(5);
    EXPECT_FALSE(game.Shows("Now on"));
    EXPECT_FALSE(game.FindOrNull("campaignBadge"));
    Pass(5);
    EXPECT_TRUE(game.FindOrNull("campaignBadge"));
}

// The banner that the player taps leads where it says, from the carousel and from the expanded panel's lists.
TEST_F(MenuFlow, ANewsBannerLeadsToItsScreen)
{
    Start();
    const auto banners = EntityRepository::Get<EventNewsEntity>()->GetBanners();
    const int gacha = FindIndex(banners, [](const auto& banner) { return banner->BannerType() == BannerType::gacha; });
    ASSERT_GE(gacha, 0);
    TurnBannersTo(gacha);
    Tap(fmt::format("bannerCarousel[{}]", gacha));
    game.UntilView(ViewNames::TownGachaTop);

    game.Back().UntilView(ViewNames::TownHome);
    Tap("openButton");
    Tap("Campaigns");
    const auto campaigns = EntityRepository::Get<EventNewsEntity>()->GetBanners(ToInt(EventNewsTabType::Campaign));
    const int announcement =
        FindIndex(campaigns, [](const auto& banner) { return banner->BannerType() == BannerType::announcement; });
    ASSERT_GE(announcement, 0);
    Tap(fmt::format("gridScroll[{}]", announcement));
    EXPECT_EQ(game.TopView(), ViewNames::CommonInformationComponent);
}

// The carousel turns by itself every few seconds. A finger that came down on one banner opens that banner, even when
// the turn came round while it was down.
TEST_F(MenuFlow, AHeldBannerIsTheOneThatOpensWhenTheCarouselTurnsUnderIt)
{
    Start();
    const auto banners = EntityRepository::Get<EventNewsEntity>()->GetBanners();
    const int gacha = FindIndex(banners, [](const auto& banner) { return banner->BannerType() == BannerType::gacha; });
    ASSERT_GE(gacha, 0);
    ASSERT_GE(Count(banners), 2);
    TurnBannersTo(gacha);
    const auto carousel = game.Find<Carousel>("bannerCarousel");
    ASSERT_EQ(carousel->CurrentIndex(), gacha);

    // Held for longer than a turn takes to come round.
    game.Press(game.PointOn(fmt::format("bannerCarousel[{}]", gacha))).Advance(8);
    EXPECT_EQ(carousel->CurrentIndex(), gacha);
    game.Release().UntilView(ViewNames::TownGachaTop);

    // Without a finger on it, it goes round again.
    game.Back().UntilView(ViewNames::TownHome);
    const int shown = game.Find<Carousel>("bannerCarousel")->CurrentIndex();
    game.Until([&] { return game.Find<Carousel>("bannerCarousel")->CurrentIndex() != shown; }, "the next banner", 8);
}

TEST_F(MenuFlow, ASideButtonHidesItselfWhenItsTimeIsUp)
{
    // The home tells the end that the challenge does.
    server.EditDocument("/api/mission/campaign/list", [](JsonValue& list) { list["campaign"]["end_at"] = "$now+50s"; });
    Start();
    EXPECT_TRUE(game.Shows("1 min"));
    // The button looks at the clock once a minute.
    FixedTime::Advance(TimeSpan::FromMinutes(1));
    game.Advance(61);
    EXPECT_FALSE(FindComponent<SevenDaysChallengeButton>());
}

TEST_F(MenuFlow, TheLeftColumnKeepsBonusShopsThenCampaignsByTheirEndThenMembersShops)
{
    Start();
    const auto column = [] {
        // The kind's place in the column, its end and its place among its siblings.
        std::vector<std::tuple<int, int, DateTimeOffset>> buttons;
        const auto add = [&]<class Button>(int kind) {
            for (const Handle<Button>& button : FindComponents<Button>())
                buttons.emplace_back(button->GetTransform()->SiblingIndex(), kind, button->EndAt());
        };
        add.operator()<BonusShopButton>(0);
        add.operator()<MissionPassButton>(1);
        add.operator()<DailyChargeBonusButton>(1);
        add.operator()<DailyChargeBonusExButton>(1);
        add.operator()<SpecialMemberShopButton>(2);
        std::ranges::sort(buttons);
        return buttons;
    };
    const auto isInOrder = [](const auto& buttons) {
        return std::ranges::is_sorted(buttons, [](const auto& a, const auto& b) {
            return std::get<1>(a) != std::get<1>(b) ? std::get<1>(a) < std::get<1>(b)
                                                    : std::get<1>(a) == 1 && std::get<2>(a) < std::get<2>(b);
        });
    };
    const auto kinds = [](const auto& buttons) {
        std::set<int> seen;
        for (const auto& button : buttons)
            seen.insert(std::get<1>(button));
        return seen.size();
    };

    ASSERT_EQ(kinds(column()), 3u);
    EXPECT_TRUE(isInOrder(column()));

    // A new bonus shop is dealt again on its own and still goes first.
    Broker::Publish(UpdateBonusShopEntityMessage{});
    game.Settle();
    EXPECT_TRUE(isInOrder(column()));
    Broker::Publish(UpdateOpenedCampaignMissionMessage{});
    game.Settle();
    EXPECT_TRUE(isInOrder(column()));
}

TEST_F(MenuFlow, AReplacedMissionDoesNotKeepItsButton)
{
    Start();
    ASSERT_TRUE(FindComponent<MissionPickupButton>());

    // A schedule that the master data lacks has no button, though it ends when the old one did.
    EntityRepository::Get<HomeEntity>()->MissionListPickups[0]->schedule_id = 99;
    Broker::Publish(UpdateHomeEntity{});
    EXPECT_FALSE(FindComponent<MissionPickupButton>());
}

} // namespace
} // namespace Orvel
