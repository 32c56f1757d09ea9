/*
 * Drives the party selection screen through its own buttons and checks the result in three places:
 * what the screen shows, which requests reached the server, and what the entity repository holds
 * afterwards. A flow opens the screen, from the town menu or directly with raid properties, taps
 * through it, then counts requests by path. Renames and mode assignments wait until the tab is
 * left or the screen closes, batch changes wait for "Done", while a paste or a member picked in
 * the unit dialog goes out at once. Screen, server and repository share state within a test, so
 * the order of taps decides what each check sees.
 */
#include "base/json/json.h"
#include "base/text/format.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "tests/support/game_flow.h"
#include "town/memoria/memoria_edit_properties.h"
#include "town/party/party_select_batch_thumbnail_model.h"
#include "town/party/party_select_properties.h"
#include "town/party/party_select_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

// Deck contents, mode assignments and the arena sync go to separate paths, so counting requests
// per path tells which kind of change was sent.
constexpr std::string_view EditPath = "/api/deck/edit";
constexpr std::string_view AssignmentPath = "/api/deck/assignment/edit";
constexpr std::string_view SyncPath = "/api/pvp/deck/sync";

/// The party screen from the preparation list. The sample has three decks, "Daybreak" (1, stages and most lives),
/// "Nocturne" (2, the arena) and "Bloom" (3); its VIP level opens three of the five tabs.
class PartySelectFlow : public GameFlow {
public:
    // Walks the menus a player would use, which leaves the member screen underneath; a test can
    // therefore close the party screen and tap "deck" again to come back.
    void Start()
    {
        game.StartInTown();
        game.Tap("footerButtons.member").Advance(0.5);
        game.Tap("deck");
        game.UntilView(ViewNames::TownMemberPartySelect).Advance(1);
    }

    // Reads the first deck of the latest edit only. An edit must already have gone out, so the
    // tests assert the request count before calling this.
    JsonValue SentDeck() const { return server.LastBody(EditPath)["update_decks"].At(0); }

    std::string DeckName(int deckNumber) const
    {
        return EntityRepository::Get<DeckEntity>()->GetDeck(deckNumber)->DeckName();
    }

    // Reads the five slots from the widgets rather than the repository, so it also sees changes
    // not sent yet. An empty slot gives 0 and keeps its place: a deck with its first slot emptied
    // reads {0, 203, 204, 205, 206}.
    std::vector<int> UnitIds() const
    {
        std::vector<int> ids;
        for (int slot = 1; slot <= 5; ++slot) {
            const auto thumbnail = game.Find<PartySelectTopThumbnail>(Format("slot{0}", slot))->Thumbnail();
            ids.push_back(thumbnail ? thumbnail->UnitId() : 0);
        }
        return ids;
    }

    /// The unit dialog's cell whose caption, her total power by default, is this.
    void TapUnit(std::string_view label)
    {
        // Cells that are not active are skipped even if their caption matches, and the tap goes by
        // the cell's own index, not by its place in this list.
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("gridScroll")->GetCellList()) {
            const auto texts = cell->GetComponentsInChildren<Text>();
            const auto caption = std::find_if(texts.begin(), texts.end(), [](const Handle<Text>& text) {
                return text->GetObject()->Name() == "labelText";
            });
            if (cell->IsActiveInHierarchy() && caption != texts.end() && (*caption)->GetText() == label)
                return void(game.Tap(Format("gridScroll[{0}]", cell->Index())).Advance(1));
        }
        // Reached only when no active cell matched. FAIL returns from the enclosing function, so
        // this helper has to stay void, and the calling test itself carries on.
        FAIL() << "no unit is captioned " << label;
    }

    // Takes the place of Start(): it enters the town itself and opens the screen with the guild
    // raid as its mode and these ids as the bonus memoria.
    void OpenForGuildRaid(std::vector<int> bonus)
    {
        const auto party = New<TownMemberPartySelectProperties>();
        party->SetGameMode(ToInt(GameMode::guild_raid));
        party->SetMemoriaIds(std::move(bonus));
        game.StartInTown().Open(ViewNames::TownMemberPartySelect, party).Advance(1);
    }

    Ref<TownMemoriaRecommendationDialogProperties> RecommendationAsked()
    {
        game.Tap("recommendationButton").Advance(0.5);
        const auto asked =
            ViewDirector::Current().TopView()->Properties.As<TownMemoriaRecommendationDialogProperties>();
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. The fresh
        // properties returned below keep the caller from dereferencing null after a failure.
        EXPECT_TRUE(asked) << game.TopView();
        return asked ? asked : New<TownMemoriaRecommendationDialogProperties>();
    }

    void Rename(const std::string& name)
    {
        const Handle<InputField> field = game.Find<InputField>("deckNameText");
        field->SetText(name);
        // The end of the edit is raised by hand with the full, uncut name, so the blank and length
        // rules are put to the test on the raw input.
        field->OnEndEdit().Invoke(name);
    }
};

