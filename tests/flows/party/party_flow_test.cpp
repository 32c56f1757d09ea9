#include "base/json/json.h"
#include "base/text/format.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/party_select_properties.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/parameter_box.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "tests/support/game_flow.h"
#include "town/party/editable_deck.h"
#include "town/party/party_select_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

constexpr std::string_view EditPath = "/api/deck/edit";
constexpr std::string_view AssignmentPath = "/api/deck/assignment/edit";
constexpr std::string_view SyncPath = "/api/pvp/deck/sync";

/// The party screen from the preparation list. The sample has three decks, "Daybreak" (1, stages and most lives),
/// "Nocturne" (2, the arena) and "Bloom" (3); its VIP level opens three of the five tabs.
class PartySelectFlow : public GameFlow {
public:
    void Start()
    {
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("deck");
        game.UntilView(ViewNames::TownMemberPartySelect);
    }

    JsonValue SentDeck() const { return server.LastBody(EditPath)["update_decks"].At(0); }

    std::string DeckName(int deckNumber) const
    {
        return EntityRepository::Get<DeckEntity>()->GetDeck(deckNumber)->DeckName();
    }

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
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("gridScroll")->GetCellList()) {
            const auto texts = cell->GetComponentsInChildren<Text>();
            const auto caption = std::find_if(texts.begin(), texts.end(), [](const Handle<Text>& text) {
                return text->GetObject()->Name() == "labelText";
            });
            if (cell->IsActiveInHierarchy() && caption != texts.end() && (*caption)->GetText() == label)
                return void(game.Tap(Format("gridScroll[{0}]", cell->Index())));
        }
        FAIL() << "no unit is captioned " << label;
    }

    /// The batch grid's cell of a member that is in the deck (or not), or of this member.
    Ref<PartySelectBatchThumbnailModel>
    BatchMember(const std::function<bool(const PartySelectBatchThumbnailModel&)>& is)
    {
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("batchScroll")->GetCellList()) {
            const auto model = cell.As<PartySelectBatchThumbnail>()->Model();
            if (cell->IsActiveInHierarchy() && model && is(*model))
                return model;
        }
        ADD_FAILURE() << "no such member in the grid";
        return nullptr;
    }

    void TapBatchMember(int unitId)
    {
        for (const Handle<InfiniteGridCell>& cell : game.Find<InfiniteGridScroll>("batchScroll")->GetCellList()) {
            const auto model = cell.As<PartySelectBatchThumbnail>()->Model();
            if (cell->IsActiveInHierarchy() && model && model->UnitId() == unitId)
                return void(game.Tap(Format("batchScroll[{0}]", cell->Index())));
        }
        FAIL() << "no cell for " << unitId;
    }

    int CardOf(int slot) const
    {
        const auto thumbnail = game.Find<PartySelectTopThumbnail>(Format("slot{0}", slot))->Thumbnail();
        const auto card = thumbnail ? thumbnail->SubUnitMemoria() : nullptr;
        return card ? card->sub_unit_memoria_id : 0;
    }

    void OpenForGuildRaid(std::vector<int> bonus)
    {
        const auto party = New<TownMemberPartySelectProperties>();
        party->SetGameMode(ToInt(GameMode::guild_raid));
        party->SetMemoriaIds(std::move(bonus));
        game.StartInTown().Open(ViewNames::TownMemberPartySelect, party);
    }

    Ref<TownMemoriaRecommendationDialogProperties> RecommendationAsked()
    {
        game.Tap("recommendationButton");
        const auto asked =
            ViewDirector::Current().TopView()->Properties.As<TownMemoriaRecommendationDialogProperties>();
        EXPECT_TRUE(asked) << game.TopView();
        return asked ? asked : New<TownMemoriaRecommendationDialogProperties>();
    }

    void Rename(const std::string& name)
    {
        const Handle<InputField> field = game.Find<InputField>("deckNameText");
        field->SetText(name);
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

    game.Tap("tab2");
    EXPECT_TRUE(game.Shows("Nocturne"));
    game.Tap("closeButton");
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
    EXPECT_TRUE(server.Requests(EditPath).empty());
    EXPECT_TRUE(server.Requests(AssignmentPath).empty());
}

