#include "network/apis/guild/group_links.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entity_repository.h"
#include "tests/support/session_flow.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Orvel {
namespace {

/// The board's actions as the stand-in plays them, with the refusals of the master data.
class GroupLinksStandIn : public SessionFlow {
protected:
    void SetUp() override
    {
        RefreshSession();
        SignInSamplePlayer();
        ASSERT_TRUE(Send(GuildInfoRequest())->Response());
    }

    static GroupLinksEnhanceCardRequest Enhance(int cardId, int beforeLevel)
    {
        GroupLinksEnhanceCardRequest request;
        request.group_links_card_id = cardId;
        request.before_level = beforeLevel;
        return request;
    }

    static GroupLinksSetMemberCardRequest Borrow(std::string playerId, int frameId)
    {
        GroupLinksSetMemberCardRequest request;
        request.borrowing_player_id = std::move(playerId);
        request.borrowing_world_id = 1;
        request.group_links_frame_id = frameId;
        return request;
    }
};

TEST_F(GroupLinksStandIn, AnEnhancementSpendsTheNextLevelsFragmentsAndRefusesAStaleLevel)
{
    EXPECT_EQ(Send(Enhance(2, 1))->ErrorCode(), "Orvel.GroupLinks.MismatchBeforeEnhancementLevelError");
    const auto raised = Send(Enhance(2, 2));
    ASSERT_TRUE(raised->Response());
    EXPECT_EQ(raised->Response()->new_level, 3);
    EXPECT_EQ(EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(2)->fragment_quantity, 5);
    EXPECT_EQ(Send(Enhance(2, 3))->ErrorCode(), "Orvel.GroupLinks.NotEnoughFragmentError");
    EXPECT_EQ(Send(Enhance(5, 5))->ErrorCode(), "Orvel.GroupLinks.AlreadyMaximumLevelError");
    EXPECT_EQ(Send(Enhance(6, 0))->ErrorCode(), "Orvel.GroupLinks.FailureEnhanceNotOpenCardError");
}

TEST_F(GroupLinksStandIn, ABoardBorrowsFromItsMembersOnlyAndOneCardAtATime)
{
    EXPECT_EQ(Send(Borrow("player-nobody", 4))->ErrorCode(), "Orvel.GroupLinks.BorrowOtherGuildMemberError");
    EXPECT_EQ(Send(Borrow("player-haru", 2))->ErrorCode(), "Orvel.GroupLinks.FailureBorrowMemberCardNotOpenedError");

    const auto borrowed = Send(Borrow("player-tomo", 4));
    ASSERT_TRUE(borrowed->Response());
    EXPECT_EQ(borrowed->Response()->returned_borrowing_card->group_links_card_id, 3) << "the board's earlier card";
    EXPECT_EQ(borrowed->Response()->borrowing_card->level, 5);
    const JsonValue held = server.Document("/api/guild/info")["group_links"]["borrowing_cards"];
    ASSERT_EQ(held.Items().size(), 1u);
    EXPECT_EQ(held.At(0)["group_links_card_id"].Int(), 4);

    GroupLinksSetMyCardRequest own;
    own.group_links_frame_id = 3;
    EXPECT_EQ(Send(own)->ErrorCode(), "Orvel.GroupLinks.FailureSetNotOpenCardError") << "the player lacks card 3";
}

// The skills of the tiers that her boards reach act in everyday play: in a produce live each of her units carries them
// among the skills in force on her, and their rises of HP, added up, raise her health over what her record tells. The
// sample's Daybreak board holds three cards (two of hers and Mika's), its second tier's 2 %; a second card of Nocturne
// opens its first tier's 1 %. Out of a guild, no board acts.
TEST_F(GroupLinksStandIn, TheBoardsSkillsRaiseHerUnitsHealthInAProduceLive)
{
    // Each of her units in a stage live, as the skills in force of the boards' kind, and "raised" where her HP is her
    // record's raised by that percentage.
    const auto fielded = [&](int percent) {
        const JsonValue start =
            Post("/api/produce/stage/start", R"({"is_stage_changed": true, "changed_stage_id": 1})");
        Post("/api/produce/stage/end", "{}");
        const JsonValue deck = start["start_result"]["realtime_battle_result"]["attack_unit_deck"];
        const JsonValue centres = server.Document("shared/units/main_units");
        const JsonValue members = server.Document("shared/units/sub_units");
        std::vector<std::string> units;
        for (const char* line : {"forward_units", "reserve_units"})
            for (const JsonValue& unit : deck[line].Items()) {
                const JsonValue* record = nullptr;
                if (unit["is_main_unit"].Bool())
                    record = centres.FindItem("deck_number", 1);
                else
                    for (const JsonValue& member : members.Items())
                        if (member["character"]["unit_id"] == unit["unit_id"])
                            record = &member;
                EXPECT_NE(record, nullptr) << unit.ToJson();
                std::string skills;
                for (const JsonValue& skill : unit["effective_memoria_skills"].Items())
                    if (skill["type"].Int() == 3)
                        skills += std::to_string(skill["memoria_skill_id"].Int()) + " ";
                const int64_t own = record ? (*record)["battle_parameter"]["max_hp"].Long() : 0;
                const int64_t hp = unit["max_hp"].Long();
                units.push_back(skills +
                                (hp == own * (100 + percent) / 100 ? "raised" : fmt::format("{} of {}", hp, own)));
                EXPECT_EQ(unit["hp_at_start"], unit["max_hp"]);
            }
        return units;
    };
    const auto each = [](std::string_view unit, size_t count) {
        return std::vector<std::string>(count, std::string(unit));
    };
    const std::vector<std::string> first = fielded(2);
    ASSERT_GE(first.size(), 6u) << "the centre and five members at least";
    EXPECT_EQ(first, each("15 raised", first.size()));

    server.EditDocument("/api/guild/info", [](JsonValue& info) {
        JsonValue* card = info["group_links"]["player_group_links_cards"].FindItem("group_links_card_id", 6);
        (*card)["level"] = 1;
        (*card)["open_at"] = "$now-1d";
    });
    EXPECT_EQ(fielded(3), each("15 14 raised", first.size()));

    server.EditDocument("shared/guild/role", [](JsonValue& role) { role["guild_id"] = 0; });
    EXPECT_EQ(fielded(0), each("raised", first.size()));
}

TEST_F(GroupLinksStandIn, AGiftToAnEndedRequestIsRefused)
{
    server.EditDocument("shared/guild/group_links",
                        [](JsonValue& boards) { boards["requests"].At(0)["end_at"] = "$now-1m"; });
    GroupLinksDonateFragmentRequest gift;
    gift.quantity = 1;
    gift.target_fragment_request_id = 1;
    EXPECT_EQ(Send(gift)->ErrorCode(), "Orvel.GroupLinks.ClosedRequestError");
}

} // namespace
} // namespace Orvel