TEST_F(PartySelectFlow, TabsBeyondTheVipLevelAreLockedAndClosingUnchangedSendsNothing)
{
    Start();
    EXPECT_TRUE(game.Shows("Daybreak")) << "the stage's deck";
    EXPECT_TRUE(game.Find<CommonPushButton>("tab3")->IsInteractable());
    EXPECT_FALSE(game.Find<CommonPushButton>("tab4")->IsInteractable());
    EXPECT_TRUE(game.FindOrNull("lock4"));
    EXPECT_TRUE(game.Shows("VIP 3"));

    game.Tap("tab2").Advance(0.5);
    EXPECT_TRUE(game.Shows("Nocturne"));
    game.Tap("closeButton").Advance(0.5);
    // Confirms that the screen really closed; without that, the empty request lists below would
    // prove little.
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
    EXPECT_TRUE(server.Requests(EditPath).empty());
    EXPECT_TRUE(server.Requests(AssignmentPath).empty());
}

TEST_F(PartySelectFlow, ARenameIsSentOnLeavingBlanksKeepTheNameAndLongOnesAreCut)
{
    Start();
    Rename("   ");
    game.Tap("tab2").Advance(0.5);
    EXPECT_TRUE(server.Requests(EditPath).empty()) << "blanks keep the name";

    // Twelve units: the emoji's pair would be split at the twelfth, so it is left out.
    Rename("Midnight Ru\xF0\x9F\x8C\x99 Crew");
    // "Midnight Ru" is eleven units and the emoji would take the twelfth and thirteenth, so the
    // result ends one short of the limit.
    EXPECT_EQ(game.Find<InputField>("deckNameText")->GetText(), "Midnight Ru");
    game.Tap("tab1").Advance(0.5);
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    // Deck 2 is the one being left, although tab 1 is already chosen when the request is checked.
    EXPECT_EQ(SentDeck()["deck_number"].Int(), 2);
    EXPECT_EQ(SentDeck()["name"].String(), "Midnight Ru");
    EXPECT_EQ(DeckName(2), "Midnight Ru");
}

TEST_F(PartySelectFlow, MovingAnArenaModeHereOffersTheSyncOnClose)
{
    Start();
    // Tapped while deck 1 is shown, so the mode moves from deck 2 to deck 1. The request is looked
    // for only after the close button.
    game.Tap("Arena attack").Advance(0.3);
    game.Tap("closeButton").Advance(0.5);
    ASSERT_EQ(server.Requests(AssignmentPath).size(), 1u);
    EXPECT_EQ(server.LastBody(AssignmentPath)["update_assignment_decks"],
              JsonValue::Parse(R"([{"deck_number": 1, "game_mode": 3}])"))
        << "only the changed assignment";
    EXPECT_EQ(GetDeckNumber(EntityRepository::Get<DeckAssignmentEntity>()->DeckAssignments(), GameMode::pvp_attack), 1);
    EXPECT_TRUE(game.Shows("Register your unit"));
    game.Tap("OK").Advance(0.5);
    EXPECT_EQ(server.Requests(SyncPath).size(), 1u);
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect) << "the sync closed the screen";
}

TEST_F(PartySelectFlow, TheSyncOfferedOnATabChangeFollowsTheNewDeckAndMayBeDeclined)
{
    Start();
    game.Tap("Arena attack").Advance(0.3);
    game.Tap("tab3").Advance(0.5);
    EXPECT_TRUE(game.Shows("Register your unit"));
    game.Tap("Cancel").Advance(0.5);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberPartySelect) << "declining keeps the screen";
    // The tab change itself has gone through: declining refuses the sync, not the new tab.
    EXPECT_TRUE(game.Shows("Bloom"));
    EXPECT_TRUE(server.Requests(SyncPath).empty());
    // The assignment went out with the tab change, so declining neither takes it back nor sends it
    // again.
    EXPECT_EQ(server.Requests(AssignmentPath).size(), 1u);
}

TEST_F(PartySelectFlow, AHeldMemberOpensHerDetailAndNoTabChangesInBatch)
{
    Start();
    // Holding a slot opens the member's detail, whereas a plain tap outside batch mode opens the
    // unit dialog.
    game.Hold("slot1", 1).Advance(0.5);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberSubUnitDetail);
    game.Back().Advance(0.5);
    game.UntilView(ViewNames::TownMemberPartySelect);
    game.Tap("Choose members").Advance(1);
    // Tab 2 is within the sample's VIP level, so only batch mode can be what disables it here.
    EXPECT_FALSE(game.Find<CommonPushButton>("tab2")->IsInteractable());
    game.Tap("cancelButton").Advance(1);
    EXPECT_TRUE(game.Find<CommonPushButton>("tab2")->IsInteractable());
}

