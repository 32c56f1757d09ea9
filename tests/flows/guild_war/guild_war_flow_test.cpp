#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/table.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "network/models/gvg/gvg_units.h"
#include "sound/sound_manager.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_announcement.h"
#include "town/gvg/map/gvg_map_widgets.h"
#include "town/menu/battle_button_gvg.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include "tools/standin/gvg/wire.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using StandIn::WarServer;

/// The guild war's map, reached from the live tab's guild-war button against the stand-in's war server.
class GuildWarFlow : public GameFlow {
protected:
    GuildWarFlow()
    {
        Broker::Receive<CurtainMessage>().Subscribe(&lifetime, [this](const CurtainMessage& curtain) {
            curtains.push_back(curtain.IsFadeIn);
            const auto war = EntityRepository::GetOrNull<GvgEntity>();
            isLiftedUndescribed |= !curtain.IsFadeIn && !(war && war->IsInitializedZem);
        });
    }

    void Start()
    {
        StartInTownWithTheWar(*this);
        TownBroker::CurrentOrGlobal().Receive<UpdateAnnouncementMessage>().Subscribe(
            &lifetime, [this](const auto&) { ++updates; });
    }

    void OpenMap()
    {
        Tap("live");
        Tap("gvgButton");
        game.Until([] { return War()->IsInitializedZem; }, "the war to be described");
        game.Settle();
    }

    void Tap(std::string_view target) { game.Tap(target); }

    /// Until the client has what the server sent, and has done with it.
    void Deliver()
    {
        game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the notices to arrive");
        game.Settle();
    }

    bool IsShown(std::string_view target) const
    {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    }

    /// The name of the picture that an image shows, without its folder.
    static std::string PictureOf(const Handle<Image>& image)
    {
        const auto sprite = image ? image->GetSprite() : nullptr;
        return sprite ? sprite->name.substr(sprite->name.rfind('/') + 1) : "";
    }

    /// The part of that name in the banner, shown or not; none when there is not exactly one.
    template <typename T>
    static Handle<T> PartOf(const GvgAnnouncementArea& area, std::string_view name)
    {
        const auto found = Where(area.GetComponentsInChildren<T>(Inactive::Include),
                                 [name](const Handle<T>& each) { return each->GetObject()->Name() == name; });
        return found.size() == 1 ? found[0] : Handle<T>();
    }

    /// Opens the venue's panel with a tap on its marker.
    void Pick(int siteId) { Tap(fmt::format("LandmarkInformation_{}.button", siteId)); }

    /// The map in the conquest, a rival's team attacking the venue.
    void OpenTheMapOnAnAttack(int siteId)
    {
        Start();
        SeeTheFirstLooks();
        OpenMap();
        war.RivalDeclares(siteId);
        war.RivalStacks(siteId, true);
        war.SetPhase(WarServer::Conquer);
        Deliver();
    }

    /// The member selection's cells that show their unit standing by, or on its way there.
    int StandingCells() const
    {
        int count = 0;
        for (size_t i = 0; i < War()->Player->UnitInfos.size(); ++i)
            count += IsShown(fmt::format("scroll[{}].standbyObject", i)) ? 1 : 0;
        return count;
    }

    /// The rival beats our holder of the venue in the conquest, however many rounds it takes.
    void RivalTakes(int siteId)
    {
        for (int round = 0; round < 6 && war.Holder(siteId) == WarServer::OurGuild; ++round) {
            war.Fight(siteId, true);
            game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the fight to arrive");
        }
        ASSERT_NE(war.Holder(siteId), WarServer::OurGuild);
    }

    /// Notes the view on top whenever the venue's marker shows it going to a rival, in `changes`, and whether the
    /// member selection was open then.
    void WatchChangesOf(int siteId)
    {
        Handle<Transform> root = game.Find("chatArea")->GetTransform();
        while (root->Parent())
            root = root->Parent();
        for (const auto& effect : root->GetComponentsInChildren<TimelineDirector>(Inactive::Include))
            if (effect->GetObject()->Name() == "changeToOtherGuildEffect" &&
                effect->GetComponentInParent<MapLandmarkInformation>()->SiteId() == siteId)
                effect->OnPlayed().Subscribe(&lifetime, [this] {
                    changes.push_back(game.TopView());
                    isChangedUnderTheSelection |= IsShown("standbyButton");
                });
    }

