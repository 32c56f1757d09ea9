/*
 * Exercises SeatRivalsApart, which edits a battle result in place: a defending unit whose member
 * also stands in the attacking deck gives way to a member whom neither deck holds. Both decks are
 * built from bare avatar ids and handed over in one result. The defence is then read back to see
 * who was seated, and the attack to see that it was left alone.
 */
#include "network/apis/units/battle_records.h"
#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"
#include "tutorial/battle/tutorial_rivals.h"

namespace Orvel::TutorialBattles {
namespace {

class TutorialRivals : public EngineTest {
public:
    TutorialRivals() { LoadSampleMasterData(); }

    static Ref<BattleUnitDeck> Deck(std::vector<int> avatarIds, std::vector<int> reserveIds = {})
    {
        auto deck = New<BattleUnitDeck>();
        // The pairs hold pointers so that push_back reaches the deck's own vectors; pairs of
        // values would fill copies.
        for (const auto& [ids, units] :
             {std::pair{&avatarIds, &deck->forward_units}, {&reserveIds, &deck->reserve_units}})
            for (const int id : *ids) {
                auto unit = New<BattleUnitInfo>();
                unit->avatar_id = id;
                units->push_back(unit);
            }
        return deck;
    }

    static std::vector<int> AvatarIds(const std::vector<Ref<BattleUnitInfo>>& units)
    {
        std::vector<int> ids;
        for (const auto& unit : units)
            ids.push_back(unit->avatar_id);
        return ids;
    }
};

TEST_F(TutorialRivals, ARivalWhoIsOneOfHerMembersGivesWayToAMemberWhomNeitherSideHas)
{
    struct Case {
        const char* what;
        std::vector<int> hers;
        std::vector<int> rivals;
        std::vector<int> seated;
    };
    // Ids such as 1081 and 2081 belong to the same member, and either one rules her out. In the
    // third case 1011 excludes 2011, 2021 is a rival and 2031 is hers, so 2041 is the first one
    // free.
    const Case cases[] = {
        // Her centre Akane against the boss's Akane, Mio and Kaede: Aoi, on her first card, takes Akane's place.
        {"her centre", {1081, 2021, 2051}, {2081, 2091, 2101}, {2011, 2091, 2101}},
        // Her Rin, and a centre Hinata, against Rin and Hinata: each gives way to the next stranger.
        {"two of hers", {1021, 2021, 2051}, {2051, 2021, 2061}, {2011, 2031, 2061}},
        // A stranger is never one who already stands on either side.
        {"the first strangers taken", {1011, 2031, 2051}, {2051, 2021, 2061}, {2041, 2021, 2061}},
        {"none of hers", {1091, 2021, 2051}, {2041, 2061, 2071}, {2041, 2061, 2071}},
    };
    for (const Case& c : cases) {
        BattleBattleResult result;
        result.attack_unit_deck = Deck(c.hers);
        result.defense_unit_deck = Deck(c.rivals);
        SeatRivalsApart(result);
        EXPECT_EQ(AvatarIds(result.defense_unit_deck->forward_units), c.seated) << c.what;
        EXPECT_EQ(AvatarIds(result.attack_unit_deck->forward_units), c.hers) << c.what;
    }
}

TEST_F(TutorialRivals, TheStrangerWearsHerOwnCostumeAndHairAndReservesCountOnBothSides)
{
    BattleBattleResult result;
    result.attack_unit_deck = Deck({1081, 2021}, {2051});
    result.defense_unit_deck = Deck({2011}, {2051});
    result.defense_unit_deck->reserve_units[0]->costume_id = 51;
    SeatRivalsApart(result);
    const BattleUnitInfo& stranger = *result.defense_unit_deck->reserve_units[0];
    // 2011 already defends, 2021 attacks and 2051 is in both reserves, so 2031 comes next. The
    // costume of 51 set above must not carry over to her.
    EXPECT_EQ(stranger.avatar_id, 2031);
    EXPECT_EQ(stranger.costume_id, 31);
    EXPECT_EQ(stranger.hair_id, 3);
}

} // namespace
} // namespace Orvel::TutorialBattles