// A newcomer's deck has the slots that her rank opens; the party screen's other slots stand locked with the rank that
// opens each, and a tap on one opens nothing, in the screen's two modes.
TEST_F(PartySelectFlow, SlotsThatHerRankHasNotOpenedShowTheRankThatOpensThem)
{
    game.StartInTown();
    // Her rank and decks as the stand-in keeps them, which the party screen asks for again.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 3; });
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items()) {
            JsonValue::Array open;
            for (int position = 0; position < 3; ++position)
                open.push_back(deck["player_deck_units"].At(position));
            deck["player_deck_units"] = std::move(open);
        }
    });
    EntityRepository::Get<PlayerEntity>()->Player->rank = 3;
    game.Tap("footerButtons.member");
    game.Tap("deck");
    game.UntilView(ViewNames::TownMemberPartySelect);
    const auto lockOf = [&](int slot) {
        const std::string lock = Format("slot{0}.commonLock", slot);
        return game.FindOrNull(lock) ? game.TextOf(lock + ".unlockTargetText") : std::string();
    };
    for (const bool isBatch : {false, true}) {
        SCOPED_TRACE(isBatch ? "batch" : "top");
        if (isBatch)
            game.Tap("batctSelectButton");
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(lockOf(slot), "") << slot;
        EXPECT_EQ(lockOf(4), "Rank 5");
        EXPECT_EQ(lockOf(5), "Rank 10");
        game.Tap("slot4");
        EXPECT_EQ(game.TopView(), ViewNames::TownMemberPartySelect);
    }
}

TEST_F(PartySelectFlow, ARenameIsSentOnLeavingBlanksKeepTheNameAndLongOnesAreCut)
{
    Start();
    Rename("   ");
    game.Tap("tab2");
    EXPECT_TRUE(server.Requests(EditPath).empty()) << "blanks keep the name";

    // Twelve units: the emoji's pair would be split at the twelfth, so it is left out.
    Rename("Midnight Ru\xF0\x9F\x8C\x99 Crew");
    EXPECT_EQ(game.Find<InputField>("deckNameText")->GetText(), "Midnight Ru");
    game.Tap("tab1");
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    EXPECT_EQ(SentDeck()["deck_number"].Int(), 2);
    EXPECT_EQ(SentDeck()["name"].String(), "Midnight Ru");
    EXPECT_EQ(DeckName(2), "Midnight Ru");
}

TEST_F(PartySelectFlow, MovingAnArenaModeHereOffersTheSyncOnClose)
{
    Start();
    game.Tap("Arena attacks");
    game.Tap("closeButton");
    ASSERT_EQ(server.Requests(AssignmentPath).size(), 1u);
    EXPECT_EQ(server.LastBody(AssignmentPath)["update_assignment_decks"],
              JsonValue::Parse(R"([{"deck_number": 1, "game_mode": 3}])"))
        << "only the changed assignment";
    EXPECT_EQ(GetDeckNumber(EntityRepository::Get<DeckAssignmentEntity>()->DeckAssignments(), GameMode::pvp_attack), 1);
    EXPECT_TRUE(game.Shows("Register your unit"));
    game.Tap("OK");
    EXPECT_EQ(server.Requests(SyncPath).size(), 1u);
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect) << "the sync closed the screen";
}

TEST_F(PartySelectFlow, TheSyncOfferedOnATabChangeFollowsTheNewDeckAndMayBeDeclined)
{
    Start();
    game.Tap("Arena attacks");
    game.Tap("tab3");
    EXPECT_TRUE(game.Shows("Register your unit"));
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberPartySelect) << "declining keeps the screen";
    EXPECT_TRUE(game.Shows("Bloom"));
    EXPECT_TRUE(server.Requests(SyncPath).empty());
    EXPECT_EQ(server.Requests(AssignmentPath).size(), 1u);
}

TEST_F(PartySelectFlow, AHeldMemberOpensHerDetailAndNoTabChangesInBatch)
{
    Start();
    game.Hold("slot1", 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberSubUnitDetail);
    game.Back();
    game.UntilView(ViewNames::TownMemberPartySelect);
    game.Tap("Choose members");
    EXPECT_FALSE(game.Find<CommonPushButton>("tab2")->IsInteractable());
    game.Tap("cancelButton");
    EXPECT_TRUE(game.Find<CommonPushButton>("tab2")->IsInteractable());
}

TEST_F(PartySelectFlow, DecliningTheSyncOnCloseStillCloses)
{
    Start();
    game.Tap("Arena defence");
    game.Tap("closeButton");
    game.Tap("Cancel");
    EXPECT_TRUE(server.Requests(SyncPath).empty());
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
}