    /// Whether the map stands under the whole of its view, so that nothing beyond its edge shows.
    bool MapCoversTheScreen() const
    {
        const Rect view = ScreenRect(*game.Find("mapScrollRect")->GetRectTransform());
        const Rect map = ScreenRect(*game.Find("mapScrollRect.content")->GetRectTransform());
        return map.Contains(view.Min()) && map.Contains(view.Max() - Vector2(0.5f));
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
    static bool TapsBlocked() { return ComponentLocator::Get<TapBlocker>()->IsBlocking(); }

    WarServer& war = servers.war;
    GuildWarLink link{*this};
    Lifetime lifetime;
    std::vector<bool> curtains;
    std::vector<std::string> changes;
    bool isChangedUnderTheSelection = false;
    bool isLiftedUndescribed = false;
    int updates = 0;
};

TEST_F(GuildWarFlow, TheMapIsCoveredUntilDescribedThenShowsTheFirstLooksInTurnOnce)
{
    Start();
    OpenMap();
    EXPECT_EQ(server.LastBody("/api/gvg/get_server")["battle_group_id"].Int(), WarServer::OwnGroup);
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 1);
    const auto& controller = ComponentLocator::Get<GvgZemHandler>()->Controller();
    EXPECT_THAT(controller.Topics(),
                testing::ElementsAre("/server->client/battle_groups/1/lobby",
                                     "/server->client/battle_groups/1/guilds/1",
                                     fmt::format("/server->client/battle_groups/1/players/{}", controller.ClientId())))
        << "the lobby and the guild with the connection, the player's own once it is accepted";
    const StandIn::Wire::Fields asked(war.LastHeard(WarServer::RequestGetInfo));
    EXPECT_EQ(asked.Text(1), PlayerEntity::PlayerId());
    EXPECT_EQ(asked.Number(2), EntityRepository::Get<PlayerEntity>()->Player->world_id);
    EXPECT_EQ(asked.Number(3), std::ssize(EntityRepository::Get<PlayerUnitEntity>()->SubUnits()));
    EXPECT_GT(asked.Number(3), 0);
    ASSERT_FALSE(curtains.empty());
    EXPECT_TRUE(curtains.front()) << "covered at once";
    EXPECT_FALSE(curtains.back()) << "lifted by the description";
    EXPECT_FALSE(isLiftedUndescribed) << "and not before it";

    const std::vector<std::string_view> firstLooks{ViewNames::TownGvgSeasonResultAnnouncement,
                                                   ViewNames::TownGvgSeasonMusic, ViewNames::TownGvgClassAnnouncement,
                                                   ViewNames::TownGvgBonusCharacterDialog};
    for (const auto view : firstLooks) {
        ASSERT_EQ(game.TopView(), view);
        if (view == ViewNames::TownGvgSeasonMusic) {
            game.TapAt({60, 60});
            EXPECT_EQ(game.TopView(), view) << "the season's music stays until its timeline ends";
        }
        game.Advance(6); // each first look plays out before a tap leaves it
        game.TapAt({60, 60});
    }
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_EQ(game.Find("LandmarkInformation_1")->GetComponent<Component>() != nullptr, true);
    SavePicture("GuildWarMap");

    // The next visit shows none of them.
    game.Back();
    OpenMap();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
}

// Whichever venue the map opens on, in the middle of its view, what a player taps or reads on the other venues that
// show lies clear of the map's panels: their markers, names and teams.
TEST_F(GuildWarFlow, WhicheverVenueTheMapOpensOnTheOthersThatShowLieClearOfItsPanels)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    war.SetPhase(WarServer::Conquer);
    Deliver();
    const Rect view = ScreenRect(*game.Find("mapScrollRect")->GetRectTransform());
    const auto content = game.Find("mapScrollRect.content")->GetRectTransform();
    std::vector<std::pair<std::string, Rect>> panels;
    for (const char* panel :
         {"directionTimerUI.goBase", "statusGuideMessage", "ownTourInformation", "recommendMemberInformation",
          "informationButton", "areaButton", "chatButton", "zoomButton", "chatArea"})
        panels.emplace_back(panel, ScreenRect(*game.Find(panel)->GetRectTransform()));
    const auto markers = FindComponents<MapLandmarkInformation>();
    ASSERT_EQ(markers.size(), 7u);
    std::vector<std::string> covered;
    for (const auto& focus : markers) {
        // Where the map puts a venue that it focuses.
        const Vector3 location = focus->GetRectTransform()->LocalPosition();
        const float rate = content->LocalScale().x;
        content->SetLocalPosition({-location.x * rate, -location.y * rate, 0});
        game.Settle();
        for (const auto& marker : markers) {
            if (marker == focus)
                continue;
            for (const auto& part : marker->GetComponentsInChildren<Graphic>()) {
                const Handle<Text> text = part.As<Text>();
                if (!part->IsActiveInHierarchy() || (text && text->GetText().empty()))
                    continue;
                const Rect rect = ScreenRect(*part->GetRectTransform());
                if (!view.Overlaps(rect))
                    continue;
                for (const auto& [name, panel] : panels)
                    if (panel.Overlaps(rect))
                        covered.push_back(fmt::format("{} under {} from {}", marker->SiteId(), name, focus->SiteId()));
            }
        }
    }
    std::ranges::sort(covered);
    covered.erase(std::ranges::unique(covered).begin(), covered.end());
    EXPECT_THAT(covered, testing::IsEmpty());
}

