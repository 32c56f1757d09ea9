/*
 * Checks the rules behind the member top: how a deck becomes a list of icons and then pages, which
 * icon is selected, which slot a member may take, what is recommended and how an avatar is shown.
 * The deck tests share one path: change the sample documents if needed, sign in, then hand the
 * resulting deck to the rules. A change to the documents has to come before the sign-in that is to
 * read it, while a change to the deck or its equipment acts on the next call. The tests of the
 * view modes work on plain values and need no deck.
 */
#include "base/containers/collections.h"
#include "common/equipment/equipment_auto_selection_all_model.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/api_test.h"
#include "town/member/top/member_top_rules.h"

namespace Orvel::MemberTop {
namespace {

/// The sample player's produce deck: her centre, members 202 to 206 in the first five slots, and the seven others
/// waiting.
class MemberTopRules : public ApiTest {
public:
    // Signs in with the sample documents as they stand at that moment. A test may call it again to
    // read documents it has changed since, or to drop what it did to the deck.
    Ref<Deck> SignIn()
    {
        SignInSamplePlayer();
        return EntityRepository::Get<DeckEntity>()->ProduceDeck();
    }

    /// Empties the sample deck's slots from that position on, before signing in.
    void EmptySlotsFrom(int position)
    {
        // Only the first deck of the document is changed. Positions count from 1, so 3 keeps
        // members 202 and 203, and 1 empties the whole deck. The slots themselves stay, with unit
        // id 0, and so still show as blank places.
        for (JsonValue& slot : samplePlayer.Document("shared/units/decks").At(0)["player_deck_units"].Items())
            if (slot["position"].Int() >= position)
                slot["unit_id"] = 0;
    }

    // A blank icon has no avatar and reads as 0, so the result has one entry for each icon and its
    // indexes match the list.
    static std::vector<int> UnitIds(const MemberTopAvatarIconModels& models)
    {
        return Select(models, [](const auto& model) { return model->Avatar() ? model->UnitId() : 0; });
    }

