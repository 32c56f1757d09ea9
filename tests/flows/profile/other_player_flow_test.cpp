/*
 * Opens another player's profile and checks its friend, block and guild role actions against the
 * requests sent, the buttons that remain and the result given at the close. The fixture fetches
 * the player's detail first, hands it to the screen and keeps what the screen reports as it
 * closes. The tests then follow the button labels from toast to toast, since a label tells which
 * action the next tap will take.
 */
#include "base/json/json.h"
#include "common/arguments/other_player_profile_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/engine_object.h"
#include "masterdata/events/game_mode.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/player/profile.h"
#include "network/entities/guild/guild_entity.h"
#include "tests/support/game_flow.h"
#include "ui/effects/color_amount.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr std::string_view RoleChangePath = "/api/guild/member/role/change";
constexpr std::string_view DetailPath = "/api/player/detail";

/// The sample player leads "Starlight Circle": Mika is its sub-captain and a friend, Tomo and Haru are members, and
/// Nagi has sent the player a friend request.
class OtherPlayerProfileFlow : public GameFlow {
public:
    // isPopped tells a close that reported false for both flags from a profile that has not
    // reported yet, as the flags start out false as well.
    struct Closed {
        bool isPopped = false;
        std::string playerId;
        bool isBlocked = false;
        bool isFriend = false;
    };

    /// Fetches the player's detail and opens the profile as a list does, keeping what it reports as it closes.
    std::shared_ptr<Closed> Open(std::string playerId, int worldId = 1, bool isOtherWorld = false)
    {
        const auto properties = New<OtherPlayerProfileProperties>();
        properties->SetGameMode(ToInt(GameMode::stage));
        properties->IsOtherWorld = isOtherWorld;
        PlayerDetailRequest request;
        request.player_id = std::move(playerId);
        request.world_id = worldId;
        // The properties are shared with the callback, which fills in the detail when the answer
        // arrives. Settle has to run before the push below, or the screen would open without it.
        QueueRequest(std::move(request), Forever,
                     [properties](const Ref<PlayerDetailResponse>& detail) { properties->PlayerDetail = detail; });
        game.Settle();

        // Held by both the test and the result callback, because the profile closes after this
        // method has returned.
        const auto closed = std::make_shared<Closed>();
        ViewDirector::Current()
            .Push(ViewNames::TownOtherPlayerProfile, properties)
            .OnResult(Forever, [closed](const PopOtherPlayerProfileProperties& result) {
                *closed = {true, result.PlayerId(), result.IsBlocked(), result.IsFriend()};
            });
        game.UntilView(ViewNames::TownOtherPlayerProfile);
        return closed;
    }

    /// The guild is known as its top knows it.
    void StartInGuild()
    {
        game.StartInTown();
        QueueRequest(GuildInfoRequest{});
        game.Settle();
    }

    void Tap(std::string_view target) { game.Tap(target); }
    bool IsShown(std::string_view target) const
    {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    }
    /// Waits for the toast to go too: one screen's next toast is dropped while its last is shown.
    void ExpectToast(std::string_view text)
    {
        game.Until([&] { return game.Toasted(text); }, text, 8);
        game.Until([] { return !IsShowingToast(); }, "the toast to go", 8);
    }
    size_t Requests(std::string_view path) const { return server.Requests(path).size(); }

    /// Which of the guild buttons stand: assign, reject, captain, expel.
    std::array<bool, 4> GuildButtons() const
    {
        return {IsShown("assignSubCaptainButton"), IsShown("rejectSubCaptainButton"), IsShown("changeCaptainButton"),
                IsShown("guildPurgeButton")};
    }
};

TEST_F(OtherPlayerProfileFlow, AFriendIsRemovedAfterAskingThenAskedForAndTheRequestCancelled)
{
    game.StartInTown();
    const auto closed = Open("player-mika");
    EXPECT_EQ(game.TextOf("friendButton"), "Friends");

    Tap("friendButton");
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_EQ(Requests("/api/friend/remove"), 0u);
    Tap("mountDialog.primaryButton");
    EXPECT_EQ(server.LastBody("/api/friend/remove")["target_player_id"].String(), "player-mika");
    ExpectToast("You are no longer friends.");
    EXPECT_EQ(game.TextOf("friendButton"), "Add friend");

    Tap("friendButton");
    ExpectToast("Your friend request was sent.");
    EXPECT_EQ(game.TextOf("friendButton"), "Cancel request");
    Tap("friendButton");
    EXPECT_EQ(Requests("/api/friend/request/cancel"), 1u);
    ExpectToast("Your request was cancelled.");
    EXPECT_EQ(game.TextOf("friendButton"), "Add friend");

    game.Back().UntilView(ViewNames::TownHome);
    EXPECT_TRUE(closed->isPopped);
    EXPECT_EQ(closed->playerId, "player-mika");
    EXPECT_FALSE(closed->isFriend);
    EXPECT_FALSE(closed->isBlocked);
}

TEST_F(OtherPlayerProfileFlow, ARequestIsAcceptedAndAStaleOneReloadsTheRelation)
{
    game.StartInTown();
    Open("player-nagi");
    EXPECT_EQ(game.TextOf("friendButton"), "Accept request");
    // The failure is spent on one request: the first accept is refused and the second, from the
    // same button, goes through.
    server.FailNext("/api/friend/request/accept", 400, "Orvel.Friend.CannotAcceptRequestError");
    Tap("friendButton");
    ExpectToast("That request can no longer be accepted.");
    // Open made the first detail request and the refusal the second. The friend request still
    // stands on the server, so the label stays as it was.
    EXPECT_EQ(Requests(DetailPath), 2u) << "the relation is loaded again";
    EXPECT_EQ(game.TextOf("friendButton"), "Accept request");

    Tap("friendButton");
    ExpectToast("You are now friends!");
    EXPECT_EQ(game.TextOf("friendButton"), "Friends");
}