TEST_F(GuildWarFlow, ZoomedInOrOutTheMapOpensOnItsFirstVenueAndTheZoomKeepsWhatIsInTheMiddle)
{
    // The venue whose marker stands nearest the middle of the map's view, and how far from it.
    const auto centred = [this] {
        const Vector2 middle = ScreenRect(*game.Find("mapScrollRect")->GetRectTransform()).Center();
        std::pair<float, int> nearest{1e9f, 0};
        for (const auto& marker : FindComponents<MapLandmarkInformation>()) {
            const float distance = glm::length(ScreenRect(*marker->GetRectTransform()).Center() - middle);
            nearest = std::min(nearest, std::pair(distance, marker->SiteId()));
        }
        return nearest;
    };
    // The button shows the zoom that it offers.
    const auto icon = [this] { return game.Find<Icon>("zoomButton.icon")->GetIcon(); };
    Start();
    SeeTheFirstLooks();
    OpenMap();
    const auto [zoomedIn, first] = centred();
    EXPECT_TRUE(MapCoversTheScreen());
    EXPECT_EQ(icon(), "zoom_out");
    Tap("zoomButton");
    EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::GvgMapIsLastZoomOut), 1);
    EXPECT_EQ(icon(), "zoom_in");
    EXPECT_EQ(centred().second, first) << "the zoom scales the offset with the map";
    EXPECT_NEAR(centred().first, zoomedIn, 1);
    EXPECT_TRUE(MapCoversTheScreen()) << "zoomed out";

    game.Back();
    OpenMap();
    EXPECT_EQ(centred().second, first) << "opened zoomed out, on the venue it focuses first";
    EXPECT_NEAR(centred().first, zoomedIn, 1);
    EXPECT_EQ(icon(), "zoom_in") << "opened zoomed out";
    Tap("zoomButton");
    EXPECT_EQ(centred().second, first);
    EXPECT_EQ(icon(), "zoom_out");
}

TEST_F(GuildWarFlow, NeitherADragNorTheWheelTakesTheMapPastItsEdge)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    for (const bool isZoomedOut : {false, true}) {
        if (isZoomedOut)
            Tap("zoomButton");
        for (const Vector2 drag : {Vector2(0, 4000), Vector2(0, -4000), Vector2(6000, 0), Vector2(-6000, 0)}) {
            game.Drag("mapScrollRect", drag);
            game.Advance(1);
            EXPECT_TRUE(MapCoversTheScreen())
                << "dragged by " << drag.x << ", " << drag.y << (isZoomedOut ? ", zoomed out" : "");
        }
        for (const float notches : {40.0f, -40.0f}) {
            game.Wheel("mapScrollRect", notches);
            game.Advance(1);
            EXPECT_TRUE(MapCoversTheScreen()) << notches << " notches" << (isZoomedOut ? ", zoomed out" : "");
        }
    }
}

// A venue picked on the map stands whole in what its card leaves on the left, zoomed in or out, with as many of the
// venues that its roads join whole beside it as that part holds, the nearest first, and the map under the whole screen:
// the open sea reaches far enough beyond the venues by its western and eastern edges. Each is picked from the one
// before, whose neighbour stands on the screen.
TEST_F(GuildWarFlow, EachVenuePickedStandsWholeBesideItsCardWithItsNearestNeighboursZoomedInOrOut)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    // The venues that its roads join and that show whole beside its card. Zoomed in, the part that the card leaves
    // holds neither Hilltop Hall (3) with both its neighbours 580 apart, nor Harbour Hall (2) with Club Lantern (4),
    // 890 to its west, beside Prism Dome (1) to its east.
    const struct {
        bool isZoomOut;
        int site;
        std::vector<int> neighbours;
    } cases[] = {
        {false, 4, {2, 5}}, {false, 5, {2, 4}},   {false, 2, {1, 5}}, {false, 1, {2, 3}}, {false, 3, {1}},
        {false, 6, {3}},    {false, 7, {6}},      {true, 7, {3, 6}},  {true, 6, {3, 7}},  {true, 3, {1, 6}},
        {true, 1, {2, 3}},  {true, 2, {1, 4, 5}}, {true, 5, {2, 4}},  {true, 4, {2, 5}},
    };
    const Rect view = ScreenRect(*game.Find("mapScrollRect")->GetRectTransform());
    // Every part of the venue that shows lies in that rectangle.
    const auto markers = FindComponents<MapLandmarkInformation>();
    const auto isWholeIn = [&markers](int site, const Rect& part) {
        const auto marker = FirstOrDefault(markers, [site](const auto& each) { return each->SiteId() == site; });
        if (!marker)
            return false;
        for (const auto& graphic : marker->GetComponentsInChildren<Graphic>()) {
            const Handle<Text> text = graphic.As<Text>();
            if (!graphic->IsActiveInHierarchy() || (text && text->GetText().empty()))
                continue;
            const Rect rect = ScreenRect(*graphic->GetRectTransform());
            if (rect.Min().x < part.Min().x - 0.5f || rect.Max().x > part.Max().x + 0.5f ||
                rect.Min().y < part.Min().y - 0.5f || rect.Max().y > part.Max().y + 0.5f)
                return false;
        }
        return true;
    };
    for (const auto& [isZoomOut, site, neighbours] : cases) {
        SCOPED_TRACE(fmt::format("venue {}{}", site, isZoomOut ? ", zoomed out" : ""));
        if (isZoomOut != (StoredSettings::GetInt(StoredSettingsKeys::GvgMapIsLastZoomOut) == 1))
            Tap("zoomButton");
        Pick(site);
        ASSERT_TRUE(IsShown("goDetailContent"));
        EXPECT_FLOAT_EQ(game.Find("mapScrollRect.content")->GetTransform()->LocalScale().x, isZoomOut ? 0.48f : 0.85f);
        const Rect card = ScreenRect(*game.Find("goDetailContent")->GetRectTransform());
        const Rect free = Rect::FromCorners(view.Min(), {card.Min().x, view.Max().y});
        EXPECT_TRUE(isWholeIn(site, free));
        std::vector<int> whole;
        for (const GvgSiteLinkData& link : Table<GvgSiteLinkData>())
            if (link.Site1Id == site || link.Site2Id == site)
                if (const int other = link.Site1Id == site ? link.Site2Id : link.Site1Id; isWholeIn(other, free))
                    whole.push_back(other);
        std::ranges::sort(whole);
        EXPECT_EQ(whole, neighbours);
        const Vector2 venue =
            ScreenRect(*game.Find(fmt::format("LandmarkInformation_{}", site))->GetRectTransform()).Center();
        EXPECT_NEAR(venue.y, view.Center().y, 1);
        EXPECT_TRUE(MapCoversTheScreen());
        game.Back();
        ASSERT_FALSE(IsShown("goDetailContent"));
    }
}

