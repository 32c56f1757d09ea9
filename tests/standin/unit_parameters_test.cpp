#include "tools/standin/unit_parameters.h"

#include "core/settings/environment.h"
#include "engine/net/http.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/memoria_parameters.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"
#include "masterdata/units/growth.h"
#include "network/apis/cards/equipment.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/unit.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/session_flow.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace Orvel {
namespace {

// Served by the fixture itself, so that a test can reach RecountUnits, which needs a handler's
// Call, without sending a game request that would change something else as well.
constexpr std::string_view Recount = "/test/recount";

/// The stand-in's units, as they answer what each one is.
class StandInUnitParameters : public SessionFlow {
protected:
    // The route is served before the session is refreshed. Tests that serve a further route of
    // their own keep the same order and call RefreshSession() again after it.
    StandInUnitParameters()
    {
        server.Serve(std::string(Recount), [](StandIn::Call& call) {
            StandIn::RecountUnits(call);
            // The answer is empty on purpose: RecountUnits leaves its result in the server's
            // documents, and the tests read it from there.
            return JsonValue::Object{};
        });
        RefreshSession();
    }

    // Runs the recount and then reads the documents that it wrote. Tests that need just the side
    // effect call it and drop the result.
    JsonValue Recounted()
    {
        Post(Recount, "{}");
        return Units();
    }

    // Gathers the documents that a recount is held to into one value, so that a single comparison
    // covers members, centres, the current centre and the character ranks. The ranks sit inside
    // the archive's index and are picked out of it.
    JsonValue Units() const
    {
        return JsonValue::Object{{"sub_units", server.Document("shared/units/sub_units")},
                                 {"main_units", server.Document("shared/units/main_units")},
                                 {"center", server.Document("shared/units/center")},
                                 {"trust", server.Document("api/archive/index")["player_character_ranks"]}};
    }

    // Gives back a copy, so a member read before a request keeps her old figures and can be
    // compared with a later read. An unknown id throws, which ends the test there instead of
    // letting it compare empty values.
    JsonValue Member(int unitId) const
    {
        // Held in a local so that the items walked below stay alive for the whole loop.
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit;
        throw std::runtime_error("no such member");
    }

    // The id must be one that the document holds, because the found item is dereferenced without a
    // check.
    JsonValue Piece(int id) const
    {
        return *server.Document("shared/cards/equipments").FindItem("player_equipment_id", id);
    }

    /// The pieces that a member wears, by id.
    std::vector<int> Worn(int unitId) const
    {
        std::vector<int> worn;
        const JsonValue pieces = server.Document("shared/cards/equipments");
        // A piece whose is_main_unit is true belongs to a centre and is left out even if the id
        // matches. The ids come in the order of the document, and the tests compare them as an
        // ordered list, so a piece appended to the document is expected last.
        for (const JsonValue& piece : pieces.Items())
            if (piece["unit_id"] == JsonValue(unitId) && !(piece["is_main_unit"] == JsonValue(true)))
                worn.push_back(piece["player_equipment_id"].Int());
        return worn;
    }