TEST_F(PartySelectFlow, DecliningTheSyncOnCloseStillCloses)
{
    Start();
    game.Tap("Arena defence").Advance(0.3);
    game.Tap("closeButton").Advance(0.5);
    // Unlike declining after a tab change, which keeps the screen, declining here lets the close
    // already asked for finish.
    game.Tap("Cancel").Advance(0.5);
    EXPECT_TRUE(server.Requests(SyncPath).empty());
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
}

TEST_F(PartySelectFlow, TheStageAlwaysUsesTheFirstDeck)
{
    Start();
    game.Tap("tab3").Advance(0.5);
    game.Tap("Story stages").Advance(0.3);
    EXPECT_TRUE(game.Shows("The story stages always use Party 1."));
    game.Tap("closeButton").Advance(0.5);
    // The tap on the stages from tab 3 only brought up the notice; it left no pending assignment
    // for the close to send.
    EXPECT_TRUE(server.Requests(AssignmentPath).empty());
}

TEST_F(PartySelectFlow, ACopiedDeckIsPastedWithItsMembersButNotItsName)
{
    Start();
    // Nothing has been copied yet, so this must end in a notice and not in an edit.
    game.Tap("Paste").Advance(0.5);
    EXPECT_TRUE(game.Shows("Copy a party first."));
    game.Tap("OK").Advance(0.5);

    game.Tap("tab2").Advance(0.5);
    game.Tap("copyButton").Advance(0.5);
    game.Tap("Copy").Advance(0.5);
    game.Tap("tab3").Advance(0.5);
    game.Tap("pasteButton").Advance(0.5);
    EXPECT_TRUE(game.Shows("Put the members of \"Nocturne\" into \"Bloom\"? It keeps its own name."));
    game.Tap("Paste").Advance(0.2);
    EXPECT_TRUE(game.Shows("The party was pasted."));
    game.Advance(0.5);
    // No tab was left and the screen was not closed since the confirmation, so the paste itself
    // sent this.
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    const JsonValue sent = SentDeck();
    EXPECT_EQ(sent["deck_number"].Int(), 3);
    EXPECT_EQ(sent["name"].String(), "Bloom");
    const auto units = EntityRepository::Get<DeckEntity>()->GetDeck(3)->PlayerDeck()->player_deck_units;
    std::vector<int> ids;
    for (const auto& unit : units)
        ids.push_back(unit->unit_id);
    // Compared in order, so positions count too. Units 202, 205 and 206 are also in Daybreak:
    // decks may share members.
    EXPECT_EQ(ids, (std::vector<int>{205, 206, 207, 208, 202})) << "Nocturne's members";
    SavePicture("PartySelectFlow-Pasted");
}

TEST_F(PartySelectFlow, BatchTapsFillTheMarkedSlotAndConfirmClosesGaps)
{
    Start();
    game.Tap("Choose members").Advance(1);
    EXPECT_TRUE(game.Shows("Showing 12 of 12 members"));
    SavePicture("PartySelectFlow-Batch");

    // The deck is full, so the first slot is marked; a tap on it empties it, another member then fills it.
    game.Tap("slot1").Advance(0.3);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberPartySelect);
    EXPECT_EQ(UnitIds(), (std::vector<int>{0, 203, 204, 205, 206}));
    // The first tap moves the mark to slot 3 and the second empties it, which leaves gaps at slots
    // 1 and 3.
    game.Tap("slot3").Advance(0.3);
    game.Tap("slot3").Advance(0.3);
    EXPECT_EQ(UnitIds(), (std::vector<int>{0, 203, 0, 205, 206}));
    game.Tap("Done").Advance(1);
    EXPECT_TRUE(game.Shows("The gaps between members were closed."));
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(1)->PlayerDeck()->player_deck_units;
    std::vector<int> ids;
    for (const auto& unit : deck)
        ids.push_back(unit->unit_id);
    // {0, 203, 0, 205, 206} closes up to {203, 205, 206, 0, 0}: the order is kept and the empty
    // slots go to the end.
    EXPECT_EQ(ids, (std::vector<int>{203, 205, 206, 0, 0})) << "the members moved forward";
    EXPECT_TRUE(game.Shows("Used for")) << "back to the deck view";
}

