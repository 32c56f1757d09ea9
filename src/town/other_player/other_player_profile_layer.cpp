/*
 * Shows another player's profile and sends the friend, block and guild actions taken on it. The
 * getters read the PlayerDetail in the layer's properties, and that object is the shared state: a
 * role change or expulsion edits it, Refresh replaces it, and Redraw then works out again which
 * guild buttons to show. The friend and block buttons hold their own state, moved on by server
 * responses, and Close hands that state back as the view's result.
 */
#include "base/log.h"
#include "common/arguments/other_player_profile_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/profile/common_player_profile.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/friend.h"
#include "network/apis/guild/guild_management.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/player/profile.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "town/friend/friend_constants.h"
#include "town/guild/guild_dialog_properties.h"
#include "town/other_player/party/other_player_party_properties.h"
#include "town/other_player/player_relation_buttons.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::OtherPlayer {
namespace {

// A value other than these three gives nullopt, so an unexpected number does not reach the friend
// button as a status.
std::optional<FriendStatusType> ToFriendStatus(int value)
{
    const auto status = static_cast<FriendStatusType>(value);
    if (status == FriendStatusType::friend_request || status == FriendStatusType::friend_requested ||
        status == FriendStatusType::friend_)
        return status;
    return std::nullopt;
}

// An error without a row matches no name, so callers need no null check before it.
bool IsError(const Row<ErrorData>& error, ErrorNameType name)
{
    return error && MatchErrorNameType(error->Name, name);
}

} // namespace

/// Another player's card, with what one can do with them: befriend, block, look at their party and, as the captain
/// of their guild, change their role or expel them.
class TownOtherPlayerProfileLayer final : public ViewLayerOf<OtherPlayerProfileProperties> {
public:
    static constexpr std::string_view RoleChangeAdminConfirmViewName = "RoleChangeAdminConfirm";
    static constexpr std::string_view FriendRemoveViewName = "FriendRemove";

    NAMED_ENUM(MenuType, Default, ToGuildUser, ToGuildSubCaptain);

private:
    void InitializeOnce() override;

    Ref<PlayerPlayerForProfile> TargetProfile() const;
    Ref<GuildGuildBasicWithRole> TargetGuild() const;
    Ref<FriendStatus> Friendship() const;
    MenuType CurrentMenuType() const;

    void Redraw();
    void OnClickFriend();
    void OnClickBlock();
    void OnClickParty();
    void OnClickPurge();
    void OnClickChangeRole(GuildMemberRoleType role);
    void ChangeRole(GuildMemberRoleType role);
    void OnRoleChangeError(const Row<ErrorData>& error);
    void OnFriendError(const Row<ErrorData>& error);
    void Refresh();
    void LeaveGuild();
    void Close();

    template <class Request, class Done>
    void SendToTarget(Done done);

    Handle<CommonPlayerProfile> playerProfile;
    Handle<PlayerBlockButton> blockButton;
    Handle<PlayerFriendButton> friendButton;
    Handle<CommonPushButton> partyButton;
    Handle<CommonPushButton> assignSubCaptainButton;
    Handle<CommonPushButton> rejectSubCaptainButton;
    Handle<CommonPushButton> changeCaptainButton;
    Handle<CommonPushButton> guildPurgeButton;
    std::vector<Handle<CommonPushButton>> toGuildUserButtons;
    std::vector<Handle<CommonPushButton>> toGuildSubCaptainButtons;
    std::string blockToastKey = "TownOtherPlayerProfileLayer-BlockedToast";
    FIELDS(playerProfile, blockButton, friendButton, partyButton, assignSubCaptainButton, rejectSubCaptainButton,
           changeCaptainButton, guildPurgeButton, toGuildUserButtons, toGuildSubCaptainButtons, blockToastKey)
};

