#include "tests/support/session_flow.h"

#include <fmt/format.h>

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
    server.EditShared([](JsonValue& shared) {
        for (JsonValue& row : shared["versus_ladders"]["1"].Items())
            if (row["player_id"] == JsonValue("sample-player"))
                row["ranking"] = 100;
    });
    EXPECT_EQ(Shown()["pvp_ranking"].Int(), 100);
}

// Every part of the profile that she sets is kept, as her name is: a screen that asks again, or the next launch, shows
// what she chose.
TEST_F(StandInProfileRecord, EveryPartThatSheSetsIsKept)
{
    Post("/api/player/profile/update", R"({"update_params": [
        {"type": 30, "value": "3"}, {"type": 40, "value": "4"}, {"type": 50, "value": "2"},
        {"type": 60, "value": "False"}, {"type": 70, "value": "1031"}, {"type": 80, "value": "5"},
        {"type": 90, "value": "2"}, {"type": 100, "value": "False"}, {"type": 110, "value": "False"},
        {"type": 120, "value": "False"}, {"type": 130, "value": "False"}]})");
    const JsonValue player = server.Document("shared/player");
    for (const auto& [key, value] : {std::pair{"emblem_id", 3},
                                     {"profile_icon_id", 4},
                                     {"profile_icon_frame_id", 2},
                                     {"sub_emblem_id", 5},
                                     {"profile_frame_id", 2}})
        EXPECT_EQ(player[key].Int(), value) << key;
    EXPECT_EQ(player["profile_avatar"]["avatar_id"].Int(), 1031);
    EXPECT_FALSE(player["profile_avatar"]["is_main_unit"].Bool());
    for (const auto& [key, shown] : player["profile_display_setting"].Members())
        EXPECT_FALSE(shown.Bool()) << key;

    // A still of her centre follows her centre again.
    Post("/api/player/profile/update",
         R"({"update_params": [{"type": 60, "value": "True"}, {"type": 70, "value": "1011"}]})");
    EXPECT_TRUE(server.Document("shared/player")["profile_avatar"]["is_main_unit"].Bool());
}

// A frame is shown once it is hers: open to her and, where it has a price, bought. The sample player has bought the
// starry frame and not the unit-colour one; a frame that is not open to her is not hers either.
TEST_F(StandInProfileRecord, AFrameThatIsNotHersIsRefusedAndNothingOfTheVisitIsKept)
{
    for (const auto& [frame, error] :
         {std::pair<std::string, std::string>{"3", "Orvel.Player.ProfileFrameNotOpenError"},
          {"9", "Orvel.Player.ProfileFrameNotOpenError"},
          {"2", ""},
          {"1", ""}}) {
        const std::string comment = fmt::format("Frame {}", frame);
        const JsonValue answer =
            Post("/api/player/profile/update", fmt::format(R"({{"update_params": [{{"type": 20, "value": "{}"}},
                                          {{"type": 90, "value": "{}"}}]}})",
                                                           comment, frame));
        const JsonValue* code = answer.Find("error_code");
        EXPECT_EQ(code ? code->String() : "", error) << comment;
        const JsonValue player = server.Document("shared/player");
        EXPECT_EQ(player["profile_frame_id"].Int() == std::stoi(frame), error.empty()) << comment;
        EXPECT_EQ(player["description"].String() == comment, error.empty()) << comment;
    }
    // Once bought, it is hers.
    Post("/api/player/profile_frame/buy", R"({"profile_frame_id": 3})");
    Post("/api/player/profile/update", R"({"update_params": [{"type": 90, "value": "3"}]})");
    EXPECT_EQ(server.Document("shared/player")["profile_frame_id"].Int(), 3);
}

// A new name is the name of her character in the lists of worlds, which the title's world change shows, as her rank is.
TEST_F(StandInProfileRecord, ANewNameIsHerCharactersNameInTheListsOfWorlds)
{
    Post("/api/player/profile/update", R"({"update_params": [{"type": 10, "value": "Hana"}]})", 1);
    const JsonValue worlds = Post("/api/player/unsigned/world_list", "{}");
    for (const char* list : {"player_world_list", "all_world_list"}) {
        const JsonValue* aurora = worlds[list].FindItem("world_id", JsonValue(1));
        ASSERT_NE(aurora, nullptr) << list;
        EXPECT_EQ((*aurora)["player_name"].String(), "Hana") << list;
    }
    const JsonValue* borealis = worlds["all_world_list"].FindItem("world_id", JsonValue(2));
    ASSERT_NE(borealis, nullptr);
    EXPECT_EQ(borealis->Find("player_name"), nullptr) << "no character of hers there";
}