TEST_F(GuildWarFlow, OnAScreenSmallerThanItsOwnSizeTheMapsPictureComesForItsZoomedInSizeAndNoLarger)
{
    // Laid out at the picture's own size on this screen, but zoomed in never shown at more than 0.85 of it.
    Start();
    Screen::SetSize(1280, 720);
    SeeTheFirstLooks();
    OpenMap();
    const auto map = game.Find<RawImage>("mapTexture");
    const Rect shown = ScreenRect(*map->GetRectTransform());
    ASSERT_TRUE(map->GetTexture());
    EXPECT_GE(map->GetTexture()->Width(), shown.width) << "as sharp as it is shown zoomed in";
    EXPECT_LT(map->GetTexture()->Width(), shown.width / 0.85f * 0.95f) << "smaller than it is laid out";
}

TEST_F(GuildWarFlow, DeclaringBesideOursSpendsADeclarationAndWaitsOutTheCoolDown)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    EXPECT_EQ(game.TextOf("remainingWarDeclarableCountText"), "Declarations left 2/2");
    // A road is drawn in the colour of the larger venue that it joins.
    std::map<std::string, int> roads;
    for (const auto& line : FindComponents<MapLandmarkLine>())
        ++roads[PictureOf(line->GetComponentInChildren<Image>())];
    EXPECT_EQ(roads, (std::map<std::string, int>{{"GvgRoadLarge", 2}, {"GvgRoadMedium", 4}, {"GvgRoadSmall", 2}}));

    // Hilltop Hall lies beside our Café Encore, beyond the screen until the map is zoomed out.
    Tap("zoomButton");
    Pick(3);
    ASSERT_TRUE(IsShown("goDetailContent"));
    EXPECT_EQ(game.TextOf("siteName"), "Hilltop Hall");
    EXPECT_EQ(PictureOf(game.Find<Image>("LandmarkInformation_3.focusImage")), "GvgFocusMedium") << "a hall's glow";
    Tap("entryButton");
    game.Until([&] { return war.Heard(WarServer::RequestDeclareWar) > 0; }, "the declaration to reach the war");
    Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestDeclareWar), 1);
    EXPECT_TRUE(IsShown("LandmarkInformation_3.goDeclareWarEffect"));
    EXPECT_EQ(game.TextOf("remainingWarDeclarableCountText"), "Declarations left 1/2");

    // Prism Dome lies beside our Harbour Hall, but the guild's cool-down is still running.
    Pick(1);
    EXPECT_EQ(game.TextOf("siteName"), "Prism Dome");
    ASSERT_TRUE(IsShown("LandmarkInformation_1.goFocusEffects"));
    EXPECT_EQ(PictureOf(game.Find<Image>("LandmarkInformation_1.focusImage")), "GvgFocusLarge");
    UntilTheHintRests(game);
    SavePicture("TownGvgMapPickedVenue");
    EXPECT_TRUE(MapCoversTheScreen()) << "the dome by the island's north shore, zoomed out";
    ASSERT_TRUE(IsShown("goEntryCoolTime"));
    {
        // The cool-down stands whole on the venue's card, clear of its buttons and of the rewards above them.
        const Rect pill = ScreenRect(*game.Find("goEntryCoolTime")->GetRectTransform());
        const Rect card = ScreenRect(*game.Find("goDetailContent")->GetRectTransform());
        EXPECT_TRUE(card.Contains(pill.Min()) && card.Contains(pill.Max()));
        for (const auto& part :
             game.Find("goDetailContent")->GetTransform()->GetComponentsInChildren<RectTransform>()) {
            const std::string& name = part->ObjectName();
            if (name == "entryButton" || name == "siteButton" || name == "memberSelectButton" || name == "rewards" ||
                name == "randomRewards")
                EXPECT_FALSE(pill.Overlaps(ScreenRect(*part))) << name;
        }
        EXPECT_GE(pill.Min().y, ScreenRect(*game.Find("entryButton")->GetRectTransform()).Max().y) << "above it";
    }
    const auto seconds = [this] { return std::stoi(game.TextOf("entryCoolTimeText")); };
    const int left = seconds();
    EXPECT_GT(left, 50);
    EXPECT_LE(left, 60);
    game.Advance(2);
    EXPECT_LE(seconds(), left) << "it counts down by the server's clock";
    Tap("entryButton");
    EXPECT_TRUE(game.Toasted("You cannot declare war again yet."));
    EXPECT_EQ(war.Heard(WarServer::RequestDeclareWar), 1) << "nothing is sent during it";
    EXPECT_FALSE(IsShown("LandmarkInformation_1.goDeclareWarEffect"));
}