void TownOtherPlayerProfileLayer::InitializeOnce()
{
    playerProfile->CloseButton()->Button()->OnClickUp().Subscribe(this, [this] { Close(); });
    partyButton->OnClickUp().Subscribe(this, [this] { OnClickParty(); });
    assignSubCaptainButton->OnClickUp().Subscribe(this, [this] { OnClickChangeRole(GuildMemberRoleType::sub_admin); });
    guildPurgeButton->OnClickUp().Subscribe(this, [this] { OnClickPurge(); });
    rejectSubCaptainButton->OnClickUp().Subscribe(this, [this] { OnClickChangeRole(GuildMemberRoleType::member); });
    changeCaptainButton->OnClickUp().Subscribe(this, [this] { OnClickChangeRole(GuildMemberRoleType::admin); });

    const Ref<PlayerPlayerForProfile> target = TargetProfile();
    const Ref<FriendStatus> friendship = Friendship();
    // A player id is only unique within its world.
    const bool isMyself =
        !target || EntityRepository::Get<PlayerEntity>()->IsMyself(target->player_id, target->world_id);
    // The friend button first, so that it hears whether the block button says blocked.
    friendButton->SetActive(!GetProperties()->IsOtherWorld);
    if (!GetProperties()->IsOtherWorld) {
        friendButton->Setup(friendship ? ToFriendStatus(friendship->friend_status) : std::nullopt);
        friendButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickFriend(); });
    }

    // isMyself is also true when there is no target, which hides the block button on an empty
    // profile. The button gets its Setup and handler only when shown, so OnClickFriend and Refresh
    // check IsActiveSelf before they use it.
    blockButton->SetActive(!isMyself);
    if (!isMyself) {
        blockButton->Setup(friendship && friendship->is_block);
        blockButton->Button()->OnClickUp().Subscribe(this, [this] { OnClickBlock(); });
    }
    Redraw();
}

// Null when the detail or its player is missing. Redraw, OnClickParty and Close allow for that;
// the methods that build requests dereference the result and so need a loaded target.
Ref<PlayerPlayerForProfile> TownOtherPlayerProfileLayer::TargetProfile() const
{
    const auto& detail = GetProperties()->PlayerDetail;
    return detail && detail->target_player ? detail->target_player->profile : nullptr;
}

// Hands out the object held by PlayerDetail, not a copy, so writing role or guild_id through it
// changes what the next Redraw shows.
Ref<GuildGuildBasicWithRole> TownOtherPlayerProfileLayer::TargetGuild() const
{
    const auto& detail = GetProperties()->PlayerDetail;
    return detail && detail->target_player ? detail->target_player->guild : nullptr;
}

Ref<FriendStatus> TownOtherPlayerProfileLayer::Friendship() const
{
    const auto& detail = GetProperties()->PlayerDetail;
    return detail && detail->target_player ? detail->target_player->friend_ : nullptr;
}

// Guild actions need the same world, the same guild and the player's own role of admin; if one
// fails the result is Default. With both guild ids 7 and own role admin, a target who is sub_admin
// gives ToGuildSubCaptain and a plain member gives ToGuildUser.
TownOtherPlayerProfileLayer::MenuType TownOtherPlayerProfileLayer::CurrentMenuType() const
{
    if (GetProperties()->IsOtherWorld)
        return MenuType::Default;
    const auto guildEntity = EntityRepository::GetOrNull<GuildEntity>();
    const Ref<GuildGuildBasicWithRole> mine = guildEntity ? guildEntity->Guild : nullptr;
    const Ref<GuildGuildBasicWithRole> theirs = TargetGuild();
    // An id of 0 stands for no guild, as LeaveGuild sets it, so two players without a guild must
    // not match on 0 == 0. Both ids are widened to int64_t so that the comparison does not depend
    // on the types of the two fields.
    if (!mine || !theirs || mine->guild_id == 0 || int64_t{mine->guild_id} != int64_t{theirs->guild_id})
        return MenuType::Default;
    if (mine->Role() != GuildMemberRoleType::admin)
        return MenuType::Default;
    return theirs->Role() == GuildMemberRoleType::sub_admin ? MenuType::ToGuildSubCaptain : MenuType::ToGuildUser;
}

void TownOtherPlayerProfileLayer::Redraw()
{
    if (!TargetProfile())
        return;
    playerProfile->Setup(*GetProperties()->PlayerDetail);
    // A button may stand in both groups, so all are hidden before the current group is shown.
    for (const auto* group : {&toGuildUserButtons, &toGuildSubCaptainButtons})
        for (const auto& button : *group)
            button->SetActive(false);
    const MenuType menuType = CurrentMenuType();
    if (menuType == MenuType::ToGuildUser)
        for (const auto& button : toGuildUserButtons)
            button->SetActive(true);
    if (menuType == MenuType::ToGuildSubCaptain)
        for (const auto& button : toGuildSubCaptainButtons)
            button->SetActive(true);
}

// Shared by the friend and block requests, so Request must have target_player_id and
// target_player_world_id, and a target profile must exist. done runs only on success, without
// arguments and from inside a const lambda, so it must be callable as const. Failures go to
// OnFriendError.
template <class Request, class Done>
void TownOtherPlayerProfileLayer::SendToTarget(Done done)
{
    Request request;
    request.target_player_id = TargetProfile()->player_id;
    request.target_player_world_id = TargetProfile()->world_id;
    QueueRequest(
        std::move(request), this, [done = std::move(done)](const auto&) { done(); },
        [this](const Row<ErrorData>& error) { OnFriendError(error); });
}