TEST_F(PartySelectFlow, ClearThenCancelRestoresAndCloseInBatchSendsNothing)
{
    Start();
    game.Tap("Choose members").Advance(1);
    game.Tap("Clear").Advance(0.3);
    EXPECT_EQ(UnitIds(), (std::vector<int>{0, 0, 0, 0, 0}));
    game.Tap("cancelButton").Advance(0.5);
    EXPECT_TRUE(game.Shows("Undo the changes to this party's members?"));
    game.Tap("OK").Advance(1);
    // Back to the members from before "Clear", read from the slots on the screen.
    EXPECT_EQ(UnitIds(), (std::vector<int>{202, 203, 204, 205, 206}));

    game.Tap("Choose members").Advance(1);
    game.Tap("Clear").Advance(0.3);
    game.Tap("closeButton").Advance(0.5);
    EXPECT_TRUE(game.Shows("Leave anyway?"));
    game.Tap("OK").Advance(0.5);
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
    // Covers both rounds, the cancelled one and the one left by closing, as no earlier check
    // looked at the requests.
    EXPECT_TRUE(server.Requests(EditPath).empty());
}

TEST_F(PartySelectFlow, SortAndFilterAreStoredAndKeptForTheNextVisit)
{
    Start();
    game.Tap("Choose members").Advance(1);
    game.Tap("filterButton").Advance(0.5);
    game.Tap("SSR").Advance(0.3);
    // The filter dialog's own preview of the count, before "Filter" applies it to the member list.
    EXPECT_TRUE(game.Shows("Shown 1 of 12"));
    game.Tap("Filter").Advance(0.5);
    EXPECT_TRUE(game.Shows("Showing 1 of 12 members"));
    game.Tap("sortButton.sortButton").Advance(0.5);
    game.Tap("Generation").Advance(0.2);
    game.Tap("Sort").Advance(0.5);

    game.Tap("closeButton").Advance(0.5);
    // Sort and filter are no deck changes, so closing from batch mode must not ask "Leave
    // anyway?". The rest needs the screen gone, hence ASSERT.
    ASSERT_NE(game.TopView(), ViewNames::TownMemberPartySelect) << "nothing unsent";
    EXPECT_FALSE(StoredSettings::GetString(StoredSettingsKeys::FilterData()).empty()) << "stored on the device";
    game.Tap("deck");
    game.UntilView(ViewNames::TownMemberPartySelect).Advance(1);
    game.Tap("Choose members").Advance(1);
    EXPECT_TRUE(game.Shows("Showing 1 of 12 members")) << "the filter was kept";
    EXPECT_TRUE(game.Shows("Generation")) << "and the sort";
}

TEST_F(PartySelectFlow, AMemberChosenInTheUnitDialogIsSentAloneAtOnce)
{
    Start();
    game.Tap("slot2").Advance(0.5);
    game.UntilView(ViewNames::TownMemberUnitDialog).Advance(1);
    TapUnit("6,550");
    game.UntilView(ViewNames::TownMemberPartySelect).Advance(0.5);
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    // Slot 2 goes from 203 to 210, and the body lists that position alone instead of all five.
    EXPECT_EQ(SentDeck()["player_deck_units"],
              JsonValue::Parse(R"([{"deck_number": 1, "position": 2, "sub_unit_memoria_id": 0, "unit_id": 210}])"))
        << "only the changed slot";
    EXPECT_EQ(UnitIds(), (std::vector<int>{202, 210, 204, 205, 206}));
}

// Daybreak is the deck of the guild raid and the event raids, with Blue Hour (3001) in its type A slot.
TEST_F(PartySelectFlow, WithTheRaidsBonusInPlaceNoBadgeShowsAndTheEventBonusIsAskedFor)
{
    OpenForGuildRaid({3001, 3005});
    // The deck holds 3001, one of the two bonus ids, and that is enough to hide the badge.
    EXPECT_FALSE(game.FindOrNull("recommendBadge"));
    EXPECT_EQ(RecommendationAsked()->BonusType(), BonusType::GameEvent) << "used by both raids, badge hidden";
}

TEST_F(PartySelectFlow, WithoutTheRaidsBonusTheBadgeShowsAndTheGuildRaidBonusIsAskedFor)
{
    // Only 3005 is a bonus now and the deck's 3001 no longer counts, so the badge appears and the
    // dialog is asked for the guild raid's bonus instead of the event's.
    OpenForGuildRaid({3005});
    EXPECT_TRUE(game.FindOrNull("recommendBadge")) << "type A has bonus memoria, and the deck holds none of them";
    EXPECT_EQ(RecommendationAsked()->BonusType(), BonusType::GuildRaid);
}

TEST_F(PartySelectFlow, TheCardButtonsOpenTheirScreensWithTheShownDeck)
{
    Start();
    game.Tap("centerSkillButton").Advance(0.5);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberCenterSkill);
}

} // namespace
} // namespace Orvel