TEST_F(GuildWarFlow, StackingFromTheMapSendsThePickedUnitsInOrderWhichWaitThenStandBy)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    Pick(2);
    EXPECT_EQ(game.TextOf("siteName"), "Harbour Hall");
    Tap("memberSelectButton");
    ASSERT_TRUE(IsShown("standbyButton"));
    Tap("standbyButton");
    EXPECT_TRUE(game.Toasted("Pick 2 or more units to stack on Harbour Hall.")) << "a hall needs two";
    EXPECT_EQ(war.Heard(WarServer::RequestDefenderStack), 0);

    // The strongest first: the cells hold the uids of her centre (1), her Aoi (2), Koharu (12), Hinata (3) and Yuzu
    // (5). The fifth pick is over a hall's maximum of four.
    for (const int cell : {3, 0, 4, 1, 2})
        game.Tap(fmt::format("scroll[{}]", cell));
    EXPECT_EQ(game.TextOf("selectCountText"), "<color=#E2457A>4</color> / 4");

    // Until the server has placed them, the sent units are on their way.
    war.HoldNext(WarServer::RequestDefenderStack);
    Tap("standbyButton");
    game.Until([&] { return war.Heard(WarServer::RequestDefenderStack) == 1; }, "the server to hear the team");
    EXPECT_EQ(StandingCells(), 4) << "waiting";
    EXPECT_EQ(Count(War()->Player->UnitInfos, [](const auto& unit) { return unit->EntrySiteId != 0; }), 0);
    EXPECT_EQ(game.TextOf("selectCountText"), "<color=#8A8FA3>0</color> / 4");

    war.ReleaseHeld();
    Deliver();
    const StandIn::Wire::Fields sent(war.LastHeard(WarServer::RequestDefenderStack));
    EXPECT_THAT(sent.Numbers(1), testing::ElementsAre(3, 1, 5, 2)) << "in the order picked";
    EXPECT_EQ(Count(War()->Player->UnitInfos, [](const auto& unit) { return unit->EntrySiteId == 2; }), 4)
        << "standing by on the hall";
    EXPECT_EQ(StandingCells(), 4);
}

// A picked unit shows the order of her pick; on one of the week's favourites it must not hide her tag, nor the count
// of entries that the other lower corner shows.
TEST_F(GuildWarFlow, APickedFavouriteShowsHerOrderClearOfHerTagAndHerEntries)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    Pick(2);
    Tap("memberSelectButton");
    // Her centre (cell 0) and her Aoi (cell 1), whom this week favours.
    for (const int cell : {0, 1})
        game.Tap(fmt::format("scroll[{}]", cell));
    const auto drawn = [&](std::string_view part) { return ScreenRect(*game.Find(part)->GetRectTransform()); };
    int favourites = 0;
    for (const int cell : {0, 1}) {
        const std::string at = fmt::format("scroll[{}]", cell);
        ASSERT_TRUE(IsShown(at + ".selectedNumber")) << at;
        const Rect number = drawn(at + ".selectedNumber");
        const Rect portrait = drawn(at + ".thumbnail");
        EXPECT_TRUE(portrait.Contains(number.Min()) && portrait.Contains(number.Max() - Vector2(0.5f)))
            << at << ": on the portrait";
        EXPECT_FALSE(number.Overlaps(drawn(at + ".actionCountImage"))) << at << ": over her entries";
        if (IsShown(at + ".thumbnail.bestMark")) {
            ++favourites;
            EXPECT_FALSE(number.Overlaps(drawn(at + ".thumbnail.bestMark"))) << at << ": over the favourite's tag";
        }
    }
    EXPECT_GT(favourites, 0) << "Aoi is a favourite";
}