// Each mode's cell says what the party is used for: no label is another's with words added, as "Versus Live" was of
// "Versus Live attack" and "Versus Live defence".
TEST_F(PartySelectFlow, EachUsedForLabelNamesAUseOfItsOwn)
{
    Start();
    std::vector<std::string> labels;
    for (int mode = ToInt(GameMode::stage); mode <= ToInt(GameMode::gvg); ++mode)
        labels.push_back(
            LocalizationText::Get("PartySelectTopParticipateCell-" + ToString(static_cast<GameMode>(mode))));
    for (const std::string& label : labels)
        for (const std::string& other : labels)
            if (&label != &other)
                EXPECT_EQ(other.find(label), std::string::npos) << "\"" << label << "\" in \"" << other << "\"";
}

TEST_F(PartySelectFlow, TheStageAlwaysUsesTheFirstDeck)
{
    Start();
    game.Tap("tab3");
    game.Tap("Story stages");
    EXPECT_TRUE(game.Toasted("The story stages always use Party 1."));
    game.Tap("closeButton");
    EXPECT_TRUE(server.Requests(AssignmentPath).empty());
}

TEST_F(PartySelectFlow, ACopiedDeckIsPastedWithItsMembersButNotItsName)
{
    Start();
    game.Tap("Paste");
    EXPECT_TRUE(game.Shows("Copy a party first."));
    game.Tap("OK");

    game.Tap("tab2");
    game.Tap("copyButton");
    game.Tap("Copy");
    game.Tap("tab3");
    game.Tap("pasteButton");
    EXPECT_TRUE(game.Shows("Put the members of \"Nocturne\" into \"Bloom\"? It keeps its own name."));
    game.Tap("Paste");
    EXPECT_TRUE(game.Toasted("The party was pasted."));
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    const JsonValue sent = SentDeck();
    EXPECT_EQ(sent["deck_number"].Int(), 3);
    EXPECT_EQ(sent["name"].String(), "Bloom");
    const auto units = EntityRepository::Get<DeckEntity>()->GetDeck(3)->PlayerDeck()->player_deck_units;
    std::vector<int> ids;
    for (const auto& unit : units)
        ids.push_back(unit->unit_id);
    EXPECT_EQ(ids, (std::vector<int>{205, 206, 207, 208, 202})) << "Nocturne's members";
    SavePicture("PartySelectFlow-Pasted");
}

TEST_F(PartySelectFlow, BatchTapsFillTheMarkedSlotAndConfirmClosesGaps)
{
    Start();
    game.Tap("Choose members");
    EXPECT_TRUE(game.Shows("Showing 13 of 13 members"));
    SavePicture("PartySelectFlow-Batch");

    // The deck is full, so the first slot is marked; a tap on it empties it, another member then fills it.
    game.Tap("slot1");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberPartySelect);
    EXPECT_EQ(UnitIds(), (std::vector<int>{0, 203, 204, 205, 206}));
    game.Tap("slot3");
    game.Tap("slot3");
    EXPECT_EQ(UnitIds(), (std::vector<int>{0, 203, 0, 205, 206}));
    game.Tap("Done");
    EXPECT_TRUE(game.Toasted("The gaps between members were closed."));
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(1)->PlayerDeck()->player_deck_units;
    std::vector<int> ids;
    for (const auto& unit : deck)
        ids.push_back(unit->unit_id);
    EXPECT_EQ(ids, (std::vector<int>{203, 205, 206, 0, 0})) << "the members moved forward";
    EXPECT_TRUE(game.Shows("Used for")) << "back to the deck view";
}