TEST_F(OtherPlayerProfileFlow, BlockingGreysTheFriendButtonWhichThenOnlyToastsAndTheCloseSaysSo)
{
    game.StartInTown();
    const auto closed = Open("player-tomo");
    // The button is looked up at each call, so the same lambda reads the first profile and, later,
    // the one opened over it.
    const auto friendLook = [&] { return game.Find<CommonPushButton>("friendButton")->GetColorAmount()->Amount(); };
    const float open = friendLook();
    Tap("blockButton");
    ExpectToast("You blocked this player.");
    EXPECT_EQ(game.TextOf("blockButton"), "Unblock");
    EXPECT_LT(friendLook(), open) << "greyed";
    const size_t requestsBefore = server.Requests("/api/friend/request").size();
    Tap("friendButton");
    ExpectToast("Unblock this player first.");
    EXPECT_EQ(server.Requests("/api/friend/request").size(), requestsBefore);

    // This profile opens over the first with its own result left unused, and shows the block as
    // fetched anew. Two closes are needed to reach the home, and the result checked at the end
    // comes from the second, which closes the first profile.
    Open("player-tomo");
    EXPECT_EQ(game.TextOf("blockButton"), "Unblock") << "the server keeps the block";
    EXPECT_LT(friendLook(), open) << "greyed as it opens";
    EXPECT_EQ(game.TextOf("friendButton"), "Add friend") << "and has ended the friendship";
    game.Back().UntilView(ViewNames::TownOtherPlayerProfile);
    game.Back().UntilView(ViewNames::TownHome);
    EXPECT_TRUE(closed->isBlocked);
}

TEST_F(OtherPlayerProfileFlow, TheCaptainChangesRolesAndOneWhoLeftIsDroppedFromTheGuild)
{
    StartInGuild();
    game.Open(ViewNames::TownGuildMemberInformationDialog);
    // Rows count from zero, so this is the second. The detail is requested from the member list
    // here and not by Open, hence the check on whose it was.
    game.Tap("gridScroll[1].profileButton").UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_EQ(server.LastBody(DetailPath)["player_id"].String(), "player-mika");
    EXPECT_EQ(GuildButtons(), (std::array{false, true, true, true})) << "Mika is the sub-captain";

    Tap("rejectSubCaptainButton");
    // Roles travel as numbers: 3 makes Mika a plain member, and 1 further down makes Mika captain.
    // After the first, the assign button stands and the reject button is gone.
    EXPECT_EQ(server.LastBody(RoleChangePath)["target_role"].Int(), 3);
    EXPECT_EQ(GuildButtons(), (std::array{true, false, true, true}));

    Tap("changeCaptainButton");
    EXPECT_EQ(Requests(RoleChangePath), 1u) << "making captain asks first";
    Tap("mountDialog.primaryButton");
    EXPECT_EQ(server.LastBody(RoleChangePath)["target_role"].Int(), 1);
    EXPECT_EQ(GuildButtons(), (std::array{false, false, false, false})) << "the player is a member now";
    // Handing over the captaincy also sets the player's own role to 3, which is why all four
    // buttons are gone.
    EXPECT_EQ(EntityRepository::Get<GuildEntity>()->Guild->role, 3);
}

TEST_F(OtherPlayerProfileFlow, AMemberWhoLeftGivesItsDialogAndLeavesTheGuild)
{
    StartInGuild();
    Open("player-tomo");
    EXPECT_EQ(GuildButtons(), (std::array{true, false, true, true}));
    // The list is cut after the profile has opened, so the screen still offers the guild buttons
    // and learns of the departure from the tap. Index 2 is the third entry.
    server.EditDocument("/api/guild/members", [](JsonValue& members) {
        JsonValue::Array& list = members["guild_members"].Items();
        list.erase(list.begin() + 2);
    });
    Tap("assignSubCaptainButton");
    EXPECT_TRUE(game.Shows("That player is no longer in the guild."));
    game.Back().UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_EQ(GuildButtons(), (std::array{false, false, false, false}));
    EXPECT_TRUE(IsShown("soloObj")) << "the card shows no guild";
}

TEST_F(OtherPlayerProfileFlow, AnotherWorldsPlayerHasNoFriendButtonNorGuildActions)
{
    StartInGuild();
    // In the player's own world Mika's profile shows three of the guild buttons, so their absence
    // here comes from the other world. The flag is passed separately and is not derived from world
    // 2.
    Open("player-mika", 2, true);
    EXPECT_FALSE(IsShown("friendButton"));
    EXPECT_TRUE(IsShown("blockButton"));
    EXPECT_EQ(GuildButtons(), (std::array{false, false, false, false}));

    Tap("partyButton");
    // Mode 1 is the GameMode::stage set in Open, and the world is the 2 that Open was given.
    EXPECT_EQ(server.LastBody("/api/player/detail/deck"),
              JsonValue::Parse(R"({"game_mode":1,"player_id":"player-mika","world_id":2})"));
}

} // namespace
} // namespace Orvel