TEST_F(GuildWarFlow, TheConquestsBannersComeOneAfterAnotherInTheirOrder)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    war.RivalDeclares(4);
    war.SetPhase(WarServer::Conquer);
    Deliver();

    // Each banner's top line, as it starts.
    const auto area = game.Find("chatArea")->GetTransform()->Parent()->GetComponentInChildren<GvgAnnouncementArea>();
    ASSERT_TRUE(area);
    const auto top = PartOf<Text>(*area, "announcementTopText");
    const auto count = PartOf<Text>(*area, "entryCountText");
    const auto mark = PartOf<Image>(*area, "statusIcon");
    ASSERT_TRUE(top && count && mark);
    std::vector<std::string> banners;
    // The count of teams that each banner shows beside its mark, or nothing.
    std::vector<std::string> counts;
    // Whether a member spoke as each banner came.
    std::vector<bool> voices;
    area->GetComponentInChildren<TimelineDirector>()->OnPlayed().Subscribe(&lifetime, [&] {
        banners.push_back(top->GetText());
        EXPECT_EQ(count->IsActiveInHierarchy(), mark->IsActiveInHierarchy()) << "a count beside its mark";
        counts.push_back(count->IsActiveInHierarchy() ? count->GetText() : "");
        const auto sounds = ComponentLocator::Get<SoundManager>();
        bool isSpeaking = false;
        for (int channel = 0; channel < SoundManager::MaxVoice; ++channel)
            isSpeaking |= sounds->IsVoicePlaying(channel);
        voices.push_back(isSpeaking);
    });
    const auto seen = [&](size_t total) { game.Until([&] { return banners.size() >= total; }, "the banners", 15); };
    war.RivalStacks(4, true);
    seen(1);
    RivalTakes(4);
    war.ConfirmOwners();
    seen(4);
    game.Advance(4); // time for a fifth banner, were there one
    EXPECT_EQ(banners, (std::vector<std::string>{"Under attack", "Venue lost", "Venue taken", "Venue taken"}))
        << "attacked, taken from us, and our two others ours for good";
    EXPECT_EQ(voices, std::vector(4, true));
    EXPECT_EQ(counts, (std::vector<std::string>{"×1", "", "×0", "×0"}))
        << "our teams on the venue attacked, none for the one lost, the rivals' on those kept";

    // It stands over the map's venues, whose names would read through a veil.
    const ShapeStyle& ground = area->GetComponentInChildren<Shape>()->Style();
    EXPECT_GE(ground.fill.a, 0.9f);
    EXPECT_GE(ground.fillEnd.value_or(ground.fill).a, 0.9f);
}

TEST_F(GuildWarFlow, AVenueLostWhileItsBattleIsWatchedReturnsToTheMapWithItsChangeOfHands)
{
    OpenTheMapOnAnAttack(4);
    Pick(4);
    WatchChangesOf(4);
    Tap("siteButton");
    game.UntilView(ViewNames::TownGvgBattleStatus);

    // By the game's clock: when the venue changed hands.
    std::optional<double> changedAt;
    GvgZemMessageBroker::Broker().Receive<ZemReceivedChangeOwnerMessage>().Subscribe(&lifetime, [&](const auto& m) {
        if (m.SiteId == 4 && !changedAt)
            changedAt = Time::Now();
    });
    RivalTakes(4);
    game.Until([&] { return game.Toasted("The venue has changed hands."); }, "the toast");
    ASSERT_TRUE(changedAt);
    game.Advance(std::max(0.0, *changedAt + 1.9 - Time::Now()));
    EXPECT_TRUE(TapsBlocked());
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgBattleStatus) << "it waits before it closes";
    // The screen begins to close 2 s on, and the map is on top once it has gone.
    game.Until([&] { return game.TopView() == ViewNames::TownGvgMap; }, "the map", 5);
    EXPECT_LT(Time::Now() - *changedAt, 2.5);
    game.Settle();
    EXPECT_FALSE(TapsBlocked());
    EXPECT_THAT(changes, testing::Contains(ViewNames::TownGvgMap)) << "the map shows the venue changing hands";

    ASSERT_TRUE(IsShown("LandmarkInformation_4.goCounterAttacks"));
    EXPECT_THAT(game.TextOf("LandmarkInformation_4.counterAttackStartAtText"),
                testing::MatchesRegex("0[12]:[0-5][0-9]"))
        << "two minutes to the counter-attack";
}

TEST_F(GuildWarFlow, AVenueLostDuringTheMemberSelectionClosesItAndOnlyThenShowsTheChangeOfHands)
{
    OpenTheMapOnAnAttack(4);
    WatchChangesOf(4);
    Pick(4);
    Tap("memberSelectButton");
    ASSERT_TRUE(IsShown("standbyButton"));
    // By the game's clock: when the venue changed hands, and when the selection closed.
    std::optional<double> changedAt;
    std::optional<double> closedAt;
    int closedFor = 0;
    GvgZemMessageBroker::Broker().Receive<ZemReceivedChangeOwnerMessage>().Subscribe(&lifetime, [&](const auto& m) {
        if (m.SiteId == 4 && !changedAt)
            changedAt = Time::Now();
    });
    TownBroker::CurrentOrGlobal().Receive<ClosedMemberSelectMessage>().Subscribe(&lifetime, [&](const auto& m) {
        closedAt = Time::Now();
        closedFor = m.UpdateOwnerSiteId;
    });

    RivalTakes(4);
    game.Until([&] { return closedAt.has_value(); }, "the selection to close", 5).Settle();
    ASSERT_TRUE(changedAt);
    EXPECT_NEAR(*closedAt - *changedAt, 2, 0.2) << "after a wait";
    EXPECT_EQ(closedFor, 4);
    EXPECT_FALSE(IsShown("standbyButton"));
    EXPECT_FALSE(TapsBlocked());
    EXPECT_EQ(changes, std::vector<std::string>{std::string(ViewNames::TownGvgMap)}) << "once, as it closes";
    EXPECT_FALSE(isChangedUnderTheSelection) << "the markers keep still under the selection";
}