    static constexpr int Hinata = 202;
    static constexpr int Rin = 205;
};

// The sample must be a fixed point of the recount: working the figures out again from stars,
// pieces, cards and decks may not move one of them. When a sample document is edited by hand, the
// recounted values printed on failure are the ones that it should hold.
TEST_F(StandInUnitParameters, TheSampleUnitsReadAsWhatTheyAreMakesThem)
{
    // Has to be read first, since Recounted() overwrites the very documents that this compares.
    const JsonValue sample = Units();
    const JsonValue recounted = Recounted();
    EXPECT_EQ(sample, recounted) << recounted.ToJson();
}

TEST_F(StandInUnitParameters, EachFinalFigureIsItsBaseValueRaisedByTheRiseShownBesideIt)
{
    // The status details show a base value (under its base parameter) and the final one with its rise: the two read
    // as one sum, pieces' basic status included, to the tenth of a percent that the rise is shown with.
    const JsonValue units = Recounted();
    // Counts the figures that stand higher than their percentage alone explains, so that the test
    // cannot pass on a sample where no piece adds anything.
    size_t raisedByPieces = 0;
    for (const char* group : {"sub_units", "main_units"})
        for (const JsonValue& unit : units[group].Items())
            for (const auto& [key, base] : unit["base_battle_parameter"].Members()) {
                const JsonValue* final = unit["battle_parameter"].Find(key);
                const JsonValue* rise = unit["battle_parameter_up_rate"].Find(key);
                // A base value without a final figure under the same key has nothing to be
                // compared with. A missing rise, on the other hand, is read as 0 % below, and the
                // final figure must then equal the base within the tolerance.
                if (!final)
                    continue;
                const double rate = rise ? rise->Double() : 0;
                const double expected = static_cast<double>(base.Long()) * (1 + rate);
                // The rise is rounded to a tenth of a percent and so may be off by 0.0005 of the
                // base; the 1 on top allows for the final figure being a whole number. With a base
                // of 10000 and a rise of 0.123, the final figure must lie within 6 of 11230.
                EXPECT_NEAR(final->Long(), expected, static_cast<double>(base.Long()) * 0.0005 + 1)
                    << group << " " << unit["character"]["unit_id"].Int() << " " << key << ": " << base.Long() << " +"
                    << rate;
                // The bound takes the rise in whole percents and divides in integers. With a base
                // of 1000 and a rise of 0.053 it is 1000 x 105 / 100 = 1050, so a final figure of
                // 1053 counts as raised and one of 1050 does not.
                raisedByPieces += final->Long() > base.Long() * (100 + std::llround(rate * 100)) / 100 ? 1 : 0;
            }
    EXPECT_GT(raisedByPieces, 0u) << "some pieces are worn in the sample, so that the case is met";
}

// Walks one member through the ways of growing, one after the other, and asks after each that both
// a chosen figure and her total power went up.
TEST_F(StandInUnitParameters, StarsBreakthroughsTrainingAndPiecesEachRaiseAMembersFigures)
{
    // Hinata and Rin share a unit type, and so begin from the same base parameters; their growth tells them apart.
    const JsonValue hinata = Member(Hinata);
    const JsonValue rin = Member(Rin);
    EXPECT_NE(hinata["battle_parameter"], rin["battle_parameter"]);
    EXPECT_GT(hinata["character"]["total_battle_point"].Long(), rin["character"]["total_battle_point"].Long())
        << "six stars and a breakthrough against four";

    // One step of growth: a label for failures, the edit made to her stored unit, and the key of
    // the figure that must rise by it.
    struct Growth {
        const char* what;
        std::function<void(JsonValue&)> grow;
        const char* raised;
    };
    // Each step goes on from the one before.
    const std::vector<Growth> growths{
        {"one star more", [](JsonValue& unit) { unit["character"]["star_level"] = 7; }, "max_hp"},
        {"the last star of her breakthrough", [](JsonValue& unit) { unit["character"]["star_level"] = 10; },
         "max_attack"},
        {"a breakthrough", [](JsonValue& unit) { unit["character"]["breakthrough"] = 2; }, "max_attack"},
        {"training",
         [](JsonValue& unit) {
             // Replaces her four base parameters as a whole. A member's own base_parameter counts
             // in place of that of her unit type, which is also how the member card test below
             // reads it.
             unit["base_parameter"] =
                 JsonValue::Parse(R"({"strength": 190, "agility": 330, "intelligence": 190, "vitality": 250})");
         },
         "critical"},
    };
    for (const Growth& growth : growths) {
        // Read anew in each round, so that a step is measured against the result of the step
        // before it and not against the sample.
        const JsonValue before = Member(Hinata);
        server.EditDocument("shared/units/sub_units", [&](JsonValue& units) {
            for (JsonValue& unit : units.Items())
                if (unit["character"]["unit_id"].Int() == Hinata)
                    growth.grow(unit);
        });
        // The edit changed what she is, but not the figures kept beside it; without the recount
        // both comparisons below would see equal values.
        Recounted();
        const JsonValue after = Member(Hinata);
        EXPECT_GT(after["battle_parameter"][growth.raised].Long(), before["battle_parameter"][growth.raised].Long())
            << growth.what;
        EXPECT_GT(after["character"]["total_battle_point"].Long(), before["character"]["total_battle_point"].Long())
            << growth.what;
    }
}

// The passive skills that her outfit grants count in her figures from the breakthrough that they ask for: Sakura's
// "Composure" (defence +5 %) and Rin's "Nimble" (evasion +100), both from breakthrough 1, where both stand at 0.
TEST_F(StandInUnitParameters, HerOutfitsPassiveSkillsRaiseHerFromTheBreakthroughThatTheyAskFor)
{
    constexpr int Sakura = 203;
    // Moves the breakthrough and leaves the star level alone, so that whatever changes comes from
    // the breakthrough. The recount is part of it, and callers can read the new figures straight
    // away.
    const auto breakThrough = [&](int unitId) {
        server.EditDocument("shared/units/sub_units", [&](JsonValue& units) {
            for (JsonValue& unit : units.Items())
                if (unit["character"]["unit_id"].Int() == unitId)
                    unit["character"]["breakthrough"] = 1;
        });
        Recounted();
    };
    // Turns a rate into whole percents, so that differences can be compared exactly. A rate such
    // as 0.07 times 100 may come out a hair off 7 in floating point, and the rounding removes
    // that.
    const auto rise = [](const JsonValue& unit, const char* key) {
        return std::llround(unit["battle_parameter_up_rate"][key].Double() * 100);
    };

    const JsonValue sakura = Member(Sakura);
    ASSERT_EQ(sakura["character"]["star_level"].Int(), 5) << "the last star of breakthrough 0 and the first of 1";
    breakThrough(Sakura);
    const JsonValue through = Member(Sakura);
    // Accuracy serves as the control: her outfit's skill does not touch it, so it shows what the
    // lessons' row alone adds. Defence must then rise by that same 1 and by the skill's 5, which
    // makes 6.
    EXPECT_EQ(rise(through, "accuracy") - rise(sakura, "accuracy"), 1) << "the lessons' row of breakthrough 1";
    EXPECT_EQ(rise(through, "defense") - rise(sakura, "defense"), 1 + 5) << "and her outfit's skill";
    EXPECT_GT(through["battle_parameter"]["defense"].Long(), sakura["battle_parameter"]["defense"].Long());

    // Copied before the breakthrough, since the document holds the new figures as soon as the
    // helper returns.
    const JsonValue rin = Member(Rin);
    breakThrough(Rin);
    EXPECT_EQ(Member(Rin)["battle_parameter"]["evasion"].Long(), rin["battle_parameter"]["evasion"].Long() + 100);
    // The skill adds a flat 100 and not a percentage, yet the rate shown beside the figure has to
    // account for it.
    EXPECT_GT(Member(Rin)["battle_parameter_up_rate"]["evasion"].Double(), 0) << "shown as a rise";
}

TEST_F(StandInUnitParameters, AutomaticEquipmentReplacesWhatASlotHeldAndTakingOffKeepsTheRest)
{
    // Hinata wears a bracelet (ring) and a top (armour). Chosen for her: the unworn Starlight Tiara (helmet) and
    // another bracelet, which takes the first one's place.
    server.EditDocument("shared/cards/equipments", [](JsonValue& pieces) {
        // A copy of the worn bracelet under a new id. Sharing its equipment, it goes into the same
        // slot, and without a unit_id it is free to be put on.
        JsonValue spare = *pieces.FindItem("player_equipment_id", 9);
        spare["player_equipment_id"] = 90;
        spare.Remove("unit_id");
        pieces.Items().push_back(spare);
    });
    // No recount is needed before this read, because the piece added above is worn by nobody and
    // changes no figure.
    const int64_t before = Member(Hinata)["character"]["total_battle_point"].Long();
    const JsonValue answer = Post(UnitEquipmentOverwriteRequest::Path,
                                  R"({"unit_id": 202, "is_main_unit": false, "player_equipment_ids": [13, 90]})");

    // Piece 10, the top, was not named in the request and stays; 13 and 90 come on, and 9 gives
    // way to 90. The copy stands last because it was appended to the document.
    EXPECT_EQ(Worn(Hinata), (std::vector<int>{10, 13, 90}));
    EXPECT_FALSE(Piece(9).Find("unit_id")) << "the old bracelet came off";
    EXPECT_EQ(answer["updated_equipments"].Items().size(), 3u) << "the two put on, and the one taken off";
    const int64_t after = answer["updated_sub_unit"]["character"]["total_battle_point"].Long();
    EXPECT_GT(after, before);
    // The unit in the answer and the stored one must agree, so that a client that takes the answer
    // and one that loads the unit again see the same power.
    EXPECT_EQ(Member(Hinata)["character"]["total_battle_point"].Long(), after);

    // Taking all off lists the pieces that she wears and has not locked; the tiara is locked, and stays.
    Post(UnitEquipmentOverwriteRequest::Path,
         R"({"unit_id": 202, "is_main_unit": false, "player_equipment_ids": [10, 90]})");
    // The same request takes pieces off when the ones that it lists are already on her: 10 and 90
    // go, and 13, which was not listed, is kept.
    EXPECT_EQ(Worn(Hinata), (std::vector<int>{13}));

    // A piece that another member wears is refused, and nothing of the request is done.
    const JsonValue refusal = Post(UnitEquipmentOverwriteRequest::Path,
                                   R"({"unit_id": 202, "is_main_unit": false, "player_equipment_ids": [10, 7]})");
    // Piece 10 is free at this point and could have been put on by itself. That she still wears 13
    // alone shows that the refusal of piece 7 holds back the whole list.
    EXPECT_EQ(refusal["error_code"].String(), "Orvel.Equipment.EquippedError");
    EXPECT_EQ(Worn(Hinata), (std::vector<int>{13}));
}

TEST_F(StandInUnitParameters, AStrengthenedPieceTakesTheStatusOfItsCurveAndItsWearerRises)
{
    // The Practice Headset, worn by nobody at first, and then by Hinata.
    server.EditDocument("shared/cards/equipments",
                        [](JsonValue& pieces) { (*pieces.FindItem("player_equipment_id", 14))["unit_id"] = Hinata; });
    // Makes the new piece count at its starting status, so that the figure read next already
    // includes its 40 and the enhancement shows as the difference alone.
    Recounted();
    const int64_t before = Member(Hinata)["battle_parameter"]["max_attack"].Long();

    const JsonValue answer =
        Post(EquipmentEnhanceRequest::Path,
             R"({"player_equipment_id": 14, "enhance_count": 1, "enhanced_level": 1, "use_items": []})");
    // A twentieth of the first stretch's quarter of 240 - 40, on top of 40; the least is 85% of it.
    EXPECT_EQ(answer["equipment"]["status_max"].Int(), 42);
    // The least is taken from the greatest after that one is floored: 42 x 0.85 = 35.7 gives 35,
    // while the unfloored 42.5 x 0.85 = 36.125 would give 36.
    EXPECT_EQ(answer["equipment"]["status_min"].Int(), 35);
    // The piece went from 40 to 42, and those 2 points must reach her attack as exactly 2.
    EXPECT_EQ(answer["updated_sub_unit"]["battle_parameter"]["max_attack"].Long(), before + 2);

    // The level sent is the one reached, and the count is the number of steps towards it: two
    // steps from grow level 1 lead to 3.
    Post(EquipmentEnhanceRequest::Path,
         R"({"player_equipment_id": 14, "enhance_count": 2, "enhanced_level": 3, "use_items": []})");
    EXPECT_EQ(Piece(14)["status_max"].Int(), 47) << "40 + 200 x 0.25 x 3 / 20 = 47.5, floored";
}

// Compares the server's arithmetic with the game's own EquipmentData, level by level, instead of
// with written numbers, so that neither can drift from the other.
TEST_F(StandInUnitParameters, AStarredPieceStrengthenedTakesTheStatusThatTheStrengthenTabPromised)
{
    // The Festival Bracelet has a star: at grow levels 5 and 10 its status is a whole 120 % of 120 and 150.
    LoadSampleMasterData();
    // The levels have to be taken in order, because each request raises the same piece by one from
    // where the last one left it. The range crosses both whole results: 120 x 1.2 = 144 and 150 x
    // 1.2 = 180, where a product a hair too small would be floored to 143 or 179.
    for (int level = 1; level <= 12; ++level) {
        const JsonValue answer = Post(EquipmentEnhanceRequest::Path,
                                      R"({"player_equipment_id": 17, "enhance_count": 1, "enhanced_level": )" +
                                          std::to_string(level) + R"(, "use_items": []})");
        const int promised = EquipmentData::GetMaxStatus(level, 273, true);
        EXPECT_EQ(answer["equipment"]["status_max"].Int(), promised) << "grow level " << level;
        // Worked out from the promised greatest status, which is already a whole number, as in the
        // test above.
        EXPECT_EQ(answer["equipment"]["status_min"].Int(), EquipmentData::GetMinStatus(promised)) << level;
    }
}

// Hinata wears Hinata's Running Shoes (4002, level 12) in the stage deck. The card counts in her figures as its
// detail shows it: its base parameters added to hers, and its battle parameter (an attack rise) to her appeal.
// A member card belongs to its deck. Deck 1 gives 4002 to Hinata and 4003 to Sakura; deck 2 gives 4005 to Rin and
// holds Hinata without one. Each deck's power is what the client sums from the deck list: a member's own figures in
// deck 1, and elsewhere her version of that deck, or her figures without a card.
TEST_F(StandInUnitParameters, EachDeckCountsTheCardsWornInItAndTheDeckListAnswersThem)
{
    constexpr int Sakura = 203;
    const auto power = [](const JsonValue& unit) { return unit["character"]["total_battle_point"].Long(); };
    // Searches a list from an answer, where Member() searches the stored document. A missing
    // member is recorded as a failure and an empty value comes back, so the test goes on to its
    // other checks.
    const auto find = [](const JsonValue& units, int unitId) {
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit;
        ADD_FAILURE() << "no member " << unitId;
        return JsonValue();
    };
    const JsonValue list = Post("/api/deck/list", "{}");
    // The figures of the members without a card. They must be lower than the stored ones for
    // Hinata and Sakura, whose stored figures include their cards of deck 1, and equal for Rin,
    // who wears none there.
    const JsonValue& defaults = list["default_sub_units"];
    EXPECT_LT(power(find(defaults, Hinata)), power(Member(Hinata))) << "without her card";
    EXPECT_LT(power(find(defaults, Sakura)), power(Member(Sakura)));
    EXPECT_EQ(power(find(defaults, Rin)), power(Member(Rin))) << "she wears none in deck 1";
    EXPECT_EQ(find(defaults, Rin)["battle_parameter"], Member(Rin)["battle_parameter"]);
    EXPECT_EQ(Post("/api/deck/all_unit_deck/default_units", "{}")["default_sub_units"], defaults)
        << "the decks that field every unit take them so too";

    // The figures of members with the card that a deck gives them, by deck number. The same member
    // may have other figures in another deck, so the deck has to be part of the key.
    std::map<int, JsonValue> wearers;
    for (const JsonValue& deck : list["memoria_equipped_sub_units"].Items())
        wearers[deck["deck_number"].Int()] = deck["units"];
    // Deck 2 also holds Hinata, but without a card, so Rin must be the one entry listed for it.
    ASSERT_EQ(wearers[2].Items().size(), 1u) << wearers[2].ToJson();
    EXPECT_GT(power(find(wearers[2], Rin)), power(Member(Rin))) << "her card of deck 2";

    // Adds up each deck by hand from the lists above and compares the sum with the power that the
    // server answers for it.
    for (const JsonValue& deck : list["player_decks"].Items()) {
        const int number = deck["deck_number"].Int();
        // Her centre as this deck counts her, with its memorias.
        int64_t summed = power(*server.Document("shared/units/main_units").FindItem("deck_number", number));
        for (const JsonValue& slot : deck["player_deck_units"].Items()) {
            const int unitId = slot["unit_id"].Int();
            // An id of 0 marks an empty slot, which adds nothing.
            if (unitId == 0)
                continue;
            const bool carded = slot["sub_unit_memoria_id"].Int() != 0;
            // Three sources, by case. Deck 1 takes the stored members, whose figures are counted
            // with its cards. In deck 2, Rin has a card and is read from that deck's own wearers,
            // while Hinata has none and is read from the defaults, so that her card of deck 1 does
            // not leak in.
            summed += power(number == 1 ? Member(unitId) : find(carded ? wearers[number] : defaults, unitId));
        }
        EXPECT_EQ(Post("/api/deck/total_battle_point",
                       fmt::format(R"({{"deck_number": {}}})", number))["deck_total_battle_point"]
                      .Long(),
                  summed)
            << "deck " << number;
    }
}

// The all-unit decks' default centre is hers as the stage deck has her without its memorias (each all-unit deck has
// its own), not the sample's figures of a member of her type.
TEST_F(StandInUnitParameters, TheAllUnitDecksDefaultCentreIsHerCentreWithoutMemorias)
{
    // Asked for while the stage deck still wears its memorias. The answer must leave them out by
    // itself; asked after the edit below, it would match even if it counted them.
    const JsonValue answer = Post("/api/deck/all_unit_deck/default_units", "{}")["default_main_unit"];
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& slot : (*decks.FindItem("deck_number", 1))["player_deck_memorias"].Items())
            slot["memoria_id"] = 0;
    });
    // With every memoria slot of deck 1 emptied and the units recounted, the stored centre is the
    // reference that the earlier answer is held to.
    const JsonValue bare = *Recounted()["main_units"].FindItem("deck_number", 1);
    EXPECT_EQ(answer["battle_parameter"], bare["battle_parameter"]) << answer.ToJson();
    EXPECT_EQ(answer["character"]["total_battle_point"], bare["character"]["total_battle_point"]);
    EXPECT_EQ(answer["character"]["unit_id"], server.Document("shared/units/center")["unit_id"]);
    EXPECT_EQ(answer["deck_number"].Int(), 1);
}

