/*
 * Checks which profile edits are sent to the server and how a typed comment is fitted to its
 * limits. A ChangeDifferenceProfile starts as a copy of the cached player and takes the edits;
 * CollectProfileDifferences then compares the two and fills a list of type and value entries. That
 * list can be passed in again, and the entries already in it influence the order. The comment
 * tests need no player: they pass the text, a length, a number of lines and a function that counts
 * lines.
 */
#include "base/json/json.h"
#include "base/text/text.h"
#include "common/profile/change_difference_profile.h"
#include "network/apis/player/profile_records.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

/// A player who shows everything, with a main-unit picture and no sub emblem.
PlayerPlayer Cached()
{
    PlayerPlayer player;
    player.profile_icon_id = 4;
    player.profile_icon_frame_id = 5;
    player.emblem_id = 3;
    player.sub_emblem_id = 8;
    player.profile_frame_id = 9;
    player.description = "Hello";
    player.profile_avatar = New<PlayerProfileAvatar>(PlayerProfileAvatar{1011, true});
    player.profile_display_setting =
        New<PlayerProfileDisplaySetting>(PlayerProfileDisplaySetting{true, true, true, true});
    return player;
}

// Writes the entries in list order with a space after each, so the expected texts check order as
// well and end in a space.
std::string Entries(const std::vector<Ref<PlayerProfileUpdateParam>>& parameters)
{
    std::string text;
    for (const auto& parameter : parameters)
        text += std::to_string(parameter->type) + "=" + parameter->value + " ";
    return text;
}

// Starts from a new copy and an empty list each time, so no case sees the edits of another.
std::string Differences(const std::function<void(ChangeDifferenceProfile&)>& edit)
{
    const PlayerPlayer cached = Cached();
    ChangeDifferenceProfile edited(cached);
    edit(edited);
    std::vector<Ref<PlayerProfileUpdateParam>> parameters;
    CollectProfileDifferences(cached, edited, parameters);
    return Entries(parameters);
}

TEST(ChangeDifferenceProfile, EditsCopiesAndNotTheCache)
{
    const PlayerPlayer cached = Cached();
    ChangeDifferenceProfile edited(cached);
    // The picture and the display settings are held by reference in the player. Had the copy
    // shared them, these two edits would show up in the cached player checked below.
    edited.UpdateAvatarLarge(false, 2011);
    edited.DisplaySetting()->is_pvp_ranking_display = false;

    EXPECT_TRUE(edited.IsChangeAvatarLarge());
    EXPECT_EQ(cached.profile_avatar->avatar_id, 1011);
    EXPECT_TRUE(cached.profile_display_setting->is_pvp_ranking_display);
    EXPECT_EQ(edited.Description(), "Hello");
    EXPECT_EQ(edited.SubEmblemId(), 8);
}

TEST(ChangeDifferenceProfile, SendsOnlyWhatDiffersFromTheCache)
{
    struct Case {
        std::string_view what;
        std::function<void(ChangeDifferenceProfile&)> edit;
        std::string_view sent;
    };
    // What counts is the value at the end, not whether a setter was called. The main-unit flag
    // alone sends nothing; with another picture, the flag and the id go together.
    const Case cases[] = {
        {"nothing", [](auto&) {}, ""},
        {"an icon set back",
         [](auto& p) {
             // Passes through another value and returns to the cached 4, so nothing is left to
             // send.
             p.SetThumbnailId(40);
             p.SetThumbnailId(4);
         },
         ""},
        {"only the main-unit flag", [](auto& p) { p.UpdateAvatarLarge(false, 1011); }, ""},
        {"another picture", [](auto& p) { p.UpdateAvatarLarge(false, 2011); }, "60=False 70=2011 "},
        {"no sub emblem", [](auto& p) { p.SetSubEmblemId(0); }, "80=0 "},
        {"the arena ranking hidden", [](auto& p) { p.DisplaySetting()->is_pvp_ranking_display = false; }, "100=False "},
        {"all four hidden",
         [](auto& p) { *p.DisplaySetting() = PlayerProfileDisplaySetting{false, false, false, false}; },
         "100=False 110=False 120=False 130=False "},
        {"every other field",
         [](auto& p) {
             // The setters run in another order than the entries come out, which shows that the
             // collection has an order of its own.
             p.SetDescription("Hi");
             p.SetEmblemId(30);
             p.SetThumbnailFrameId(50);
             p.SetThumbnailId(40);
             p.SetFrameId(90);
         },
         "90=90 40=40 50=50 30=30 20=Hi "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Differences(c.edit), c.sent) << c.what;
}

// The list outlives a failed update: a second close keeps each entry's place, takes new values and drops what is
// back to the cached value.
TEST(ChangeDifferenceProfile, ASecondCollectionKeepsTheOrderOfTheFirst)
{
    const PlayerPlayer cached = Cached();
    ChangeDifferenceProfile edited(cached);
    std::vector<Ref<PlayerProfileUpdateParam>> parameters;
    edited.SetDescription("Hi");
    edited.SetEmblemId(30);
    CollectProfileDifferences(cached, edited, parameters);
    ASSERT_EQ(Entries(parameters), "30=30 20=Hi ");

    // Turns the list into 20=old, 30=30, the reverse of what a fresh collection gives. The old
    // description then gets its new value in place, the emblem goes because 3 is the cached one,
    // and the sub emblem, not listed before, is added at the end.
    parameters.insert(parameters.begin(), New<PlayerProfileUpdateParam>(ProfileUpdateType::description, "old"));
    parameters.erase(parameters.end() - 1);
    edited.SetDescription("Bye");
    edited.SetEmblemId(3);
    edited.SetSubEmblemId(0);
    CollectProfileDifferences(cached, edited, parameters);
    EXPECT_EQ(Entries(parameters), "20=Bye 80=0 ");
}

/// Five UTF-16 units to a line.
int LinesOfFive(std::string_view text)
{
    // Rounds up: 15 units are 3 lines and 16 are already 4. An empty text has none.
    return (Utf16Length(text) + 4) / 5;
}

TEST(ProfileComment, KeepsNoBreakSpacesAndFitsItsLengthAndLines)
{
    struct Case {
        std::string_view typed;
        int maxLength;
        std::optional<std::string> kept;
    };
    // Text of nothing but white space, the ideographic space and line breaks included, gives no
    // comment at all rather than an empty one. The emoji takes two UTF-16 units: after abc it
    // would need 5 of the 4 allowed, and after 14 letters it makes 16, one more than three lines
    // hold.
    const Case cases[] = {
        {"a b", 60, "a\u00A0b"},
        {"", 60, std::nullopt},
        {"   ", 60, std::nullopt},
        {"\u3000\n", 60, std::nullopt},
        {"abcdefgh", 4, "abcd"},
        // Four lines of five lose their end until three are left.
        {"abcdefghijklmnopqrst", 60, "abcdefghijklmno"},
        // The emoji would be cut in half by the length, and by the lines, so it goes whole.
        {"abc\U0001F600", 4, "abc"},
        {"abcdefghijklmn\U0001F600", 60, "abcdefghijklmn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitProfileComment(c.typed, c.maxLength, 3, LinesOfFive), c.kept) << c.typed;
    }
}

} // namespace
} // namespace Orvel