// A member already in the deck changes places with the marked slot's, each keeping her card; one from outside fills an
// emptied slot, and the mark moves on to the next empty one.
TEST_F(PartySelectFlow, BatchTapsOnTheGridSwapAMemberOfTheDeckOrFillTheMarkedSlot)
{
    Start();
    game.Tap("Choose members");
    ASSERT_EQ(CardOf(1), 4002);
    TapBatchMember(204);
    EXPECT_EQ(UnitIds(), (std::vector<int>{204, 203, 202, 205, 206}));
    EXPECT_EQ(CardOf(1), 0);
    EXPECT_EQ(CardOf(3), 4002) << "her card went with her";

    game.Tap("slot4");
    game.Tap("slot4");
    const auto outsider = BatchMember([](const auto& model) { return !model.DeckUnit(); });
    ASSERT_TRUE(outsider);
    const int newcomer = outsider->UnitId();
    TapBatchMember(newcomer);
    EXPECT_EQ(UnitIds(), (std::vector<int>{204, 203, 202, newcomer, 206}));
    EXPECT_TRUE(outsider->DeckUnit()) << "her cell is marked as in the deck";
    TapBatchMember(205);
    EXPECT_EQ(UnitIds(), (std::vector<int>{205, 203, 202, newcomer, 206})) << "every slot is full: the first is marked";

    game.Tap("Done");
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeck(1)->PlayerDeck()->player_deck_units;
    std::vector<std::pair<int, int>> units;
    for (const auto& unit : deck)
        units.emplace_back(unit->unit_id, unit->sub_unit_memoria_id);
    EXPECT_EQ(units, (std::vector<std::pair<int, int>>{{205, 0}, {203, 4003}, {202, 4002}, {newcomer, 0}, {206, 0}}));
}

TEST_F(PartySelectFlow, ClearThenCancelRestoresAndCloseInBatchSendsNothing)
{
    Start();
    game.Tap("Choose members");
    game.Tap("Clear");
    EXPECT_EQ(UnitIds(), (std::vector<int>{0, 0, 0, 0, 0}));
    game.Tap("cancelButton");
    EXPECT_TRUE(game.Shows("Undo the changes to this party's members?"));
    game.Tap("OK");
    EXPECT_EQ(UnitIds(), (std::vector<int>{202, 203, 204, 205, 206}));

    game.Tap("Choose members");
    game.Tap("Clear");
    game.Tap("closeButton");
    EXPECT_TRUE(game.Shows("Leave anyway?"));
    game.Tap("OK");
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
    EXPECT_TRUE(server.Requests(EditPath).empty());
}

TEST_F(PartySelectFlow, SortAndFilterAreStoredAndKeptForTheNextVisit)
{
    Start();
    game.Tap("Choose members");
    game.Tap("filterButton");
    game.Tap("SSR");
    EXPECT_TRUE(game.Shows("Showing 2 of 13"));
    game.Tap("Apply");
    EXPECT_TRUE(game.Shows("Showing 2 of 13 members"));
    game.Tap("sortButton.sortButton");
    game.Tap("Generation");
    game.Tap("Sort");

    game.Tap("closeButton");
    ASSERT_NE(game.TopView(), ViewNames::TownMemberPartySelect) << "nothing unsent";
    EXPECT_FALSE(StoredSettings::GetString(StoredSettingsKeys::FilterData()).empty()) << "stored on the device";
    game.Tap("deck");
    game.UntilView(ViewNames::TownMemberPartySelect);
    game.Tap("Choose members");
    EXPECT_TRUE(game.Shows("Showing 2 of 13 members")) << "the filter was kept";
    EXPECT_TRUE(game.Shows("Generation")) << "and the sort";
}

TEST_F(PartySelectFlow, AMemberChosenInTheUnitDialogIsSentAloneAtOnce)
{
    Start();
    game.Tap("slot2");
    game.UntilView(ViewNames::TownMemberUnitDialog);
    TapUnit("6,158");
    game.UntilView(ViewNames::TownMemberPartySelect);
    ASSERT_EQ(server.Requests(EditPath).size(), 1u);
    EXPECT_EQ(SentDeck()["player_deck_units"],
              JsonValue::Parse(R"([{"deck_number": 1, "position": 2, "sub_unit_memoria_id": 0, "unit_id": 210}])"))
        << "only the changed slot";
    EXPECT_EQ(UnitIds(), (std::vector<int>{202, 210, 204, 205, 206}));
}

// Daybreak is the deck of the guild raid and the event raids, with Blue Hour (3001) in its type A slot.
TEST_F(PartySelectFlow, WithTheRaidsBonusInPlaceNoBadgeShowsAndTheEventBonusIsAskedFor)
{
    OpenForGuildRaid({3001, 3005});
    EXPECT_FALSE(game.FindOrNull("recommendBadge"));
    EXPECT_EQ(RecommendationAsked()->BonusType(), BonusType::GameEvent) << "used by both raids, badge hidden";
}