// Each deck's centre wears that deck's own memorias: one put into or taken out of the stage deck, the war's deck or
// the encore's moves that deck's centre alone, and back. The war fields her as its roster takes her, the encore as its
// run's roster lists her.
TEST_F(StandInUnitParameters, EachDecksCentreCountsThatDecksOwnMemoriasAlone)
{
    // Makes the war's own roster readable from a test. The centre is expected to be its first
    // unit, which is what front() relies on.
    server.Serve("/test/war_centre", [](StandIn::Call& call) {
        return JsonValue::Object{{"power", StandIn::AllOwnUnits(call, StandIn::AllUnitDeckType::Gvg).front().power}};
    });
    RefreshSession();
    // Reads the centre's power from the three places where it is used: the stored centre for the
    // stage, the war roster through the route above, and the encore's unit list. A failure names
    // the deck by its key in the map.
    const auto centres = [&] {
        std::map<std::string, int64_t> points{
            {"stage", server.Document("shared/units/center")["total_battle_point"].Long()},
            {"war", Post("/test/war_centre", "{}")["power"].Long()}};
        const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
        for (const JsonValue& unit : roster["units"].Items())
            if (unit["is_main_unit"].Bool())
                points["encore"] = unit["total_battle_point"].Long();
        return points;
    };
    // The edit carries a name for the deck, so the present one is sent back and stays as it is.
    const std::string deckOne = (*server.Document("shared/units/decks").FindItem("deck_number", 1))["name"].String();
    // Builds an edit that names slot 2 alone, with 0 for an empty slot. The slots that it does not
    // name must keep their memorias: the comparison with the sample at the end of the test would
    // fail if they were cleared. Doubled braces are fmt's way of writing a literal one.
    const auto stageSlot = [&](int memoria) {
        return fmt::format(R"({{"update_decks": [{{"deck_number": 1, "name": "{}", "player_deck_memorias":
            [{{"deck_number": 1, "memoria_id": {}, "slot_type": 2}}], "player_deck_skills": [], "player_deck_units": []}}]}})",
                           deckOne, memoria);
    };
    // The same for an all-unit deck, where type 1 is the war's deck and type 2 the encore's.
    const auto allUnitSlot = [](int type, int memoria, int slot) {
        return fmt::format(R"({{"update_deck": {{"all_unit_deck_type": {}, "player_deck_memorias":
            [{{"memoria_id": {}, "slot_type": {}}}], "player_deck_skills": [], "player_deck_units": []}}}})",
                           type, memoria, slot);
    };
    // The sample: the stage deck wears four memorias (Sunflower Sprint in slot 2), the war's deck two (one in slot 2),
    // the encore's none.
    struct Change {
        // One edit, with the deck whose centre it must move and the direction: +1 for up, -1 for
        // down. The other two decks must not move at all.
        const char* what;
        std::string_view path;
        std::string body;
        const char* deck;
        int sign;
    };
    // The edits come in pairs, the second undoing the first, and each builds on the state that the
    // last one left. A new entry needs its counterpart too, or the final comparison with the
    // sample fails.
    const std::vector<Change> changes{
        {"Sunflower Sprint taken out of the stage deck", "/api/deck/edit", stageSlot(0), "stage", -1},
        {"Sunflower Sprint put back into the stage deck", "/api/deck/edit", stageSlot(3002), "stage", +1},
        {"the war deck's slot 2 emptied", "/api/deck/all_unit_deck/edit", allUnitSlot(1, 0, 2), "war", -1},
        {"the war deck's slot 2 filled again", "/api/deck/all_unit_deck/edit", allUnitSlot(1, 3006, 2), "war", +1},
        {"Sunflower Sprint put into the encore's deck", "/api/deck/all_unit_deck/edit", allUnitSlot(2, 3002, 2),
         "encore", +1},
        {"the encore's deck emptied again", "/api/deck/all_unit_deck/edit", allUnitSlot(2, 0, 2), "encore", -1},
    };
    const std::map<std::string, int64_t> sample = centres();
    for (const Change& change : changes) {
        const std::map<std::string, int64_t> before = centres();
        Post(change.path, change.body);
        const std::map<std::string, int64_t> after = centres();
        // Goes over all three decks after every edit. The edited one is compared by the sign of
        // its change, the others by their exact power: with 500 before and 480 after, the sign is
        // -1.
        for (const auto& [deck, point] : after) {
            if (deck == change.deck)
                EXPECT_EQ(point > before.at(deck)   ? 1
                          : point < before.at(deck) ? -1
                                                    : 0,
                          change.sign)
                    << change.what << ": " << deck << " " << before.at(deck) << " -> " << point;
            else
                EXPECT_EQ(point, before.at(deck)) << change.what << ": " << deck << " moved";
        }
    }
    EXPECT_EQ(centres(), sample) << "each memoria put back gives each centre her figure again";
    // The encore's deck bare fields her default centre; wearing the stage deck's memorias, the stage deck's centre.
    EXPECT_EQ(sample.at("encore"), Post("/api/deck/all_unit_deck/default_units",
                                        "{}")["default_main_unit"]["character"]["total_battle_point"]
                                       .Long());
    // Copied from the stored deck after the edits above were undone, so these are the sample's
    // four memorias.
    const JsonValue stageMemorias =
        (*server.Document("shared/units/decks").FindItem("deck_number", 1))["player_deck_memorias"];
    JsonValue::Array slots;
    // Carries over just the memoria and its slot, the two keys that the all-unit edits above send
    // for a slot.
    for (const JsonValue& slot : stageMemorias.Items())
        slots.push_back(JsonValue::Object{{"memoria_id", slot["memoria_id"]}, {"slot_type", slot["slot_type"]}});
    Post("/api/deck/all_unit_deck/edit",
         JsonValue(JsonValue::Object{{"update_deck", JsonValue::Object{{"all_unit_deck_type", 2},
                                                                       {"player_deck_memorias", std::move(slots)},
                                                                       {"player_deck_skills", JsonValue::Array{}},
                                                                       {"player_deck_units", JsonValue::Array{}}}}})
             .ToJson());
    // Worn by the same centre, the same memorias must give the same power whichever deck they are
    // in.
    EXPECT_EQ(centres().at("encore"), sample.at("stage"));
    // The run lists the memorias that she fights with as those of her encore deck.
    std::set<int> listed;
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
    for (const JsonValue& memoria : roster["memorias"].Items())
        listed.insert(memoria["id"].Int());
    std::set<int> worn;
    for (const JsonValue& slot : stageMemorias.Items())
        worn.insert(slot["memoria_id"].Int());
    // Compared as sets, so the order in which the run lists the memorias does not matter, but one
    // too many or too few does.
    EXPECT_EQ(listed, worn);
}