    static std::vector<int> DeckUnitIds(const DeckPlayerDeck& deck)
    {
        return Select(deck.player_deck_units, &DeckPlayerDeckUnit::unit_id);
    }
};

TEST_F(MemberTopRules, TheListIsTheFrontTheSupportAndThenTheWaitingStrongestFirst)
{
    // Two waiting members of equal power keep their order in the team: Akane (208) is made as strong as Noa (207).
    JsonValue::Array& units = samplePlayer.Document("shared/units/sub_units").Items();
    // Gives a reference into the sample document, so assigning to it changes what the next sign-in
    // reads. The id has to be one of the sample's sub units, because the unit found is used
    // directly.
    const auto powerOf = [&](int unitId) -> JsonValue& {
        return (*std::ranges::find_if(units, [&](const JsonValue& unit) {
            return unit["character"]["unit_id"].Int() == unitId;
        }))["character"]["total_battle_point"];
    };
    powerOf(208) = powerOf(207);
    const auto deck = SignIn();
    const auto models = BuildModels(*deck, false);

    const auto front = Where(models, [](const auto& model) { return model->TeamType() == TeamType::Front; });
    ASSERT_FALSE(front.empty());
    EXPECT_TRUE(models[0]->IsMainUnit()) << "the centre first";
    const auto waiting = Where(models, [](const auto& model) { return model->TeamType() == TeamType::Waiting; });
    // By the sample's powers: Aoi 9,618, Koharu 7,840, Noa and Akane 6,370, Kaede 6,158, Shiori 6,056, Mio 5,978 and
    // Luna 5,776.
    EXPECT_EQ(UnitIds(waiting), (std::vector{201, 211, 207, 208, 210, 214, 209, 212}));
    EXPECT_EQ(UnitIds(models).size(), models.size());
    // No front or support icon may follow the first waiting one. The checks above pick out one
    // team at a time and would not notice such a mix.
    EXPECT_TRUE(std::is_partitioned(models.begin(), models.end(),
                                    [](const auto& model) { return model->TeamType() != TeamType::Waiting; }));
}

TEST_F(MemberTopRules, OnlyTheFirstEmptySlotCarriesTheInvitationBadge)
{
    // Slots 4 and 5 become blank: one to carry the badge and at least one more that must go
    // without it.
    EmptySlotsFrom(4);
    const auto deck = SignIn();
    // The second argument says whether the badge may show at all. With false even the first blank
    // goes without.
    const auto noBadge = BuildModels(*deck, false);
    EXPECT_FALSE(Any(noBadge, [](const auto& model) { return model->IsBadgeEmptySlot; }));

    const auto models = BuildModels(*deck, true);
    const auto blanks = Where(models, [](const auto& model) { return model->IsBlank(); });
    ASSERT_GE(blanks.size(), 2u);
    EXPECT_TRUE(blanks[0]->IsBadgeEmptySlot);
    EXPECT_TRUE(blanks[0]->IsBadge());
    EXPECT_FALSE(Any(std::vector(blanks.begin() + 1, blanks.end()), [](const auto& m) { return m->IsBadgeEmptySlot; }));

    const Pages pages = Paginate(models, 6);
    // The page check answers for the support alone. The sample's five slots all belong to the
    // front, so the badged blank is a front one here and both sides are false.
    EXPECT_EQ(HasSupportEmptySlotBadge(pages), blanks[0]->TeamType() == TeamType::Support);
}

TEST_F(MemberTopRules, TheSelectionFollowsTheUnitOrTheSlotLastFilled)
{
    EmptySlotsFrom(3);
    const auto deck = SignIn();
    const auto models = BuildModels(*deck, false);
    const int firstBlank = FindIndex(models, [](const auto& model) { return model->IsBlank(); });
    // The centre, 202 and 203 stay filled, so the first blank should be at index 3. Were it at 1,
    // the member before it would be the centre, and the check of the emptied slot below could not
    // be told from the fallback to models[0].
    ASSERT_GT(firstBlank, 1);

    EXPECT_EQ(ChooseSelected(models, UnitConstants::EmptyUnitId, 0), models[0]) << "with no unit, the centre";
    EXPECT_EQ(ChooseSelected(models, UnitConstants::EmptyUnitId, firstBlank + 1), models[firstBlank - 1])
        << "the member just before an emptied slot";
    // Member 210 waits outside the deck, so this shows that the search by unit covers the whole
    // list and not just the slots.
    const int waiting = FindIndex(models, [](const auto& model) { return model->UnitId() == 210; });
    EXPECT_EQ(ChooseSelected(models, 210, 0), models[waiting]);
    EXPECT_EQ(ChooseSelected(models, 999, 0), models[0]) << "a unit in neither the deck nor the waiting";
    // With no icons there is no centre to fall back on, and the result is null.
    EXPECT_FALSE(ChooseSelected({}, 210, 0));
}

TEST_F(MemberTopRules, PagesCutTheListInOrderAndNameTheirTeams)
{
    const auto models = BuildModels(*SignIn(), false);
    const Pages pages = Paginate(models, 6);
    // Rounds up: the centre, five slots and eight waiting members make 14 icons, and (14 + 5) / 6
    // is 3 pages, of 6, 6 and 2. The formula holds only because the front fills its page exactly;
    // a shorter front would leave places unused.
    ASSERT_EQ(pages.size(), (models.size() + 5) / 6);
    EXPECT_EQ(pages[0].front(), models[0]);
    EXPECT_EQ(pages.back().back(), models.back());
    EXPECT_EQ(PageOf(pages, models.back().Get()), Count(pages) - 1);
    // Without an icon to look for, the first page is the answer.
    EXPECT_EQ(PageOf(pages, nullptr), 0);
    EXPECT_EQ(Paginate(models, 0).size(), models.size()) << "a page holds at least one icon";

    // With no page to go by, the number decides.
    for (const auto& [page, team] : std::vector<std::pair<int, TeamType>>{{-1, TeamType::Front},
                                                                          {0, TeamType::Front},
                                                                          {1, TeamType::Support},
                                                                          {2, TeamType::Waiting},
                                                                          {5, TeamType::Waiting}})
        EXPECT_EQ(TeamTypeOfPage(Pages{}, page), team) << page;
    // The sample deck has no support, so its second page already holds waiting members.
    EXPECT_EQ(TeamTypeOfPage(pages, 0), TeamType::Front);
    // Makes sure of what the next check rests on: with any support in the deck, page 1 would be a
    // support page.
    ASSERT_FALSE(Any(models, [](const auto& model) { return model->TeamType() == TeamType::Support; }));
    EXPECT_EQ(TeamTypeOfPage(pages, 1), TeamType::Waiting);
}

TEST_F(MemberTopRules, EachTeamStartsAPageOfItsOwn)
{
    // A page holds six icons. A front of the centre and three places must not show two of the bench beside them, and
    // three places of the support behind a full front must not show three of the bench as the support.
    struct Case {
        int places;
        std::vector<size_t> sizes;
        std::vector<TeamType> teams;
    };
    // With 3 places the front is the centre and three members, and the two dropped from the deck
    // join the eight waiting: 4, then 10 cut into 6 and 4. With 8 places the centre and five
    // members fill the front, the three added places form the support, and the eight waiting are
    // cut into 6 and 2.
    for (const Case& each : std::vector<Case>{
             {3, {4, 6, 4}, {TeamType::Front, TeamType::Waiting, TeamType::Waiting}},
             {8, {6, 3, 6, 2}, {TeamType::Front, TeamType::Support, TeamType::Waiting, TeamType::Waiting}}}) {
        // Signs in for each case, so that the second starts from the sample's five slots and not
        // from the three that the first left.
        const auto deck = SignIn();
        // Works on a copy, and the deck takes up the new places only through SetPlayerDeck below.
        const auto record = deck->PlayerDeck()->Clone();
        auto& units = record->player_deck_units;
        // Only shortens. Growing the vector this way would add entries without a deck number or
        // position, so missing places are made one by one below.
        units.resize(std::min(units.size(), static_cast<size_t>(each.places)));
        while (Count(units) < each.places) {
            const auto place = New<DeckPlayerDeckUnit>();
            place->deck_number = record->deck_number;
            // Counted before the new place is added, so the sixth place gets position 6. No unit
            // is set, which leaves the place blank.
            place->position = Count(units) + 1;
            units.push_back(place);
        }
        deck->SetPlayerDeck(*record);

        const Pages pages = Paginate(BuildModels(*deck, false), 6);
        EXPECT_EQ(Select(pages, [](const auto& page) { return page.size(); }), each.sizes) << each.places;
        for (int page = 0; page < Count(pages); ++page) {
            EXPECT_TRUE(All(pages[static_cast<size_t>(page)],
                            [&](const auto& model) { return model->TeamType() == TeamTypeOfPage(pages, page); }))
                << each.places << " places, page " << page << " mixes two teams";
            // The sizes above do not stop the test when they differ, so a surplus page must not
            // read past the expected teams.
            if (page < Count(each.teams))
                EXPECT_EQ(TeamTypeOfPage(pages, page), each.teams[static_cast<size_t>(page)]) << page;
        }
    }
}

TEST_F(MemberTopRules, AMemberJoinsTheTappedSlotButNeverLeavesAGap)
{
    EmptySlotsFrom(3);
    const auto deck = SignIn();
    // Members stand in slots 1 and 2, so a tap on slot 5 leads to slot 3, which keeps the filled
    // slots together from the first one on.
    EXPECT_EQ(GetAssignDeckPosition(*deck, 5), 3) << "past the members, the slot after the last";
    EXPECT_EQ(GetAssignDeckPosition(*deck, 1), 1) << "a filled slot is replaced";
    EXPECT_EQ(GetAssignDeckPosition(*deck, 3), 3);

    // Each call starts again from 202 and 203, since the result is a new deck and the one passed
    // in does not change. Putting 203 in slot 1 therefore swaps it with 202 instead of listing it
    // twice.
    EXPECT_EQ(DeckUnitIds(*AssignedDeck(*deck, 3, 210)), (std::vector{202, 203, 210, 0, 0}));
    EXPECT_EQ(DeckUnitIds(*AssignedDeck(*deck, 1, 203)), (std::vector{203, 202, 0, 0, 0})) << "members change places";
    EXPECT_EQ(DeckUnitIds(*AssignedDeck(*deck, 1, UnitConstants::EmptyUnitId)), (std::vector{203, 0, 0, 0, 0}))
        << "a removal closes the gap";
    EXPECT_EQ(DeckUnitIds(*deck->PlayerDeck()), (std::vector{202, 203, 0, 0, 0})) << "the deck itself is left alone";

    // The deck from the first sign-in still has its members; the second sign-in is what reads the
    // emptied slots.
    EmptySlotsFrom(1);
    EXPECT_EQ(GetAssignDeckPosition(*SignIn(), 4), 1) << "an empty deck fills its first slot";
}

TEST_F(MemberTopRules, TheRecommendationPrefersTheExclusiveEffectThenStrengthAndSkipsWornCards)
{
    // Each candidate is an id, a strength and whether its effect is exclusive to the member. The
    // second argument of the calls below lists the cards already worn, which are passed over.
    const std::vector<SubUnitMemoriaCandidate> opened{{4001, 50, false}, {4002, 80, false}, {4003, 80, false},
                                                      {4004, 30, true},  {4005, 90, true},  {4006, 80.5f, false}};
    EXPECT_EQ(ChooseRecommendedSubUnitMemoria(opened, {}), 4005);
    EXPECT_EQ(ChooseRecommendedSubUnitMemoria(opened, {4005}), 4004) << "an exclusive effect beats strength";
    // Cut to a whole number, 80.5 would tie with the two cards of strength 80, and 4002 would win
    // by its lower id.
    EXPECT_EQ(ChooseRecommendedSubUnitMemoria(opened, {4004, 4005}), 4006) << "a fraction of strength counts";
    EXPECT_EQ(ChooseRecommendedSubUnitMemoria(opened, {4004, 4005, 4006}), 4002) << "equal strength goes by id";
    EXPECT_EQ(ChooseRecommendedSubUnitMemoria(opened, {4001, 4002, 4003, 4004, 4005, 4006}), std::nullopt);
    EXPECT_EQ(ChooseRecommendedSubUnitMemoria({}, {}), std::nullopt);

    const auto deck = SignIn();
    EXPECT_EQ(WornSubUnitMemoriaIds(*deck->PlayerDeck()), (std::vector{4002, 4003}));
}

TEST_F(MemberTopRules, TheMemoriaRecommendationGoesAfterARaidBeforeAGuildRaid)
{
    // The deck is not needed, but signing in fills the entity that is read next.
    SignIn();
    const auto assignments = EntityRepository::Get<DeckAssignmentEntity>();
    EXPECT_EQ(DefaultBonusType(*assignments, 1), BonusType::GameEvent) << "deck 1 is in both";
    EXPECT_EQ(DefaultBonusType(*assignments, 2), BonusType::Unspecified);
    EXPECT_EQ(DefaultBonusType(*assignments, 3), BonusType::Unspecified);
}

TEST_F(MemberTopRules, AutomaticDetachTakesOnlyUnlockedPiecesAndEquipPicksOnlyBetterOnes)
{
    const auto deck = SignIn();
    const auto& centre = deck->MainUnit();
    const auto worn = Where(centre->Equipments(), [](const auto& slot) { return !slot->IsEmpty(); });
    // Two worn pieces are needed, so that locking the first still leaves one to take off.
    ASSERT_GE(worn.size(), 2u);
    EXPECT_EQ(AutoDetachIds(centre->Equipments()), Select(worn, &TeamUnitEquipment::PlayerEquipmentId));

    // The lock is set on the piece that the slot refers to, so the next call sees it without a new
    // sign-in.
    worn[0]->Equipment()->IsLocked = true;
    const auto detached = AutoDetachIds(centre->Equipments());
    EXPECT_FALSE(Contains(detached, worn[0]->PlayerEquipmentId())) << "a locked piece stays on";
    EXPECT_EQ(detached.size(), worn.size() - 1);
    for (const auto& slot : worn)
        slot->Equipment()->IsLocked = true;
    EXPECT_TRUE(AutoDetachIds(centre->Equipments()).empty()) << "nothing to take off sends nothing";

    // What the automatic equipment picks is spare, fits its slot and beats what the slot holds.
    const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
    for (const auto& unit : deck->SubUnits()) {
        // For a member with nothing better to spare the selection is empty, and the loop checks
        // nothing.
        for (const int id : EquipmentAutoSelectionAllModel(unit->UnitType(), unit->Equipments()).Select()) {
            const auto piece = pieces->Get(id);
            EXPECT_FALSE(piece->IsEquipped()) << id;
            // The selection gives ids without their slots, so it is enough that one slot, asked
            // with its own type, holds something weaker than the piece.
            EXPECT_TRUE(Any(unit->Equipments(), [&](const auto& slot) {
                return slot->IsWeakerThan(slot->EquipmentType(), *piece);
            })) << id;
        }
        // Each slot says who may wear it: the unit's own type is not asked.
        const auto picked = EquipmentAutoSelectionAllModel(unit->UnitType(), unit->Equipments()).Select();
        for (const UnitType other : {UnitType::strength, UnitType::agility, UnitType::intelligence})
            EXPECT_EQ(EquipmentAutoSelectionAllModel(other, unit->Equipments()).Select(), picked);
    }
}

TEST(MemberTopViewModes, TheMovieIsForTheRarestAndForACentreWithAPhotoButNeverForOg)
{
    struct Case {
        AvatarRarity rarity;
        bool isMainUnit;
        bool isSetCenterPhoto;
        bool isOg;
        bool allowed;
    };
    // The refused rows without isOg each miss a condition: ssr is not rare enough, a photo does
    // not count for a member who is not the centre, and a centre needs her photo. The last two
    // rows repeat allowed ones with only isOg turned on, so it outweighs both ways to a movie.
    for (const Case& c : {
             Case{AvatarRarity::ur, false, false, false, true},
             Case{AvatarRarity::lr, false, false, false, true},
             Case{AvatarRarity::ssr, false, false, false, false},
             Case{AvatarRarity::n, false, true, false, false},
             Case{AvatarRarity::n, true, true, false, true},
             Case{AvatarRarity::r, true, false, false, false},
             Case{AvatarRarity::ur, false, false, true, false},
             Case{AvatarRarity::n, true, true, true, false},
         })
        EXPECT_EQ(IsAllowedToMovieMode(c.rarity, c.isMainUnit, c.isSetCenterPhoto, c.isOg), c.allowed)
            << ToString(c.rarity) << c.isMainUnit << c.isSetCenterPhoto << c.isOg;
}

TEST(MemberTopViewModes, AnAvatarOpensInItsStoredModeOrItsMovieAndNeverInAMovieItLacks)
{
    using enum ViewMode;
    // The second argument says whether the avatar may have a movie. It decides the mode when none
    // is stored, and otherwise only turns down a stored movie.
    EXPECT_EQ(InitialViewMode(std::nullopt, true), AvatarMovie);
    EXPECT_EQ(InitialViewMode(std::nullopt, false), Photo2D);
    EXPECT_EQ(InitialViewMode(AvatarMovie, false), Photo2D) << "a stored movie the avatar may not have";
    EXPECT_EQ(InitialViewMode(Avatar3D, true), Avatar3D);
    EXPECT_EQ(InitialViewMode(Photo2D, true), Photo2D);
}

TEST(MemberTopViewModes, TheButtonCyclesThroughTheModesAndLabelsThem)
{
    using enum ViewMode;
    EXPECT_EQ(NextViewMode(Photo2D, true), Avatar3D);
    EXPECT_EQ(NextViewMode(Avatar3D, true), AvatarMovie);
    EXPECT_EQ(NextViewMode(AvatarMovie, true), Photo2D);
    // Without a movie the cycle has two steps, and Avatar3D leads straight back to the photo.
    EXPECT_EQ(NextViewMode(Photo2D, false), Avatar3D);
    EXPECT_EQ(NextViewMode(Avatar3D, false), Photo2D);

    EXPECT_EQ(LabelOf(Photo2D, true), ViewModeLabel::Photo);
    // The mode alone does not settle the label: on Avatar3D it reads Movie when there is one to go
    // to, and ThreeD when there is none.
    EXPECT_EQ(LabelOf(Avatar3D, true), ViewModeLabel::Movie);
    EXPECT_EQ(LabelOf(Avatar3D, false), ViewModeLabel::ThreeD);
    EXPECT_EQ(LabelOf(AvatarMovie, true), ViewModeLabel::ThreeD);
}

TEST(MemberTopViewModes, StoredModesAreReadByAvatarAndAnythingButAnObjectIsEmpty)
{
    // The keys are avatar ids written as text and the values are mode numbers, so 1 reads as
    // Avatar3D.
    const JsonValue pairs = JsonValue::Parse(R"({"2012": 1, "2021": "x"})");
    EXPECT_EQ(StoredViewMode(pairs, 2012), ViewMode::Avatar3D);
    EXPECT_EQ(StoredViewMode(pairs, 2021), std::nullopt) << "not a number";
    EXPECT_EQ(StoredViewMode(pairs, 2031), std::nullopt);
    EXPECT_EQ(StoredViewMode(JsonValue::Parse("[1, 2]"), 2012), std::nullopt);
}

TEST_F(MemberTopRules, AStoredMapThatIsNotAnObjectReadsAsEmpty)
{
    // Whatever text is stored, loading has to give an object, because a mode is saved by adding a
    // key to it. Valid JSON of another kind is treated like text that does not parse.
    for (const std::string_view stored : {"", "[1, 2]", "3", "{not json"}) {
        StoredSettings::SetString(StoredSettingsKeys::AvatarIdViewModePairs(), std::string(stored));
        const JsonValue pairs = CenterPhotoUtility::LoadAvatarIdViewModePairsPreferences();
        EXPECT_TRUE(pairs.IsObject() && pairs.Members().empty()) << stored;
    }
    // The way back: a saved map goes through the stored text and must give the same mode for the
    // same id.
    JsonValue pairs = JsonValue::Object();
    pairs["2012"] = ToInt(ViewMode::Avatar3D);
    CenterPhotoUtility::SaveAvatarIdViewModePairsPreferences(pairs);
    EXPECT_EQ(StoredViewMode(CenterPhotoUtility::LoadAvatarIdViewModePairsPreferences(), 2012), ViewMode::Avatar3D);
}

} // namespace
} // namespace Orvel::MemberTop
