#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// Her profile shows what she has done: the furthest stage and lesson, her Versus Live place and her best raid.
class StandInProfileRecord : public SessionFlow {
protected:
    StandInProfileRecord() { RefreshSession(); }

    JsonValue Shown() { return Post("/api/player/profile/get", "{}")["profile_display_item"]; }
};

TEST_F(StandInProfileRecord, WhatSheDoesIsWhatHerProfileShows)
{
    const JsonValue before = Shown();
    ASSERT_EQ(before["cleared_max_stage_id"].Int(), 7);
    ASSERT_EQ(before["pvp_ranking"].Int(), 128);

    Post("/api/produce/boss/start", R"({"stage_id": 8})");
    Post("/api/pvp/battle", R"({"target_player_id":"rival-5","target_ranking":124,"target_world_id":1})");
    const JsonValue after = Shown();
    EXPECT_EQ(after["cleared_max_stage_id"].Int(), 8) << "the rival of stage 8 beaten";
    EXPECT_EQ(after["pvp_ranking"].Int(), 124) << "the place the Versus Live top shows";

    // Records kept before the profile followed them are read from where they stand.
    server.EditDocument("shared/pvp/player", [](JsonValue& arena) { arena["ranking"] = 100; });
    EXPECT_EQ(Shown()["pvp_ranking"].Int(), 100);
}

} // namespace
} // namespace Orvel