// The war's and the encore's decks give their members cards of their own, as a numbered deck does: a member with a
// card there fields her figures wearing it, and one without, her figures without a card. In the sample the war's deck
// gives Aoi (201) Starlit Diary (4001); here both decks also give Rin the card (4005) that deck 2 gives her, so that
// each must field her as deck 2 has her.
TEST_F(StandInUnitParameters, TheWarsAndTheEncoresDecksCountTheCardsThatTheyGiveTheirMembers)
{
    constexpr int Aoi = 201;
    // Answers the war roster's powers by unit id, written as text because they are keys of a JSON
    // object. The centre is left out, since this test is about members.
    server.Serve("/test/war_units", [](StandIn::Call& call) {
        JsonValue powers = JsonValue::Object{};
        for (const StandIn::OwnUnit& unit : StandIn::AllOwnUnits(call, StandIn::AllUnitDeckType::Gvg))
            if (!unit.isMain)
                powers[std::to_string(unit.unitId)] = unit.power;
        return powers;
    });
    RefreshSession();
    // Gives the same card to Rin in both decks although deck 2 holds it already. The edit names
    // her alone; Aoi's card in the war's deck must outlast it, which her row below checks.
    for (const int type : {1, 2})
        Post("/api/deck/all_unit_deck/edit",
             fmt::format(R"({{"update_deck": {{"all_unit_deck_type": {}, "player_deck_memorias": [],
                 "player_deck_skills": [], "player_deck_units": [{{"unit_id": {}, "sub_unit_memoria_id": 4005}}]}}}})",
                         type, Rin));

    const auto powerOf = [](const JsonValue& units, int unitId) {
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit["character"]["total_battle_point"].Long();
        ADD_FAILURE() << "no member " << unitId;
        return int64_t{0};
    };
    const JsonValue list = Post("/api/deck/list", "{}");
    const JsonValue defaults = Post("/api/deck/all_unit_deck/default_units", "{}")["default_sub_units"];
    const JsonValue* deckTwo = list["memoria_equipped_sub_units"].FindItem("deck_number", 2);
    // Stops here if deck 2 lists no wearers, because the pointer is dereferenced next.
    ASSERT_TRUE(deckTwo);
    const int64_t rinWithCard = powerOf((*deckTwo)["units"], Rin);
    // The card has to make a difference to Rin, or the rows below could not tell her figure with
    // it from the one without.
    ASSERT_GT(rinWithCard, powerOf(defaults, Rin));

    const JsonValue war = Post("/test/war_units", "{}");
    std::map<int, int64_t> encore;
    const JsonValue roster = Post("/api/game_event/encore_event/unit_list", "{}");
    for (const JsonValue& unit : roster["units"].Items())
        if (!unit["is_main_unit"].Bool())
            encore[unit["unit_id"].Int()] = unit["total_battle_point"].Long();
    // One reader for each deck, so that the rows can be checked in a single loop although each
    // deck shows its powers in another place. A member whom the encore's roster does not list
    // reads as 0 there and fails her row.
    const std::map<std::string, std::function<int64_t(int)>> fielded{
        {"stage", [&](int unitId) { return Member(unitId)["character"]["total_battle_point"].Long(); }},
        {"war", [&](int unitId) { return war[std::to_string(unitId)].Long(); }},
        {"encore", [&](int unitId) { return encore[unitId]; }},
    };

    struct Row {
        const char* deck;
        int unitId;
        const char* card;
        int64_t expected; // 0: above her figure without a card
    };
    // Marks a row whose exact figure is not known beforehand; such a row must merely lie above the
    // member's figure without a card.
    const int64_t without = 0;
    // Hinata appears in all three decks because her card 4002 is given to her in the stage deck
    // alone: it must raise her there and leave her at her default figure in the war and the
    // encore. Rin is the reverse, with a card in the last two and none in the first.
    const std::vector<Row> rows{
        {"stage", Hinata, "4002", without},
        {"stage", Rin, "none", powerOf(defaults, Rin)},
        {"war", Aoi, "4001", without},
        {"war", Rin, "4005", rinWithCard},
        {"war", Hinata, "none", powerOf(defaults, Hinata)},
        {"encore", Rin, "4005", rinWithCard},
        {"encore", Hinata, "none", powerOf(defaults, Hinata)},
    };
    for (const Row& row : rows) {
        const int64_t power = fielded.at(row.deck)(row.unitId);
        if (row.expected == without)
            EXPECT_GT(power, powerOf(defaults, row.unitId)) << row.deck << " " << row.unitId << " card " << row.card;
        else
            EXPECT_EQ(power, row.expected) << row.deck << " " << row.unitId << " card " << row.card;
    }
}