TEST_F(GuildWarFlow, AReplayResumesTheConquestsMusicAndAVenueLostDuringOneLeadsBackToTheMap)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    war.RivalDeclares(4);
    for (int i = 0; i < 3; ++i)
        war.RivalStacks(4, true);
    war.SetPhase(WarServer::Conquer);
    Deliver();
    WatchChangesOf(4);
    Pick(4);
    Tap("siteButton");
    game.UntilView(ViewNames::TownGvgBattleStatus);
    Deliver();
    war.Fight(4, false);
    Deliver();

    const auto sounds = ComponentLocator::Get<SoundManager>();
    const std::string music = sounds->GetBGMFileName(0);
    ASSERT_FALSE(music.empty()) << "the conquest's music";
    game.Advance(4);
    const int64_t heard = sounds->GetBGMSequencePositionTime(0);
    EXPECT_GT(heard, 3000);
    const auto replay = [&] {
        game.Tap("versusCell.detailButtion");
        game.Until([&] { return game.TopView() == ViewNames::Battle; }, "the replay");
    };
    // A replay of the war may be left at any time.
    const auto leave = [&] {
        game.Until([&] { return IsShown("closeButton"); }, "the replay to begin").Tap("closeButton");
    };

    replay();
    leave();
    game.UntilView(ViewNames::TownGvgBattleStatus);
    EXPECT_EQ(sounds->GetBGMFileName(0), music);
    EXPECT_GE(sounds->GetBGMSequencePositionTime(0), heard - 500) << "from where it was";
    EXPECT_LT(sounds->GetBGMSequencePositionTime(0), heard + 4000);

    // The venue lost while a replay plays: its close goes down to the map, which shows the change of hands.
    replay();
    RivalTakes(4);
    game.Advance(2.5);
    EXPECT_EQ(game.TopView(), ViewNames::Battle) << "the replay plays on";
    leave();
    game.UntilView(ViewNames::TownGvgMap);
    EXPECT_FALSE(game.Stands(ViewNames::TownGvgBattleStatus));
    EXPECT_THAT(changes, testing::Contains(std::string(ViewNames::TownGvgMap)));
}

// The selection that the battle status opened over stays open underneath, as the map left it; the back key on the
// screens above it is theirs.
TEST_F(GuildWarFlow, TheBackKeyLeavesAReplayOpenedOverTheSelectionsBattleStatus)
{
    OpenTheMapOnAnAttack(4);
    Pick(4);
    Tap("memberSelectButton");
    ASSERT_TRUE(IsShown("standbyButton"));
    Tap("siteButton");
    game.UntilView(ViewNames::TownGvgBattleStatus);
    Deliver();
    war.Fight(4, false);
    Deliver();
    game.UntilStill();
    game.Tap("versusCell.detailButtion");
    Deliver();
    game.UntilView(ViewNames::Battle).Until([&] { return IsShown("closeButton"); }, "the replay to begin");

    game.Back();
    game.Until([&] { return game.TopView() == ViewNames::TownGvgBattleStatus; }, "the battle status again", 3);
    game.Back();
    game.UntilView(ViewNames::TownGvgMap);
    EXPECT_TRUE(IsShown("standbyButton")) << "the selection, as it was left";
    game.Back();
    EXPECT_FALSE(IsShown("standbyButton"));
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
}

// A venue just taken waits for its counter-attack under a countdown, and a tap on it still opens its card.
TEST_F(GuildWarFlow, AVenueWaitingForItsCounterAttackOpensItsCard)
{
    OpenTheMapOnAnAttack(4);
    RivalTakes(4);
    Deliver();
    ASSERT_TRUE(IsShown("LandmarkInformation_4.goCounterAttacks"));
    EXPECT_NE(game.TextOf("LandmarkInformation_4.counterAttackStartAtText"), "00:00:00");
    Pick(4);
    EXPECT_TRUE(IsShown("goDetailContent"));
    EXPECT_EQ(game.TextOf("siteName"), "Club Lantern");
}

TEST_F(GuildWarFlow, TheMapFollowsTheRivalsTheConquestItsBannersAndTheNight)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    war.RivalDeclares(4);
    Deliver();
    EXPECT_EQ(War()->GetSite(4)->AttackGuildId, 2);
    EXPECT_TRUE(IsShown("LandmarkInformation_4.goDeclareWarEffect")) << "the rival's declaration on ours";
    EXPECT_FALSE(IsShown("LandmarkInformation_3.goDeclareWarEffect"));

    war.RivalStacks(4, true);
    war.SetPhase(WarServer::Conquer);
    Deliver();
    EXPECT_TRUE(StoredSettings::HasKey(StoredSettingsKeys::GvgLastPlayConquerStartEffectDate()))
        << "the conquest's start, once a day";
    EXPECT_TRUE(game.Shows("Until the check point"));

    for (int round = 0; round < 6 && war.Holder(4) == WarServer::OurGuild; ++round) {
        war.Fight(4, true);
        game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the fight to arrive");
    }
    EXPECT_EQ(updates, 1) << "one banner, of the venue taken from us";
    Deliver();
    ASSERT_EQ(war.Holder(4), 2);
    EXPECT_EQ(War()->GetSite(4)->DefenseGuildId, 2);

    EXPECT_FALSE(IsShown("LandmarkInformation_4.goFlag"));
    EXPECT_TRUE(IsShown("LandmarkInformation_4.goCounterAttacks")) << "its counter-attack is getting ready";
    game.Advance(4); // the banners of the change of hands pass
    Tap("zoomButton");
    UntilTheHintRests(game);
    SavePicture("GuildWarMapConquestZoomedOut");

    war.SetPhase(WarServer::PostConquer);
    Deliver();
    SavePicture("GuildWarMapNightZoomedOut");
    Tap("zoomButton");
    EXPECT_TRUE(IsShown("goMidnight")) << "the night map";
    EXPECT_TRUE(game.Shows("Declarations open tomorrow. Check your war team.")) << "the night's guide";
    EXPECT_FALSE(IsShown("conquerStartEffect"));
    war.ConfirmOwners();
    Deliver();
    EXPECT_TRUE(War()->GetSite(4)->IsOwnerFixed);
    game.Advance(1.5); // the banner of the conquest's end passes
    SavePicture("GuildWarMapNight");

    // The same conquest's start, told again, plays nothing more.
    StoredSettings::DeleteKey(StoredSettingsKeys::GvgLastPlayConquerEndEffectDate());
    war.SetPhase(WarServer::Conquer);
    Deliver();
    EXPECT_FALSE(IsShown("conquerStartEffect"));
}