void TownOtherPlayerProfileLayer::OnClickFriend()
{
    // While the player is blocked the tap ends here, before a request is made. A hidden block
    // button was never set up, so its state is asked only while it is active.
    if (blockButton->IsActiveSelf() && blockButton->IsBlockUser())
        return ShowLocalizedToast(this, blockToastKey);

    const auto respond = [this](std::optional<FriendStatusType> status) {
        return [this, status] { friendButton->OnResponse(status); };
    };
    // The status picks the next step: a sent request is cancelled, a received one accepted, a
    // friend removed after a confirmation, and otherwise a new request is sent. With no status the
    // switch sees the zero value of the enum, so a case with that value would catch strangers too.
    switch (friendButton->Status().value_or(FriendStatusType{})) {
    case FriendStatusType::friend_request: return SendToTarget<FriendRequestCancelRequest>(respond(std::nullopt));
    case FriendStatusType::friend_requested:
        return SendToTarget<FriendRequestAcceptRequest>(respond(FriendStatusType::friend_));
    case FriendStatusType::friend_: {
        const auto dialog = New<CommonDialogProperties>();
        dialog->SetViewName(std::string(FriendRemoveViewName));
        dialog->SetIsMountDialog(true);
        dialog->SetTitle(LocalizationText::Get("TownOtherPlayerProfileLayer-FriendRemoveTitle"));
        dialog->SetMessage(LocalizationText::Get("TownOtherPlayerProfileLayer-FriendRemove"));
        dialog->SetBackButton(LocalizationText::Get("dialog_button_close"));
        dialog->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
        Director()
            .Push(ViewNames::CommonDialog, dialog)
            .OnResult(this, [this](const PopCommonDialogProperties& answer) {
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    SendToTarget<FriendRemoveRequest>([this] { friendButton->OnResponse(std::nullopt); });
            });
        return;
    }
    default: return SendToTarget<FriendRequestRequest>(respond(FriendStatusType::friend_request));
    }
}

// The button's current state picks the request, and the new state is set only on success, so a
// failed call leaves the old one showing.
void TownOtherPlayerProfileLayer::OnClickBlock()
{
    if (blockButton->IsBlockUser())
        SendToTarget<FriendUnblockRequest>([this] { blockButton->OnResponse(false); });
    else
        SendToTarget<FriendBlockRequest>([this] { blockButton->OnResponse(true); });
}

void TownOtherPlayerProfileLayer::OnFriendError(const Row<ErrorData>& error)
{
    if (!error || !Friend::Constants::IsRefreshError(*error))
        return;
    // A row that the tables mark for a toast has been toasted by the common handling already.
    if (error->Logic != ErrorLogicType::ShowToast)
        ShowToast(this, error->Message);
    // After a failed cancel or accept the friend status on screen may be out of date, so the
    // detail is fetched again.
    if (IsError(error, ErrorNameType::OrvelFriendCannotCancelRequestError) ||
        IsError(error, ErrorNameType::OrvelFriendCannotAcceptRequestError))
        // The common handling empties the task queue after this: a reload queued now would go with it.
        RunNextFrame(this, [this] { Refresh(); });
}

// Swaps in the new PlayerDetail before reading Friendship, because the getters go through the
// properties. Hidden buttons are left alone, as InitializeOnce gave them no handler. Redraw comes
// last and settles the guild buttons from the new detail.
void TownOtherPlayerProfileLayer::Refresh()
{
    PlayerDetailRequest request;
    request.player_id = TargetProfile()->player_id;
    request.world_id = TargetProfile()->world_id;
    QueueRequest(std::move(request), this, [this](const Ref<PlayerDetailResponse>& response) {
        GetProperties()->PlayerDetail = response;
        const Ref<FriendStatus> friendship = Friendship();
        if (blockButton->IsActiveSelf())
            blockButton->Setup(friendship && friendship->is_block);
        if (friendButton->IsActiveSelf())
            friendButton->Setup(friendship ? ToFriendStatus(friendship->friend_status) : std::nullopt);
        Redraw();
    });
}

void TownOtherPlayerProfileLayer::OnClickParty()
{
    const Ref<PlayerPlayerForProfile> target = TargetProfile();
    if (!target)
        return;
    Party::RequestAndPush(this, static_cast<GameMode>(GetProperties()->GameMode()), target, target->StartAt);
}