// Checks the card by replacing it: the member is counted once with the card, and once without it
// but with its values added by hand. The two results have to match in every battle parameter.
TEST_F(StandInUnitParameters, AMemberCardCountsInItsWearersFiguresAsItsDetailShowsIt)
{
    // The card's row is looked up and dereferenced on the next line, so the tables have to be
    // loaded first.
    LoadSampleMasterData();
    const SubUnitMemoriaData& card = *Table<SubUnitMemoriaData>().FirstWhere(&SubUnitMemoriaData::Id, 4002);
    // Returns her figures with the card as the server stored them, and the figures expected from
    // the card's detail. The level passed must be the one that the card has at the time, since the
    // lambda does not look it up. It saves what it changes and puts it back, so it can be called
    // again after the card has grown.
    const auto figures = [&](int level) {
        const JsonValue withCard = Member(Hinata);
        // The same member without the card, her base parameters raised by what its detail shows.
        const JsonValue typed = server.Document("shared/units/agility")["base_parameter"];
        // A trained member has base parameters of her own; otherwise those of her unit type apply,
        // which for her is agility.
        const JsonValue* own = withCard.Find("base_parameter");
        JsonValue base = own ? *own : typed;
        for (const auto& [key, type] : std::initializer_list<std::pair<const char*, UnitParameterType>>{
                 {"strength", UnitParameterType::strength},
                 {"agility", UnitParameterType::agility},
                 {"intelligence", UnitParameterType::intelligence},
                 {"vitality", UnitParameterType::vitality}})
            base[key] = base[key].Long() + static_cast<int64_t>(card.GetBaseParameterValue(type, level, 0));
        // The whole document is kept, so that the restoring step below can put every deck back
        // exactly as it was.
        const JsonValue decks = server.Document("shared/units/decks");
        // Takes the card off in deck 1, the deck whose cards count in a member's stored figures.
        // Left on, it would be counted twice, once by the server and once through the raised base.
        server.EditDocument("shared/units/decks", [](JsonValue& all) {
            (*(*all.FindItem("deck_number", 1))["player_deck_units"].FindItem("unit_id",
                                                                              Hinata))["sub_unit_memoria_id"] = 0;
        });
        // With the card's base values folded into hers, the recount applies her own rises to them
        // just as it does to what is hers.
        server.EditDocument("shared/units/sub_units", [&](JsonValue& units) {
            for (JsonValue& unit : units.Items())
                if (unit["character"]["unit_id"].Int() == Hinata)
                    unit["base_parameter"] = base;
        });
        Recounted();
        JsonValue expected = Member(Hinata)["battle_parameter"];
        // The attack rise is added after the recount, as a flat amount on the finished figures. It
        // is floored first, so the same whole number goes onto the least and the greatest attack.
        const auto attack = static_cast<int64_t>(std::floor(card.BattleParameter()->GetValue(level, 0)));
        for (const char* key : {"min_attack", "max_attack"})
            expected[key] = expected[key].Long() + attack;
        // As she was, with the card on.
        server.EditDocument("shared/units/decks", [&](JsonValue& all) { all = decks; });
        // No recount is needed after this: the saved unit brings back its counted figures along
        // with its old base parameters.
        server.EditDocument("shared/units/sub_units", [&](JsonValue& units) {
            for (JsonValue& unit : units.Items())
                if (unit["character"]["unit_id"].Int() == Hinata)
                    unit = withCard;
        });
        return std::pair{withCard["battle_parameter"], expected};
    };

    // The card stands at level 12 in the sample, so this level has to follow if the sample's card
    // is changed.
    const auto [sample, counted] = figures(12);
    EXPECT_EQ(sample, counted) << "the sample's figures count her card";

    // Read after figures() has restored her, and before the request, so that it is her power with
    // the card at level 12.
    const int64_t power = Member(Hinata)["character"]["total_battle_point"].Long();
    // Strengthened, she answers with her figures as the card now makes them.
    const JsonValue answer = Post("/api/sub_unit_memoria/enhance",
                                  R"({"sub_unit_memoria_id": 4002, "enhance_count": 1, "enhanced_level": 13,
                                      "use_items": []})");
    // The answer names a member because the card is worn. Without this check, the reads below
    // would go into a part of the answer that may be absent.
    ASSERT_TRUE(answer.Find("updated_unit")) << answer.ToJson();
    EXPECT_EQ(answer["updated_unit"]["character"]["unit_id"].Int(), Hinata);
    EXPECT_EQ(answer["updated_unit"]["battle_parameter"], Member(Hinata)["battle_parameter"]);
    EXPECT_GT(answer["updated_unit"]["character"]["total_battle_point"].Long(), power);
    // The same replacement at level 13 shows that the stored figures moved by what the new level
    // gives, and not merely that they rose.
    const auto [grown, grownCounted] = figures(13);
    EXPECT_EQ(grown, grownCounted);
    EXPECT_GT(grown["max_attack"].Long(), sample["max_attack"].Long());

    // A card that nobody wears answers no member.
    EXPECT_FALSE(Post("/api/sub_unit_memoria/enhance",
                      R"({"sub_unit_memoria_id": 4004, "enhance_count": 1, "enhanced_level": 9, "use_items": []})")
                     .Find("updated_unit"));
}

// Deck 1 holds Blue Hour (3001, level 24, one awakening), Sunflower Sprint (3002), Ribbon Day (3003, one awakening) and
// Lemon Soda (3004, two awakenings). They count in its centre as each one's detail shows it: its four base parameters
// added to hers, and its battle parameter (an attack rise) to her appeal.
TEST_F(StandInUnitParameters, ADecksMemoriasCountInItsCentreAsTheirDetailsShowThem)
{
    LoadSampleMasterData();
    // Gives back a copy of deck 1's centre as stored at that moment; it is called before and after
    // the documents are changed.
    const auto lead = [&] { return *server.Document("shared/units/main_units").FindItem("deck_number", 1); };
    const JsonValue sample = lead();
    const JsonValue decks = server.Document("shared/units/decks");
    const JsonValue held = server.Document("shared/cards/memorias");
    // Built from the player's held cards, with their level and awakenings, so that the values come
    // from the same code that a memoria's detail uses.
    std::vector<MemoriaMemoria> worn;
    for (const JsonValue& slot : (*decks.FindItem("deck_number", 1))["player_deck_memorias"].Items()) {
        const JsonValue& card = *held.FindItem("id", slot["memoria_id"]);
        MemoriaMemoria& memoria = worn.emplace_back(card["id"].Int());
        memoria.level = card["level"].Int();
        memoria.awakening_count = card["awakening_count"].Int();
    }
    // Every slot has to be filled. The test raises the centre by all four and would otherwise
    // check less than it says.
    ASSERT_EQ(worn.size(), 4u);

    // The same centre without them, her base parameters raised by what their details show.
    JsonValue base = server.Document("shared/units/strength")["base_parameter"];
    // Each memoria's value is floored by itself before it is added. Two values of 10.6 give 10 +
    // 10 = 20, where flooring their sum of 21.2 would give 21.
    for (const MemoriaMemoria& memoria : worn)
        for (const auto& [key, value] :
             std::initializer_list<std::pair<const char*, float>>{{"strength", memoria.Strength()},
                                                                  {"agility", memoria.Agility()},
                                                                  {"intelligence", memoria.Intelligence()},
                                                                  {"vitality", memoria.Vitality()}})
            base[key] = base[key].Long() + static_cast<int64_t>(std::floor(value));
    // Emptied so that the recount sees a centre without memorias; their base values then come in
    // through the raised base parameters instead.
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& slot : (*decks.FindItem("deck_number", 1))["player_deck_memorias"].Items())
            slot["memoria_id"] = 0;
    });
    server.EditDocument("shared/units/main_units",
                        [&](JsonValue& units) { (*units.FindItem("deck_number", 1))["base_parameter"] = base; });
    // Works out the centre from the raised base. The sample's figures were copied before these
    // edits and are not touched by it.
    Recounted();
    JsonValue expected = lead()["battle_parameter"];
    for (const MemoriaMemoria& memoria : worn) {
        // The lines below raise the two attack figures and nothing else, so a memoria with another
        // battle parameter would make the expectation wrong and has to stop the test.
        ASSERT_EQ(memoria.BattleParameter()->ParameterType, UnitParameterType::attack);
        for (const char* key : {"min_attack", "max_attack"})
            expected[key] = expected[key].Long() + static_cast<int64_t>(std::floor(memoria.BaseParameterValue()));
    }
    EXPECT_EQ(sample["battle_parameter"], expected) << "the sample's centre counts her memorias";
    // At this point the stored centre has the memorias' base values folded in but not their attack
    // rises, so her power must still lie below the sample's.
    EXPECT_GT(sample["character"]["total_battle_point"].Long(), lead()["character"]["total_battle_point"].Long());
}

