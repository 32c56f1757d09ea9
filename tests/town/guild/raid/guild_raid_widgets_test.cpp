/*
 * Drives the guild raid's small widgets from layouts written inline and checks what ends up shown,
 * lit, enabled or written in them. The first fixture shows one layout per test and keeps its root,
 * from which nodes are found by id even while inactive. The second puts several lines of players
 * on one canvas with the sample content, waits for their loading and moves a fixed clock. Widgets
 * are set up first, given a step or some time where they need it, and only then read.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/text_utility.h"
#include "masterdata/units/se_type_extensions.h"
#include "masterdata/units/unit_types.h"
#include "network/apis/guild/guild_raid_records.h"
#include "tests/support/content.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/guild/raid/guild_raid_battle_high_score.h"
#include "town/guild/raid/guild_raid_memoria_bonus_slot.h"
#include "town/guild/raid/guild_raid_party_thumbnail.h"
#include "town/guild/raid/guild_raid_profile_thumbnail.h"
#include "town/guild/raid/guild_raid_ranking_effect.h"
#include "town/guild/raid/guild_raid_scroll_tween.h"

namespace Orvel::Guild {
namespace {

/// The raid top's widgets on a scene of their own, with the sample's two memoria themes.
class GuildRaidWidgetsTest : public UiTest {
public:
    // Theme names and tags come from master data, so it is loaded before a test body shows its
    // first widget.
    GuildRaidWidgetsTest() { LoadSampleMasterData(); }

    /// The node of that id under the scene's root, shown or not; "a.b" is b under a.
    template <class T>
    Handle<T> Node(std::string_view path) const
    {
        // The search starts at root, so a test has to store its layout there first. Only the first
        // dot splits the path: the part before it is found by this same method, and the rest is
        // compared whole, so "a.b.c" looks for a node named "b.c" under a.
        Handle<EngineObject> from = root;
        if (const auto dot = path.find('.'); dot != std::string_view::npos) {
            from = Node<Transform>(path.substr(0, dot))->GetObject();
            path = path.substr(dot + 1);
        }
        // Inactive nodes are included because many checks are about nodes that must be hidden. The
        // first match wins, so an id used twice in a layout needs the dotted form.
        for (const auto& component : from->GetComponentsInChildren<T>(Inactive::Include))
            if (component->GetObject()->Name() == path)
                return component;
        // Throwing names the missing id in the test's output, where an empty handle would only
        // fail later at its first use.
        throw std::runtime_error(fmt::format("no {}", path));
    }

    std::vector<bool> LitSlots() const
    {
        // One flag for each slot in the order A to D. IsActiveSelf reads the node's own state, so
        // a hidden parent does not turn the flags false.
        std::vector<bool> lit;
        for (const char* slot : {"matchedSlotA", "matchedSlotB", "matchedSlotC", "matchedSlotD"})
            lit.push_back(Node<Image>(slot)->IsActiveSelf());
        return lit;
    }

    Handle<EngineObject> root;
};

TEST_F(GuildRaidWidgetsTest, TheBonusSlotsLightTheMatchedSlotsInTheThemesColour)
{
    // The layout's outermost element is the widget itself, so the root kept for the look-ups also
    // carries the component.
    const auto slot = (root = Show(R"(<GuildRaidMemoriaBonusSlot id="slot" at="center"/>)"))
                          ->GetComponent<GuildRaidMemoriaBonusSlot>();
    EXPECT_EQ(LitSlots(), (std::vector{false, false, false, false})) << "hidden before any set-up";

    // The tags and the slot types do separate work: tag 2 comes first and decides the name and the
    // colour, while the types pick which images light, here B and D.
    const std::vector<int> tags{2, 1};
    slot->Setup(tags, std::vector{MemoriaSlotType::type_b, MemoriaSlotType::type_d});
    Step();
    EXPECT_EQ(LitSlots(), (std::vector{false, true, false, true}));
    EXPECT_TRUE(ui.Shows("Harmony")) << "the first tag is the theme";
    // Comparing two channels instead of an exact value leaves the sample's tint free to change as
    // long as it stays more blue than red.
    const Color lit = Node<Image>("matchedSlotD")->GetColor();
    EXPECT_GT(lit.b, lit.r) << "the second theme's blue, not the layout's pink";
    SavePicture("GuildRaidMemoriaBonusSlot");

    // A smaller set after a larger one: if B and D stayed lit from the call before, the result
    // would be true, true, false, true.
    slot->Setup(std::vector{1}, std::vector{MemoriaSlotType::type_a});
    Step();
    EXPECT_EQ(LitSlots(), (std::vector{true, false, false, false})) << "every set-up starts from dark slots";

    // A matched slot is still passed, so only the empty tag list can be what keeps the slots dark.
    slot->Setup({}, std::vector{MemoriaSlotType::type_a});
    EXPECT_EQ(LitSlots(), (std::vector{false, false, false, false})) << "no theme lights nothing";
}

TEST_F(GuildRaidWidgetsTest, AThemeWithoutAColourIsLoggedAndLightsNothing)
{
    // A panel that knows the first theme's colour only.
    const auto slot = (root = Show(R"(<Column script="GuildRaidMemoriaBonusSlot" size="400 200" at="center">
                                        <themeColors themeId="1" themeColor="#ff0000"/>
                                        <Text id="themeName"/>
                                        <Image id="matchedSlotA"/><Image id="matchedSlotB"/>
                                        <Image id="matchedSlotC"/><Image id="matchedSlotD"/>
                                      </Column>)"))
                          ->GetComponent<GuildRaidMemoriaBonusSlot>();
    // Both expectations are in place before Setup runs. The layout has one themeColors entry for
    // the sample's two themes, which gives the first message; theme 2 is the one without an entry,
    // which gives the second.
    const ExpectedErrors mismatch("do not match the number of MemoriaSkillTag");
    const ExpectedErrors missing("ID: 2, Harmony has no colour by theme");
    slot->Setup(std::vector{2}, std::vector{MemoriaSlotType::type_a, MemoriaSlotType::type_c});
    EXPECT_EQ(LitSlots(), (std::vector{false, false, false, false}));
}

TEST_F(GuildRaidWidgetsTest, AFinalPlacesButtonThatSoundsLikeTheGaugeSoundsLikeAChoice)
{
    // The buttons differ only in their cue: the gauge's sound must be swapped for the select
    // sound, and the other must stay as the layout set it. Nothing plays the director here, so the
    // swap has to happen without the timeline running.
    root = Show(fmt::format(R"(<Node script="RankingEffect" playableDirector="director" size="400 200" at="center">
                                 <Node id="director" script="TimelineDirector" playOnAwake="false"/>
                                 <PushButton id="buttons gaugeButton" seCueName="{}"/>
                                 <PushButton id="buttons okButton" seCueName="{}"/>
                               </Node>)",
                            ToCueName(SeType::TreasureBoxGaugeUpGuildRaid), ToCueName(SeType::Ok)));
    EXPECT_EQ(Node<CommonPushButton>("gaugeButton")->SeName(), ToCueName(SeType::Select));
    EXPECT_EQ(Node<CommonPushButton>("okButton")->SeName(), ToCueName(SeType::Ok));
}

TEST_F(GuildRaidWidgetsTest, OnlyTheListOnShowRunsItsTweens)
{
    // Each list names its content node through tweenCotent, and the tween sits on that child
    // rather than on the list, so SetActive has to reach across to it.
    root = Show(R"(<Node size="800 400" at="center">
              <Node id="ranking" script="GuildRaidScrollTween" tweenCotent="rankingContent">
                <Node id="rankingContent">
                  <add script="TweenAnimation" property="fade" from="0" to="1" duration="0.3"/>
                </Node>
              </Node>
              <Node id="history" script="GuildRaidScrollTween" tweenCotent="historyContent">
                <Node id="historyContent">
                  <add script="TweenAnimation" property="fade" from="0" to="1" duration="0.3"/>
                </Node>
              </Node>
            </Node>)");
    const auto ranking = Node<GuildRaidScrollTween>("ranking");
    const auto history = Node<GuildRaidScrollTween>("history");
    // IsEnabled is the tween component's own flag, separate from its node being active, which is
    // why the lists and the tweens are checked apart.
    ranking->SetActive(true);
    history->SetActive(false);
    EXPECT_TRUE(ranking->IsActiveInHierarchy());
    EXPECT_TRUE(Node<TweenAnimation>("rankingContent")->IsEnabled());
    EXPECT_FALSE(history->IsActiveSelf());
    EXPECT_FALSE(Node<TweenAnimation>("historyContent")->IsEnabled());

    // The swap shows both directions on both lists: a tween that ran is switched off, and one that
    // was held back is switched on.
    ranking->SetActive(false);
    history->SetActive(true);
    EXPECT_FALSE(Node<TweenAnimation>("rankingContent")->IsEnabled());
    EXPECT_TRUE(Node<TweenAnimation>("historyContent")->IsEnabled());
}

TEST_F(GuildRaidWidgetsTest, TheRecordBadgeShowsOncePerBattle)
{
    // The badge sits under a plain parent, so it can hide itself while the root of the look-ups
    // stays shown.
    root = Show(R"(<Node size="600 200" at="center"><GuildRaidBattleHighScore id="badge" at="center"/></Node>)");
    const auto badge = Node<GuildRaidBattleHighScore>("badge");
    // Initialize hides the badge and arms it for one StartAnimation; calling it again is what arms
    // the next one.
    badge->Initialize();
    EXPECT_FALSE(badge->IsActiveSelf());
    badge->StartAnimation();
    Advance(0.5);
    EXPECT_TRUE(badge->IsActiveInHierarchy());
    EXPECT_TRUE(ui.Shows("New record!"));
    SavePicture("GuildRaidBattleHighScore");

    // Hidden by hand first, so that a second StartAnimation that took effect would be seen as an
    // active badge.
    badge->SetActive(false);
    badge->StartAnimation();
    EXPECT_FALSE(badge->IsActiveSelf()) << "once until the next battle";
    badge->Initialize();
    badge->StartAnimation();
    EXPECT_TRUE(badge->IsActiveSelf());
}

/// The raid's lines of players, with the sample content for their icons.
class GuildRaidLinesTest : public SampleContentFlow {
public:
    template <class T>
    Handle<T> Cell(std::string_view id) const
    {
        return ui.Find(id)->GetComponent<T>();
    }
    // Cell takes a component from the found node itself, while Part searches below it by name,
    // inactive parts included. Lines built from one widget repeat their part names, such as
    // top3Image, so the cell's id is needed to tell them apart.
    template <class T>
    Handle<T> Part(std::string_view cell, std::string_view id) const
    {
        for (const auto& component : ui.Find(cell)->GetComponentsInChildren<T>(Inactive::Include))
            if (component->GetObject()->Name() == id)
                return component;
        throw std::runtime_error(fmt::format("no {} in {}", id, cell));
    }

    /// Puts a layout written in the test on the canvas.
    void Show(std::string_view xml)
    {
        // The step follows the parenting, so that a frame has run on the canvas before a test sets
        // up the cells.
        Layouts::Build(Markup::Parse(xml, "test.xml"), "test")->GetTransform()->SetParent(canvas);
        ui.Step();
    }

    // Members are built in this order: the clock is fixed before the canvas exists, and the canvas
    // exists before the driver.
    FixedTime time{"2026-12-29 12:00"};
    const Handle<RectTransform> canvas = UiTest::SetUpCanvas();
    UiDriver ui;
};

TEST_F(GuildRaidLinesTest, AProfileLineShowsItsMedalAndKeepsItsTimeCurrent)
{
    Show(R"(<Column size="900 500" at="center" gap="8">
                                      <GuildRaidProfileThumbnail id="first"/>
                                      <GuildRaidProfileThumbnail id="fourth"/>
                                      <GuildRaidProfileThumbnail id="history"/>
                                    </Column>)");
    // One instant serves all three lines, so their ages are exact: two hours, three hours and 59
    // seconds.
    const auto now = ServerDateTime::Now();
    GuildRaidAttackPlayer player{
        .name = "Mina", .player_id = "100200300", .profile_icon_frame_id = 0, .profile_icon_id = 1};
    Cell<GuildRaidProfileThumbnail>("first")->SetupRanking(player, now - TimeSpan::FromHours(2), 1234567, true, 1);
    player.name = "Rei";
    Cell<GuildRaidProfileThumbnail>("fourth")->SetupRanking(player, now - TimeSpan::FromHours(3), 98765, false, 4);
    Cell<GuildRaidProfileThumbnail>("history")->SetupHistory(player, now - TimeSpan::FromSeconds(59), 4321, false, true,
                                                             160);
    FinishLoading(*this);
    ui.Step();
    // A shown part is checked through its whole hierarchy and a hidden one on its own flag,
    // because an inactive parent would otherwise let the hidden check pass for the wrong reason.
    EXPECT_TRUE(Part<Image>("first", "top3Image")->IsActiveInHierarchy());
    EXPECT_FALSE(Part<Image>("fourth", "top3Image")->IsActiveSelf()) << "no medal below third place";
    EXPECT_FALSE(Part<Image>("history", "top3Image")->IsActiveSelf());
    EXPECT_TRUE(Part<Image>("history", "horizontalLineObj")->IsActiveSelf());
    EXPECT_TRUE(ui.Shows("1,234,567 pt"));
    // The expected text comes from the formatter itself, so the test does not depend on its
    // wording.
    const std::string underAMinute = TimeUtility::GetTimeAgoString(TimeSpan::FromSeconds(59));
    EXPECT_EQ(Part<Text>("history", "timeText")->GetText(), underAMinute);
    ui.Advance(1).Screenshot(ScreensDirectory() / "GuildRaidProfileThumbnail.png");

    // The fixed clock and the engine's time are moved separately: the first ages the attack to 59
    // + 61 = 120 seconds, the second gives the line the running time in which to rewrite its text.
    time.Advance(TimeSpan::FromSeconds(61));
    EngineTest::Advance(61);
    EXPECT_NE(Part<Text>("history", "timeText")->GetText(), underAMinute) << "the line's own clock, with no refresh";
}

TEST_F(GuildRaidLinesTest, APartyMemberIsMarkedForHerCorrectionAndHerBirthday)
{
    // 03:00 on the 13th of April is still the game's 12th: Aoi's (1) birthday. Hinata (2) has none.
    time.Set("2027-04-13 03:00");
    Show(R"(<Row size="900 200" at="center" gap="20">
                                      <GuildRaidPartyThumbnail id="buffed"/>
                                      <GuildRaidPartyThumbnail id="both"/>
                                      <GuildRaidPartyThumbnail id="lowered"/>
                                      <GuildRaidPartyThumbnail id="plain"/>
                                      <GuildRaidPartyThumbnail id="copy"/>
                                    </Row>)");
    GuildRaidDamageCorrectionScheduleData schedule;
    schedule.DamageUpRate = 0.15f;
    // 0.58f is stored slightly below 0.58. Multiplied by 100 in double precision and cut to a
    // whole number it would give 57, while the product in float rounds to 58, so this rate shows
    // which arithmetic the badge uses.
    schedule.DamageDownRate = 0.58f;
    GuildRaidDamageCorrectionSettingData buff;
    buff.CorrectionType = GuildRaidDamageCorrectionType::buff;
    GuildRaidDamageCorrectionSettingData debuff;
    debuff.CorrectionType = GuildRaidDamageCorrectionType::debuff;
    const auto party = [&](std::string_view id) { return Cell<GuildRaidPartyThumbnail>(id); };
    party("buffed")->Setup(&buff, &schedule, 2021, UnitType::strength, 2, true);
    // The correction only lowers this member, but she is character 1, whose birthday it is, so she
    // carries both marks.
    party("both")->Setup(&debuff, &schedule, 2011, UnitType::strength, 1, false);
    party("lowered")->Setup(&debuff, &schedule, 2021, UnitType::strength, 2, false);
    // A null setting means no correction: neither mark nor badge appears, although the schedule
    // with its rates is still passed.
    party("plain")->Setup(nullptr, &schedule, 2021, UnitType::strength, 2, false);
    // Copying comes after the source's own Setup, since the copy takes over what the source then
    // holds: avatar 2011 and both marks.
    party("copy")->Setup(*party("both"), true);
    FinishLoading(*this);
    ui.Advance(1);

    struct Case {
        std::string_view id;
        bool buff, debuff;
        std::string badge;
    };
    // With both marks the badge shows the raising rate, +15%, and not the lowering one. The minus
    // in the expected text is the typographic sign, not a hyphen, and has to match exactly.
    for (const auto& [id, isBuff, isDebuff, badge] :
         {Case{"buffed", true, false, "+15%"}, Case{"both", true, true, "+15%"}, Case{"lowered", false, true, "−58%"},
          Case{"plain", false, false, ""}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Part<Transform>(id, "iconBuff")->IsActiveSelf(), isBuff);
        EXPECT_EQ(Part<Transform>(id, "iconDebuff")->IsActiveSelf(), isDebuff);
        // An empty badge stands for a hidden image, and its text is then not read at all.
        EXPECT_EQ(Part<Transform>(id, "bonusScaleImage")->IsActiveSelf(), !badge.empty());
        if (!badge.empty())
            EXPECT_EQ(Part<Text>(id, "bonusScaleText")->GetText(), badge) << "0.58 in single precision is 58";
    }
    EXPECT_EQ(party("copy")->AvatarId(), 2011);
    EXPECT_TRUE(Part<Transform>("copy", "iconBuff")->IsActiveSelf());
    EXPECT_TRUE(Part<Transform>("copy", "iconDebuff")->IsActiveSelf());
    EXPECT_FALSE(party("copy")->IsCenter()) << "the copy keeps its own centre flag unwritten";
    party("buffed")->PlayAnimation();
    ui.Advance(0.3);
    ui.Screenshot(ScreensDirectory() / "GuildRaidPartyThumbnail.png");

    time.Set("2027-04-13 05:00");
    EXPECT_FALSE(GuildRaidPartyThumbnail::IsBirthDay(1)) << "from five the game's date is the 13th";
    // An unknown character is logged and answered with false, so the caller gets an ordinary "no
    // birthday".
    const ExpectedErrors unknown("999 : no such characterId");
    EXPECT_FALSE(GuildRaidPartyThumbnail::IsBirthDay(999));
}

} // namespace
} // namespace Orvel::Guild