// A name is kept as the server checks it: without the white space around it. A blank name, or the one she has, is
// refused by its named error before anything is paid or changed.
TEST_F(StandInProfileRecord, ANameIsKeptTrimmedAndABlankOrUnchangedOneIsRefusedUnpaid)
{
    const auto coins = [&] { return server.Document("shared/coin")["free_coin"].Long(); };
    const auto rename = [&](std::string_view name) {
        return Post("/api/player/profile/update",
                    fmt::format(R"({{"update_params": [{{"type": 10, "value": "{}"}}]}})", name));
    };
    EXPECT_EQ(Post("/api/player/unsigned/name/check", R"({"name": "  Hana\t"})")["name"], "Hana");

    const int64_t before = coins();
    const JsonValue renamed = rename("   Hana ");
    EXPECT_EQ(renamed["update_params"].Items().at(0)["value"], "Hana") << "told back as kept";
    EXPECT_EQ(server.Document("shared/player")["name"], "Hana");
    EXPECT_EQ(coins(), before - 100);

    for (const auto& [name, error] : {std::pair{"", "Orvel.InputString.WordIsBlankError"},
                                      {"    ", "Orvel.InputString.WordIsBlankError"},
                                      {"\u3000\u00a0", "Orvel.InputString.WordIsBlankError"},
                                      {"Hana", "Orvel.Player.SameNameError"},
                                      {" Hana  ", "Orvel.Player.SameNameError"},
                                      {"Big IDIOT", "Orvel.NgWord.NgWordToastError"}}) {
        EXPECT_EQ(rename(name)["error_code"], error) << '"' << name << '"';
        EXPECT_EQ(server.Document("shared/player")["name"], "Hana") << '"' << name << '"';
        EXPECT_EQ(coins(), before - 100) << '"' << name << '"';
    }
    for (const std::string_view blank : {"", "   ", "\u3000"})
        EXPECT_EQ(Post("/api/player/unsigned/name/check", fmt::format(R"({{"name": "{}"}})", blank))["error_code"],
                  "Orvel.InputString.WordIsBlankError")
            << '"' << blank << '"';
    EXPECT_EQ(Post("/api/player/unsigned/name/check", R"({"name": "Stupidstar"})")["error_code"],
              "Orvel.NgWord.NgWordToastError");
}

// Her comment meets the list of words that her name meets, as other players read both. The refusal keeps every part
// of that update as it was, as the client keeps the rest of the visit for the next close.
TEST_F(StandInProfileRecord, ACommentWithAForbiddenWordIsRefusedAndKeepsTheWholeUpdate)
{
    const JsonValue before = server.Document("shared/player");
    const JsonValue refused = Post("/api/player/profile/update", R"({"update_params": [
        {"type": 40, "value": "4"}, {"type": 20, "value": "you\u00a0IDIOT"}]})");
    EXPECT_EQ(refused["error_code"], "Orvel.NgWord.NgWordToastError");
    EXPECT_EQ(server.Document("shared/player")["description"], before["description"]);
    EXPECT_EQ(server.Document("shared/player")["profile_icon_id"], before["profile_icon_id"]) << "nothing kept";

    Post("/api/player/profile/update", R"({"update_params": [{"type": 20, "value": "Dome\u00a0or\u00a0bust"}]})");
    EXPECT_EQ(server.Document("shared/player")["description"], "Dome\u00a0or\u00a0bust");
}

// A name of a forbidden word that reaches the sign-up, as one checked before the list grew would, is refused with the
// sign-up's own error, so that the client asks for another name; no character is made in that world.
TEST_F(StandInProfileRecord, ASignUpWithAForbiddenWordIsRefusedAndMakesNoCharacter)
{
    constexpr int NewWorld = 3;
    EXPECT_EQ(Post("/api/player/signup", R"({"name": "Cheat Queen", "main_unit_id": 102})", NewWorld)["error_code"],
              "Orvel.NgWord.NgWordInSignupError");
    EXPECT_EQ(Post("/api/player/signin", "{}", NewWorld)["error_code"], "Orvel.Player.PlayerNotExistsError");
    EXPECT_FALSE(
        Post("/api/player/signup", R"({"name": "Queen", "main_unit_id": 102})", NewWorld)["error_code"].IsString());
}

// The lists of worlds show her centre as she leads now: another type of her member, then another member.
TEST_F(StandInProfileRecord, TheListsOfWorldsShowTheCentreSheChoseLast)
{
    const auto centres = [&] {
        const JsonValue worlds = Post("/api/player/unsigned/world_list", "{}");
        std::vector<int64_t> ids;
        for (const char* list : {"player_world_list", "all_world_list"})
            if (const JsonValue* aurora = worlds[list].FindItem("world_id", JsonValue(1)))
                ids.push_back((*aurora)["main_unit_id"].Long());
        return ids;
    };
    ASSERT_EQ(centres(), (std::vector<int64_t>{101, 101}));

    Post("/api/unit/mainunit/change", R"({"unit_id": 312, "item_info": [], "current_item_info": []})", 1);
    EXPECT_EQ(centres(), (std::vector<int64_t>{312, 312})) << "Aoi as Agility";

    Post("/api/unit/mainunit/change",
         R"({"unit_id": 102, "item_info": [{"item_id": 24, "item_type": 111, "quantity": 1}],
             "current_item_info": []})",
         1);
    EXPECT_EQ(centres(), (std::vector<int64_t>{102, 102})) << "Hinata";
}

} // namespace
} // namespace Orvel