// A memoria's growth, and its place in a deck, change the centre of each deck that holds it: the answer carries those
// main units, and each deck's power and her centre's figures follow them. One in no deck changes nobody.
TEST_F(StandInUnitParameters, AMemoriasGrowthAndItsPlaceInADeckAnswerTheCentresThatTheyChange)
{
    // Asks the server for the power of a deck each time, so that it can be compared before and
    // after a change.
    const auto power = [&](int deck) {
        return Post("/api/deck/total_battle_point",
                    fmt::format(R"({{"deck_number": {}}})", deck))["deck_total_battle_point"]
            .Long();
    };
    // Every deck's centre by deck number, read from the stored units.
    const auto centres = [&] {
        std::map<int, int64_t> points;
        const JsonValue units = server.Document("shared/units/main_units");
        for (const JsonValue& unit : units.Items())
            points[unit["deck_number"].Int()] = unit["character"]["total_battle_point"].Long();
        return points;
    };
    // One request, with the numbers of the decks whose centres it must change. An empty set means
    // that no centre may move.
    struct Change {
        const char* what;
        std::string_view path;
        const char* body;
        std::set<int> changed;
    };
    const std::string deckOne = (*server.Document("shared/units/decks").FindItem("deck_number", 1))["name"].String();
    // Kept in a named string because the list below stores a bare pointer to its text, which has
    // to stay valid through the loop.
    const std::string takeOut = fmt::format(
        R"({{"update_decks": [{{"deck_number": 1, "name": "{}", "player_deck_memorias":
            [{{"deck_number": 1, "memoria_id": 0, "slot_type": 2}}], "player_deck_skills": [], "player_deck_units": []}}]}})",
        deckOne);
    const std::vector<Change> changes{
        {"a level of Blue Hour, in deck 1",
         "/api/memoria/enhance",
         R"({"memoria_id": 3001, "enhance_count": 1, "enhanced_level": 25, "use_items": []})",
         {1}},
        {"an awakening of After the Rain, in deck 2",
         "/api/memoria/awaken",
         R"({"memoria_id": 3005, "awakening_count": 1, "use_items": []})",
         {2}},
        {"a level of Morning Run, in no deck",
         "/api/memoria/enhance",
         R"({"memoria_id": 3013, "enhance_count": 1, "enhanced_level": 7, "use_items": []})",
         {}},
        {"Sunflower Sprint taken out of deck 1", "/api/deck/edit", takeOut.c_str(), {1}},
    };
    // The changes are not undone, so each one is measured from the state that the previous one
    // left.
    for (const Change& change : changes) {
        const std::map<int, int64_t> before = centres();
        // Taken before the request for every deck, including those that must not change, because
        // the check further down compares all of them.
        std::map<int, int64_t> powers;
        for (const auto& [deck, point] : before)
            powers[deck] = power(deck);
        const JsonValue answer = Post(change.path, change.body);
        // The list has to be there even when it is empty, as for the memoria that is in no deck.
        ASSERT_TRUE(answer.Find("updated_main_units")) << change.what << ": " << answer.ToJson();
        std::set<int> answered;
        for (const JsonValue& unit : answer["updated_main_units"].Items()) {
            const int deck = unit["deck_number"].Int();
            answered.insert(deck);
            // The whole unit is compared, not just its power: what the client receives must be
            // what the server stored.
            EXPECT_EQ(unit, *server.Document("shared/units/main_units").FindItem("deck_number", deck)) << change.what;
        }
        EXPECT_EQ(answered, change.changed) << change.what;
        const std::map<int, int64_t> after = centres();
        for (const auto& [deck, point] : after) {
            // Works both ways: a centre named by the change must move, and one that is not named
            // must stay where it was.
            EXPECT_EQ(point != before.at(deck), change.changed.contains(deck)) << change.what << ", deck " << deck;
            // The members are untouched by these changes, so a deck's power must move by exactly
            // as much as its centre. If the centre goes from 900 to 930, the deck gains 30, and a
            // deck that is not concerned gains 0.
            EXPECT_EQ(power(deck) - powers[deck], point - before.at(deck)) << change.what << ", deck " << deck;
        }
        EXPECT_EQ(server.Document("shared/units/center")["total_battle_point"].Long(), after.at(1))
            << "her centre's power is the stage deck's";
    }
}

// The server keeps its own copies of the equipment and lesson tables. This goes through the rows
// of the master data and finds each one in the copy, so a change to the master data that was not
// carried over shows up here with the row's id.
TEST_F(StandInUnitParameters, TheTablesThatTheStandInKeepsAreTheMasterDatas)
{
    LoadSampleMasterData();
    const JsonValue catalogue = server.Document("shared/cards/equipment_catalogue");
    for (const EquipmentData& row : Table<EquipmentData>()) {
        const JsonValue* kept = catalogue["pieces"].FindItem("equipment_id", row.Id);
        ASSERT_TRUE(kept) << row.Id;
        EXPECT_EQ((*kept)["equipment_type"].Int(), static_cast<int>(row.EquipmentType)) << row.Id;
        EXPECT_EQ((*kept)["equipable_unit_type"].Int(), static_cast<int>(row.EquipableUnitType)) << row.Id;
    }
    for (const EquipmentLevelData& row : Table<EquipmentLevelData>()) {
        const JsonValue* kept = catalogue["levels"].FindItem("equipment_level_id", row.Id);
        ASSERT_TRUE(kept) << row.Id;
        EXPECT_EQ((*kept)["min_status"].Int(), row.MinStatus) << row.Id;
        EXPECT_EQ((*kept)["max_status"].Int(), row.MaxStatus) << row.Id;
        EXPECT_EQ((*kept)["grow_group_id"].Int(), row.GrowGroupId) << row.Id;
    }
    size_t grows = 0;
    for (const EquipmentGrowData& row : Table<EquipmentGrowData>()) {
        // A stretch is found by the level that it starts from, without looking at a group, so each
        // kept stretch has to start at a level of its own.
        const JsonValue* kept = catalogue["grows"].FindItem("from_grow_level", row.FromGrowLevel);
        ASSERT_TRUE(kept) << row.Id;
        EXPECT_EQ((*kept)["to_grow_level"].Int(), row.ToGrowLevel);
        // The master data holds floats and JSON gives doubles. The double is narrowed first, since
        // a value like 0.1 differs between the two types.
        EXPECT_FLOAT_EQ(static_cast<float>((*kept)["min_grow_percentage"].Double()), row.MinGrowPercentage);
        EXPECT_FLOAT_EQ(static_cast<float>((*kept)["max_grow_percentage"].Double()), row.MaxGrowPercentage);
        ++grows;
    }
    // Counted as well, so that the kept table has no further stretch that the master data does not
    // know.
    EXPECT_EQ(catalogue["grows"].Items().size(), grows);

    const JsonValue lessons = server.Document("shared/units/lesson");
    for (const LessonData& row : Table<LessonData>()) {
        const JsonValue* kept = nullptr;
        // Neither key is enough by itself: star level 5, for one, belongs both to breakthrough 0
        // and to breakthrough 1. The found row stays valid after the loop because it points into
        // the lessons held above.
        for (const JsonValue& each : lessons["rows"].Items())
            if (each["breakthrough"].Int() == row.Breakthrough && each["star_level"].Int() == row.StarLevel)
                kept = &each;
        ASSERT_TRUE(kept) << row.Id;
        const JsonValue& rates = (*kept)["rates"];
        for (const auto& [key, rate] :
             std::initializer_list<std::pair<const char*, float>>{{"max_hp", row.MaxHpRate},
                                                                  {"max_sp", row.MaxSpRate},
                                                                  {"attack", row.AttackRate},
                                                                  {"defense", row.DefenseRate},
                                                                  {"physical_defense", row.PhysicalDefenseRate},
                                                                  {"spiritual_defense", row.SpiritDefenseRate},
                                                                  {"accuracy", row.AccuracyRate},
                                                                  {"critical", row.CriticalRate}})
            EXPECT_FLOAT_EQ(static_cast<float>(rates[key].Double()), rate) << row.Id << " " << key;
    }
}