TEST_F(PartySelectFlow, WithoutTheRaidsBonusTheBadgeShowsAndTheGuildRaidBonusIsAskedFor)
{
    OpenForGuildRaid({3005});
    EXPECT_TRUE(game.FindOrNull("recommendBadge")) << "type A has bonus memoria, and the deck holds none of them";
    EXPECT_EQ(RecommendationAsked()->BonusType(), BonusType::GuildRaid);
}

/// The bag of the screen on top, once it has been pushed.
template <class T>
Ref<T> Pushed(GameDriver& game, std::string_view view)
{
    game.UntilView(view);
    const auto bag = ViewDirector::Current().TopView()->Properties.As<T>();
    EXPECT_TRUE(bag) << view;
    return bag ? bag : New<T>();
}

// Every screen that edits the deck is given the very deck the party screen shows and keeps editing, not a copy.
TEST_F(PartySelectFlow, TheCardButtonsOpenTheirScreensWithTheShownDeck)
{
    Start();
    game.Tap("centerSkillButton");
    const auto skills = Pushed<TownMemberCenterSkillProperties>(game, ViewNames::TownMemberCenterSkill);
    EXPECT_TRUE(skills->IsUpdate());
    EXPECT_EQ(skills->SkillIds(), (std::vector<int64_t>{100, 101, 0, 0}));
    const Ref<BaseDeck> shown = skills->Deck();
    ASSERT_TRUE(shown);
    game.Back();
    game.UntilView(ViewNames::TownMemberPartySelect);

    game.Tap("memoriaThumbnailSet.slotB");
    const auto detail = Pushed<TownMemoriaDetailDialogProperties>(game, ViewNames::TownMemoriaDetailDialog);
    EXPECT_TRUE(detail->IsRequest());
    EXPECT_TRUE(detail->IsRemovable());
    EXPECT_EQ(detail->Deck(), shown);
    EXPECT_EQ(detail->SlotType(), MemoriaSlotType::type_b);
    EXPECT_EQ(detail->MemoriaId(), 3002);
    EXPECT_EQ(detail->MemoriaIds(), (std::vector<int>{3001, 3002, 3003, 3004}));
    EXPECT_EQ(detail->LimitedType(), MemoriaLimitedBonusUtility::GetLimitedType(3002));
    game.Back();
    game.UntilView(ViewNames::TownMemberPartySelect);

    game.Tap("subUnitMemoriaButton");
    const auto cards = Pushed<SubUnitMemoriaEditProperties>(game, ViewNames::TownSubUnitMemoriaEdit);
    EXPECT_EQ(cards->EditDeckType(), EditDeckType::Deck);
    ASSERT_TRUE(cards->EditableDeck());
    EXPECT_EQ(cards->EditableDeck()->Deck(), shown) << "edited in place";
    game.Back();
    game.UntilView(ViewNames::TownMemberPartySelect);

    // "Bloom" leaves its type C and D slots empty: those open the change dialog, with the deck's cards as they are.
    game.Tap("tab3");
    game.Tap("memoriaThumbnailSet.slotC");
    const auto change = Pushed<TownMemoriaChangeDialogProperties>(game, ViewNames::TownMemoriaChangeDialog);
    EXPECT_TRUE(change->IsRequest());
    ASSERT_TRUE(change->Deck());
    EXPECT_NE(change->Deck(), shown) << "another deck is shown now";
    EXPECT_EQ(change->SlotType(), MemoriaSlotType::type_c);
    EXPECT_EQ(change->MemoriaId(), 0);
    // The dialog puts its first card of the type into the slot of its own list at once.
    const std::vector<int> ids = change->MemoriaIds();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ((std::vector<int>{ids[0], ids[1], ids[3]}), (std::vector<int>{3009, 3010, 0}));
}

// A card grown from its slot here changes no slot, yet it raises the centre who wears it: the deck's total follows.
TEST_F(PartySelectFlow, ACardGrownFromItsSlotRaisesTheDecksTotalPower)
{
    Start();
    const auto shownTotal = [&] { return game.Find<UILocalizationText>("totalDeckPowerText")->Graphic()->GetText(); };
    const auto deckTotal = [] { return EntityRepository::Get<DeckEntity>()->GetDeck(1)->TotalBattlePoint(); };
    const int64_t before = deckTotal();
    EXPECT_EQ(shownTotal(), Format("{0:N0}", before));

    game.Tap("memoriaThumbnailSet.slotA");
    game.UntilView(ViewNames::TownMemoriaDetailDialog);
    game.Tap("Enhance").Tap("singleEnhanceButton.button");
    game.Until([] { return !FindComponents<CommonParameterBox>().empty(); }, "the parameter box").UntilStill();
    game.Tap("backgroundButton");
    game.Back();
    game.UntilView(ViewNames::TownMemberPartySelect).Settle();

    EXPECT_GT(deckTotal(), before);
    EXPECT_EQ(shownTotal(), Format("{0:N0}", deckTotal()));
}