// This layer sends no expulsion request itself; it passes the target to the pushed dialog and
// reacts only when the answer says IsPurge.
void TownOtherPlayerProfileLayer::OnClickPurge()
{
    const Ref<PlayerPlayerForProfile> target = TargetProfile();
    const auto purge = New<Guild::GuildPurgeProperties>();
    purge->SetPlayerId(target->player_id);
    purge->SetWorldId(target->world_id);
    purge->SetPlayerName(target->name);
    purge->SetIsMountDialog(true);
    Director()
        .Push(ViewNames::TownGuildPurge, purge)
        .OnResult(this, [this](const Guild::PopGuildPurgeProperties& answer) {
            if (!answer.IsPurge())
                return;
            // Clearing the guild id first makes the Redraw after it find no common guild and hide
            // the guild buttons.
            LeaveGuild();
            Redraw();
        });
}

// Roles other than admin are sent at once; admin goes through a dialog and is sent only on the
// primary answer.
void TownOtherPlayerProfileLayer::OnClickChangeRole(GuildMemberRoleType role)
{
    if (role != GuildMemberRoleType::admin)
        return ChangeRole(role);
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetViewName(std::string(RoleChangeAdminConfirmViewName));
    dialog->SetIsMountDialog(true);
    dialog->SetTitle(LocalizationText::Get("TownOtherPlayerProfileLayer-GuildMemberRoleChangeAdminDialog-Title"));
    dialog->SetMessage(LocalizationText::Format("TownOtherPlayerProfileLayer-GuildMemberRoleChangeAdminDialog-Message",
                                                TargetProfile()->name));
    dialog->SetBackButton(LocalizationText::Get("dialog_button_no"));
    dialog->SetPrimaryButton(LocalizationText::Get("dialog_button_yes"));
    Director().Push(ViewNames::CommonDialog, dialog).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            ChangeRole(GuildMemberRoleType::admin);
    });
}

// Builds its own request instead of using SendToTarget: the world field has another name, and
// errors go to OnRoleChangeError.
void TownOtherPlayerProfileLayer::ChangeRole(GuildMemberRoleType role)
{
    GuildMemberRoleChangeRequest request;
    request.target_player_id = TargetProfile()->player_id;
    request.target_role = ToInt(role);
    request.target_world_id = TargetProfile()->world_id;
    QueueRequest(
        std::move(request), this,
        [this](const Ref<GuildMemberRoleChangeResponse>& response) {
            // The applier has already stored the player's own new role in the cached guild.
            if (const Ref<GuildGuildBasicWithRole> guild = TargetGuild())
                guild->role = response->target_role;
            // Both roles must be up to date by now, since Redraw derives the buttons from them: a
            // target raised to sub_admin moves from ToGuildUser to ToGuildSubCaptain, and once the
            // player's own role is no longer admin the menu becomes Default.
            TownBroker::CurrentOrGlobal().Publish(UpdateGuildMembersMessage{});
            Redraw();
        },
        [this](const Row<ErrorData>& error) { OnRoleChangeError(error); });
}

void TownOtherPlayerProfileLayer::OnRoleChangeError(const Row<ErrorData>& error)
{
    // Only a target who is no longer in the guild is dealt with here; after another error the
    // profile stays as it is.
    if (!IsError(error, ErrorNameType::OrvelGuildTargetNotInGuildError))
        return;
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("GuildMemberRoleChange-Error-Title"));
    dialog->SetMessage(LocalizationText::Get("GuildMemberRoleChange-MemberNotFoundError-Message"));
    dialog->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, dialog);

    // The membership is held in two places, the cached guild and the detail on this screen.
    // PurgeMember updates the first and LeaveGuild the second, both before the message goes out,
    // so that listeners find the player already removed.
    const Ref<PlayerPlayerForProfile> target = TargetProfile();
    if (const auto guildEntity = EntityRepository::GetOrNull<GuildEntity>())
        guildEntity->PurgeMember(target->player_id, target->world_id);
    LeaveGuild();
    TownBroker::CurrentOrGlobal().Publish(UpdateGuildMembersMessage{});
    Redraw();
}

// Marks only the shown detail. With the player's own guild 7 and this id now 0, CurrentMenuType
// returns Default.
void TownOtherPlayerProfileLayer::LeaveGuild()
{
    if (const Ref<GuildGuildBasicWithRole> guild = TargetGuild())
        guild->guild_id = 0;
}

// The result is taken from the buttons' own state, so blocks and friend changes made here are
// included. Without a target the player id is left unset, and an empty friend status compares
// unequal to friend_, which gives false.
void TownOtherPlayerProfileLayer::Close()
{
    const auto result = New<PopOtherPlayerProfileProperties>();
    if (const Ref<PlayerPlayerForProfile> target = TargetProfile())
        result->SetPlayerId(target->player_id);
    result->SetIsBlocked(blockButton->IsBlockUser());
    result->SetIsFriend(friendButton->Status() == FriendStatusType::friend_);
    PopOwnView(result);
}

REGISTER_COMPONENT(TownOtherPlayerProfileLayer);

} // namespace Orvel::OtherPlayer