// The two screens differ in when they follow a deck: the event shows the assigned deck's present
// power, while the arena shows the power recorded at the last sync.
TEST_F(StandInUnitParameters, TheEventAndTheArenaShowThePowersOfTheDecksAssignedToThem)
{
    const auto power = [&](int deck) {
        return Post("/api/deck/total_battle_point",
                    fmt::format(R"({{"deck_number": {}}})", deck))["deck_total_battle_point"]
            .Long();
    };
    // Asks again at every use, so that each check sees the arena's record as it stands at that
    // moment.
    const auto arena = [&] { return Post("/api/pvp/", "{}")["pvp_player"]; };
    EXPECT_EQ(Post("/api/game_event/index", "{}")["raid_deck_total_battle_point"].Long(), power(1));
    EXPECT_LT(arena()["attack_deck_total_battle_point"].Long(), power(2)) << "the sample's unit grew since its sync";
    // The flag says that the deck has grown past its recorded power, which is what offers her a
    // sync. It must go out once the sync has brought the record up to date.
    EXPECT_TRUE(arena()["is_increased_deck_total_battle_point"].Bool());
    Post("/api/pvp/deck/sync", "{}");
    EXPECT_EQ(arena()["attack_deck_total_battle_point"].Long(), power(2));
    EXPECT_EQ(arena()["defense_deck_total_battle_point"].Long(), power(2));
    EXPECT_EQ(arena()["deck_name"].String(), "Nocturne");
    EXPECT_FALSE(arena()["is_increased_deck_total_battle_point"].Bool());

    // Her raid and attack decks become the third; the event follows at once, the arena's record at its sync.
    Post("/api/deck/assignment/edit",
         R"({"update_assignment_decks": [{"game_mode": 7, "deck_number": 3}, {"game_mode": 3, "deck_number": 3}]})");
    // No sync has been sent since the new assignment, and the event already shows deck 3.
    EXPECT_EQ(Post("/api/game_event/index", "{}")["raid_deck_total_battle_point"].Long(), power(3));
    const int64_t before = arena()["attack_deck_total_battle_point"].Long();
    // The arena still holds what it recorded for deck 2, even though another deck is assigned by
    // now.
    EXPECT_EQ(before, power(2));
    // Written as a comparison because the flag depends on whether deck 3 is stronger than the
    // recorded deck 2, and not on the assignment having changed.
    EXPECT_EQ(arena()["is_increased_deck_total_battle_point"].Bool(), power(3) > power(2));
    Post("/api/pvp/deck/sync", "{}");
    EXPECT_EQ(arena()["attack_deck_total_battle_point"].Long(), power(3));
    // Her defence deck was not reassigned and stays deck 2 through the sync. The recorded name
    // follows the attack deck, from Nocturne to Bloom.
    EXPECT_EQ(arena()["defense_deck_total_battle_point"].Long(), power(2));
    EXPECT_EQ(arena()["deck_name"].String(), "Bloom");
    EXPECT_FALSE(arena()["is_increased_deck_total_battle_point"].Bool());
}