// Taps are held off while the screen moves between its two modes, and given back should it go mid-way.
TEST_F(PartySelectFlow, TheModeAnimationHoldsOffTapsUntilItEndsOrTheScreenGoes)
{
    const auto isBlocking = [] { return ComponentLocator::Get<TapBlocker>()->IsBlocking(); };
    Start();
    // Tapped without waiting for the screen to settle.
    const auto tap = [this](std::string_view button) { game.Find<CommonPushButton>(button)->OnClickUp().Invoke(); };
    tap("batctSelectButton");
    game.Advance(0.1); // mid-way through the move
    EXPECT_TRUE(isBlocking());
    game.Settle();
    EXPECT_FALSE(isBlocking());
    EXPECT_FALSE(game.FindOrNull("participateContents")) << "the deck view's parts hide";

    tap("cancelButton");
    game.Advance(0.1); // mid-way through the move
    EXPECT_TRUE(isBlocking());
    ViewDirector::Current().Pop();
    game.Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownMemberPartySelect);
    EXPECT_FALSE(isBlocking()) << "the screen went before its animation ended";
}

// The sample's five tabs overflow the strip, so it scrolls and its end buttons take it to either end.
TEST_F(PartySelectFlow, TheTabStripScrollsAndItsCursorsShowWhileAnEndIsOutOfSight)
{
    Start();
    const auto shown = [this](std::string_view id) { return static_cast<bool>(game.FindOrNull(id)); };
    const Handle<ScrollRect> strip = game.Find<ScrollRect>("tabScroll");
    EXPECT_TRUE(game.Find<PartySelectTopTabCursor>("tabCursor")->IsActive());
    EXPECT_LT(strip->Viewport()->Size().x, strip->Content()->Size().x) << "the strip does not fit";
    EXPECT_FALSE(shown("tabLeftButton"));
    EXPECT_TRUE(shown("tabRightButton"));

    game.Tap("tabRightButton");
    EXPECT_FLOAT_EQ(strip->NormalizedPosition().x, 1);
    EXPECT_TRUE(shown("tabLeftButton"));
    EXPECT_FALSE(shown("tabRightButton")) << "the end is in sight";

    // Part way along, both ends are out of sight.
    strip->SetNormalizedPosition(Axis::Horizontal, 0.5f);
    game.Settle();
    EXPECT_TRUE(shown("tabLeftButton"));
    EXPECT_TRUE(shown("tabRightButton"));

    game.Tap("tabLeftButton");
    EXPECT_FLOAT_EQ(strip->NormalizedPosition().x, 0);
    EXPECT_FALSE(shown("tabLeftButton"));
    EXPECT_TRUE(shown("tabRightButton"));
    game.Tap("tab3");
    EXPECT_TRUE(game.Shows("Bloom")) << "the tabs still answer inside the strip";
}

// A deck's total counts each member as that deck has her: with the card she wears there, or with none, as the deck
// model and the server count her (Versus Live registers its deck at the server's figure). The sample's Rin wears her
// card in Nocturne alone (7,082 there, 6,471 without), and Hinata and Sakura theirs in Daybreak alone (8,438 and 7,157
// there, Hinata's outfit's attack counted; Sakura 6,396 elsewhere).
TEST_F(PartySelectFlow, EachDecksTotalCountsItsMembersAsThatDeckHasThem)
{
    Start();
    const auto shownTotal = [&] { return game.Find<UILocalizationText>("totalDeckPowerText")->Graphic()->GetText(); };
    for (const auto& [deckNumber, total] : {std::pair{1, "51,906"}, {2, "47,561"}, {3, "43,811"}}) {
        game.Tap(Format("tab{0}", deckNumber)).Settle();
        EXPECT_EQ(shownTotal(), total) << deckNumber;
        EXPECT_EQ(shownTotal(),
                  Format("{0:N0}", EntityRepository::Get<DeckEntity>()->GetDeck(deckNumber)->TotalBattlePoint()))
            << deckNumber;
    }
}

} // namespace
} // namespace Orvel