// The war deck is hers to edit until the declarations end; from then to the conquest's end its button is greyed, and
// a tap on it says when the deck can be changed again.
TEST_F(GuildWarFlow, TheWarDeckIsEditedUntilTheDeclarationsEndAndFixedThroughTheConquest)
{
    Start();
    war.SetPhase(WarServer::DeclareWar);
    Tap("live");
    Tap("editButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonAllUnitDeckEdit);
    game.Back();
    game.UntilView(ViewNames::TownHome);

    war.SetPhase(WarServer::Conquer);
    Broker::Publish(BattleListRefreshMessage{});
    game.Settle();
    Tap("editButton");
    EXPECT_TRUE(game.Toasted("The deck can't be changed from")) << "the term, as the schedule gives it";
    EXPECT_NE(game.TopView(), ViewNames::CommonAllUnitDeckEdit);
}

TEST_F(GuildWarFlow, TheGuildWarButtonKeepsItsLabelWhereTheStatusLeavesItAndEmptiesItOutOfSeason)
{
    const auto status = [this](int tourStatus) {
        server.EditDocument("/api/battle_list/",
                            [tourStatus](JsonValue& list) { list["gvg"]["tour_status"] = tourStatus; });
        Broker::Publish(BattleListRefreshMessage{});
        game.Settle();
    };
    const auto label = [this] {
        const auto notOpen = game.FindOrNull("notOpen");
        return notOpen && notOpen->IsActiveInHierarchy() ? game.TextOf("notOpenText") : std::string("hidden");
    };
    Start();
    Tap("live");
    status(3);
    EXPECT_EQ(label(), "Closed today");
    status(6);
    EXPECT_EQ(label(), "Closed today") << "maintenance leaves the label as it was";
    status(5);
    EXPECT_EQ(label(), "Results are in");
    status(1);
    EXPECT_EQ(label(), "Results are in") << "an open day too";
    status(2);
    EXPECT_EQ(label(), "hidden");
    const auto button = game.Find("gvgButton")->GetComponentInParent<BattleButtonGvg>();
    const auto texts = Where(button->GetComponentsInChildren<Text>(Inactive::Include),
                             [](const Handle<Text>& text) { return text->GetObject()->Name() == "notOpenText"; });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "") << "and its text is emptied";
}

// The week's favourites on the map open their dialog wherever the panel is tapped, on a face too (the middle of the
// panel is one), and the back key leads back to the map.
TEST_F(GuildWarFlow, ATapOnTheWeeksFavouritesOpensWhatTheirTeamsGain)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgMap);
    Tap("recommendMemberInformation.panelButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgBonusCharacterDialog);
    EXPECT_TRUE(game.Shows("Attack  +20%"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
}

// The venue list: a tap anywhere on a venue's card closes the list and opens that venue on the map, and its toggle
// narrows the list to our fights and is kept for the next time.
TEST_F(GuildWarFlow, TheVenueListOpensThePickedVenueAndItsToggleKeepsOnlyOurFights)
{
    Start();
    SeeTheFirstLooks();
    OpenMap();
    Tap("areaButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgLandmarkListDialog);
    EXPECT_EQ(game.Find<CommonPushButton>("scroll[2].button")->GetComponents<CommonPushButton>().size(), 1u)
        << "a second button on the card would sound and block taps again with each press";
    Tap("scroll[2].teamParts");
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_TRUE(IsShown("goDetailContent"));
    EXPECT_EQ(game.TextOf("siteName"), "Hilltop Hall");
    game.Back();
    ASSERT_FALSE(IsShown("goDetailContent"));

    Tap("areaButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgLandmarkListDialog);
    EXPECT_TRUE(IsShown("scroll[6]"));
    Tap("filterButton");
    EXPECT_EQ(StoredSettings::GetInt("GvgLandmarkListFilterFlag"), 1);
    EXPECT_FALSE(IsShown("scroll[6]")) << "we fight for fewer venues than the map holds";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
    Tap("areaButton");
    EXPECT_TRUE(game.Find<CommonPushButton>("filterButton")->IsOn());
}

} // namespace
} // namespace Orvel