TEST_F(StandInUnitParameters, ANewCentreKeepsWhatTheCentreWoreThatHerTypeMayWear)
{
    // Aoi's agility type: she keeps the everyday pieces, and her strength-only headset comes off.
    server.EditDocument("shared/cards/equipments", [](JsonValue& pieces) {
        // Turns a spare headset into one that the centre wears, so that there is a piece which the
        // new centre has to give up.
        JsonValue& headset = *pieces.FindItem("player_equipment_id", 14);
        headset["equipment_id"] = 1;
        headset["unit_id"] = 101;
        headset["is_main_unit"] = true;
    });
    const JsonValue catalogue = server.Document("shared/units/main_unit_catalogue");
    // The id is looked up by character and unit type. It stays 0 if the catalogue has no such
    // unit, and the check after the loop then stops the test before it sends a request.
    int agileAoi = 0;
    for (const JsonValue& unit : catalogue.Items())
        if (unit["character_id"].Int() == 1 && unit["unit_type"].Int() == 2)
            agileAoi = unit["unit_id"].Int();
    ASSERT_NE(agileAoi, 0);

    const JsonValue answer =
        Post("/api/unit/mainunit/change", fmt::format(R"({{"unit_id": {}, "item_info": []}})", agileAoi));
    // Six pieces that pass to the new centre and the one that comes off: both kinds have changed
    // and must be in the answer.
    EXPECT_EQ(answer["updated_equipments"].Items().size(), 7u);
    // A piece records its wearer's unit id, so keeping it on means that the id has to be rewritten
    // to that of the new centre.
    for (const int kept : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(Piece(kept)["unit_id"].Int(), agileAoi) << kept;
    EXPECT_FALSE(Piece(14).Find("unit_id")) << "a strength piece on an agility centre";
    EXPECT_EQ(server.Document("shared/units/center")["total_battle_point"],
              answer["updated_main_units"].At(0)["character"]["total_battle_point"]);
}

/// Other players, as the lists that the player saw tell of them.
using StandInOtherPlayers = StandInUnitParameters;

// Follows three rows of the ranking to the profile and then to the party, and asks that all three
// tell the same power. The alias above gives these tests a suite name of their own on the same
// fixture.
TEST_F(StandInOtherPlayers, AProfileAndItsPartyTellWhatTheRowTappedSaid)
{
    const JsonValue ranking =
        Post("/api/worldgroup_ranking/player_ranking", R"({"ranking_type": 1, "character_id": 0, "unit_type": 0})");
    const JsonValue::Array& rows = ranking["ranking_list"].Items();
    ASSERT_GT(rows.size(), 40u);
    const JsonValue own = ranking["personal_rankings"].At(0);
    ASSERT_TRUE(own["ranked_in"].Bool());
    // Rankings count from 1 and the list from 0, so place 30 is found at index 29.
    const size_t at = static_cast<size_t>(own["ranking"].Int()) - 1;
    EXPECT_EQ(own["total_battle_point"], rows.at(at)["total_battle_point"]) << "the player's own row";
    // Her row must lie strictly between its neighbours. This needs a row on each side of it; at()
    // would throw if she stood first or last.
    EXPECT_GT(rows.at(at - 1)["total_battle_point"].Long(), own["total_battle_point"].Long());
    EXPECT_LT(rows.at(at + 1)["total_battle_point"].Long(), own["total_battle_point"].Long());

    std::set<std::string> names;
    for (const size_t place : {0, 1, 4}) {
        const JsonValue& row = rows.at(place);
        // The player is named by id and world together, both taken from the row, as tapping it
        // would do.
        const std::string who =
            fmt::format(R"({{"player_id": "{}", "world_id": {}}})", row["player_id"].String(), row["world_id"].Int());
        const JsonValue detail = Post("/api/player/detail", who);
        const JsonValue& profile = detail["target_player"]["profile"];
        EXPECT_EQ(profile["name"], row["player_name"]) << place;
        EXPECT_EQ(profile["rank"], row["player_rank"]) << place;
        EXPECT_EQ(profile["deck_total_battle_point"], row["total_battle_point"]) << place;
        EXPECT_EQ(detail["target_player"]["guild"]["name"].String(), row["guild_name"].String()) << place;
        // Joins two parts of the profile into one text. Three different texts at the end show that
        // the players are not copies of one profile.
        names.insert(profile["description"].String() + profile["sub_unit_avatars_count"].ToJson());

        JsonValue body = JsonValue::Parse(who);
        body["game_mode"] = 1;
        const JsonValue deck = Post("/api/player/detail/deck", body.ToJson());
        // Starts from the centre and adds the members, so that the sum can be held against the
        // power that the ranking and the profile gave.
        int64_t power = deck["player_deck_info"]["main_unit"]["unit"]["character"]["total_battle_point"].Long();
        for (const JsonValue& member : deck["player_deck_info"]["sub_units"].Items())
            power += member["unit"]["character"]["total_battle_point"].Long();
        EXPECT_EQ(power, row["total_battle_point"].Long()) << "the party's power is the profile's";
        // The top players' members are stronger than the same members of hers in every figure, not in power alone.
        const JsonValue& first = deck["player_deck_info"]["sub_units"].At(0)["unit"];
        // The player must have the same member herself, or Member() throws.
        const JsonValue& mine = Member(first["character"]["unit_id"].Int());
        EXPECT_GT(first["battle_parameter"]["max_hp"].Long(), mine["battle_parameter"]["max_hp"].Long()) << place;
        EXPECT_GT(first["battle_parameter"]["max_attack"].Long(), mine["battle_parameter"]["max_attack"].Long())
            << place;
        EXPECT_EQ(deck["player_avatars"].Items().size(), static_cast<size_t>(profile["sub_unit_avatars_count"].Int()))
            << "the collection counts what the profile counts";
    }
    EXPECT_EQ(names.size(), 3u) << "each their own";
}

TEST_F(StandInOtherPlayers, AnotherPlayersPartyWearsTheirOwnPiecesCardsAndSkills)
{
    constexpr int NewWorld = 3;
    // Used for every look at Mika's party, so that what differs between two looks is who asks, or
    // what she owns, and not the question.
    const std::string mika = R"({"player_id": "player-mika", "world_id": 1, "game_mode": 1})";
    // What a party shows of its wearers: each unit with her pieces and card, and the centre's skills.
    const auto worn = [](const JsonValue& answer) {
        const JsonValue& deck = answer["player_deck_info"];
        JsonValue shown = JsonValue::Object{{"centre", deck["main_unit"]["equipments"]},
                                            {"skills", answer["all_battle_skill_in_main_unit"]},
                                            {"deck_skills", deck["main_unit_battle_skills"]},
                                            {"cards", answer["sub_unit_memorias"]}};
        // A member without a card gets an empty value, so that the comparison also notices a card
        // that appears or goes.
        for (const JsonValue& member : deck["sub_units"].Items())
            shown["members"].Items().push_back(JsonValue::Object{
                {"unit", member["unit"]["character"]["unit_id"]},
                {"equipments", member["equipments"]},
                {"card", member.Find("sub_unit_memoria") ? member["sub_unit_memoria"] : JsonValue()}});
        return shown;
    };
    const JsonValue before = worn(Post("/api/player/detail/deck", mika));
    // Makes sure that the party has something to show. Two empty parties would compare equal and
    // prove nothing.
    ASSERT_FALSE(before["centre"].Items().empty());
    ASSERT_FALSE(before["members"].At(0)["card"].IsNull());

    // She takes off every piece, parts with her cards and raises a skill: Mika's party is not hers.
    server.EditDocument("shared/cards/equipments", [](JsonValue& pieces) {
        // These three edits touch each source from which the party could have borrowed: her
        // pieces, her member cards and her skills.
        for (JsonValue& piece : pieces.Items())
            piece["unit_id"] = 0;
    });
    server.EditDocument("shared/cards/sub_unit_memorias", [](JsonValue& cards) { cards = JsonValue::Array{}; });
    server.EditDocument("shared/units/skills", [](JsonValue& skills) { skills.Items()[0]["skill_level"] = 5; });
    EXPECT_EQ(worn(Post("/api/player/detail/deck", mika)), before);

    // A new account, who holds two members, no card and none of the sample's pieces, sees Mika's party as it is.
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    // The new account asks through its own world, while requests without that argument remain the
    // sample player's.
    EXPECT_EQ(worn(Post("/api/player/detail/deck", mika, NewWorld)), before);
}

// The skills of another player's centre of another type than hers are open as that player's rank opens them, the same
// whoever looks: the sample player at rank 12 and a new account at rank 1.
TEST_F(StandInOtherPlayers, AnotherPlayersCentreSkillsOpenAsHerRankOpensThem)
{
    constexpr int NewWorld = 3;
    // Parties whose centre has the sample player's own unit type are passed over in the loop
    // below.
    const int ownType = server.Document("shared/units/center")["unit_type"].Int();
    const JsonValue rows = Post("/api/worldgroup_ranking/player_ranking",
                                R"({"ranking_type": 1, "character_id": 0, "unit_type": 0})")["ranking_list"];
    Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld);
    int checked = 0;
    // Counts skills that are open for the other player but ask for more than rank 12, the sample
    // player's own.
    int openAboveHers = 0;
    for (const JsonValue& row : rows.Items()) {
        JsonValue body = JsonValue::Object{{"player_id", row["player_id"]}, {"world_id", row["world_id"]}};
        // The rank comes from the profile of the player looked at, so the expectation below is
        // independent of whoever asks.
        const int rank = Post("/api/player/detail", body.ToJson())["target_player"]["profile"]["rank"].Int();
        body["game_mode"] = 1;
        const JsonValue deck = Post("/api/player/detail/deck", body.ToJson());
        if (deck["player_deck_info"]["main_unit"]["unit"]["character"]["unit_type"].Int() == ownType)
            continue;
        SCOPED_TRACE(row["player_id"].String());
        const JsonValue& skills = deck["all_battle_skill_in_main_unit"];
        ASSERT_FALSE(skills.Items().empty());
        for (const JsonValue& skill : skills.Items()) {
            // With rank 25, a skill that opens at 20 must be open and one that opens at 30 must
            // not; a skill that opens at exactly 25 is open.
            EXPECT_EQ(skill["is_open"].Bool(), skill["opened_player_rank"].Int() <= rank);
            openAboveHers += skill["is_open"].Bool() && skill["opened_player_rank"].Int() > 12 ? 1 : 0;
        }
        // The same question from the new account must bring the same skills, with the same ones
        // open.
        EXPECT_EQ(Post("/api/player/detail/deck", body.ToJson(), NewWorld)["all_battle_skill_in_main_unit"], skills);
        // Five parties are enough; the list is long and each row costs three requests.
        if (++checked == 5)
            break;
    }
    // Fails if the ranking ran out before five centres of another type were found.
    EXPECT_EQ(checked, 5);
    // Without such a skill, every check above could also pass if the skills were opened by the
    // sample player's rank.
    EXPECT_GT(openAboveHers, 0) << "a skill that her rank does not open yet";
}

TEST_F(StandInOtherPlayers, TheGuildsMemberListShowsThePlayerAsSheIsNow)
{
    // Edited after the session began, so a name or an icon kept from an earlier time would show up
    // as a mismatch.
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["name"] = "Mio";
        player["profile_icon_id"] = 7;
    });
    const JsonValue members = Post("/api/guild/members", "{}");
    // The id is text here, and is wrapped in a JsonValue for the search.
    const JsonValue* me = members["guild_members"].FindItem("player_id", JsonValue("sample-player"));
    ASSERT_TRUE(me);
    EXPECT_EQ((*me)["name"].String(), "Mio");
    EXPECT_EQ((*me)["profile_icon_id"].Int(), 7);
    // Her power in the guild's list is that of deck 1 as the server counts it now.
    EXPECT_EQ((*me)["deck_total_battle_point"].Long(),
              Post("/api/deck/total_battle_point", R"({"deck_number": 1})")["deck_total_battle_point"].Long());
}

} // namespace
} // namespace Orvel
