/*
 * Shows the guild's header and member list and offers the button for leaving. The header is filled
 * at once from the cached GuildEntity, while the list stays hidden until a members request
 * succeeds and Refresh reads the cache again. Messages sent while other views are on top only
 * raise a flag, which OnLayerResume turns into one Refresh. If the server answers that the guild
 * is not found, the purged box is shown and the dialog closes with a purged result.
 */
#include "base/containers/collections.h"
#include "common/profile/change_difference_profile.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "messages/guild_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_management.h"
#include "network/entities/guild/guild_entity.h"
#include "town/guild/dialogs/guild_purged.h"
#include "town/guild/guild_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Guild {
namespace {

/// The player's own guild and its members. She may leave it, unless she leads others.
class TownGuildMemberInformationDialogLayer final : public ViewLayer {
    void InitializeOnce() override;
    void OnLayerResume() override;

    void RequestMembers();
    void Refresh();
    // The result is null after an ordinary closing; a PopGuildPurgedProperties tells the view
    // below that the guild is gone.
    void Close() { PopOwnView(isPurged ? New<PopGuildPurgedProperties>() : nullptr); }
    Handle<CommonDialogButton> LeaveButton() const { return dialog->GetCommonDialogButton(ButtonType::Normal1); }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> guildNameText;
    Handle<Text> leaderNameText;
    Handle<UILocalizationText> memberCountText;
    Handle<UILocalizationText> maxMemberCountText;
    Handle<UILocalizationText> pointText;
    Handle<UILocalizationText> idText;
    FIELDS(dialog, gridScroll, guildThumbnail, guildNameText, leaderNameText, memberCountText, maxMemberCountText,
           pointText, idText)

    std::vector<Ref<GuildGuildMemberDetail>> members;
    // Set by the two messages and cleared in OnLayerResume, so several changes made under another
    // view cost a single Refresh.
    bool isUpdateGuildMembers = false;
    bool isPurged = false;
};

void TownGuildMemberInformationDialogLayer::InitializeOnce()
{
    const GuildEntity& guild = *EntityRepository::Get<GuildEntity>();
    // Until the guild's information has arrived there is only its name and icon.
    const GuildGuildInfo info = guild.GuildInfo ? *guild.GuildInfo : GuildGuildInfo{};
    guildThumbnail->SetupIcon(guild.GuildInfo ? info.icon_id : guild.Guild->icon_id);
    guildNameText->SetText(guild.GuildInfo ? info.name : guild.Guild->name);
    leaderNameText->SetText(guild.LeaderName);
    memberCountText->Set(info.current_member_number);
    // The maximum is computed by MaxMemberNumber(), so it is asked only of information that has
    // really arrived, with 0 standing in until then.
    maxMemberCountText->Set(guild.GuildInfo ? info.MaxMemberNumber() : 0);
    pointText->Set(info.guild_point);
    idText->Set(guild.GuildInfo ? info.guild_id : guild.Guild->guild_id);

    gridScroll->Initialize();
    // Hidden until Refresh has members to bind.
    gridScroll->SetActive(false);
    // The player's own row opens her profile; what she changed there shows in the list when it is read again.
    gridScroll->OnCellAction(ProfileThumbnailDetailCell::ProfileChangedAction).Subscribe(this, [this](int) {
        RequestMembers();
    });
    dialog->OnClosed().Subscribe(this, [this] { Close(); });
    dialog->OnClickButton().Subscribe(this, [](ButtonType type) {
        if (type != ButtonType::Normal1)
            return;
        // The leave dialog is told to use its mount frame, since it opens on top of this one.
        const auto leave = New<GuildLeaveProperties>();
        leave->SetIsMountDialog(true);
        Director().Push(ViewNames::TownGuildLeaveDialog, leave);
    });
    dialog->Open();
    // Whether she may leave depends on the member count, which is known only after the first
    // Refresh, so the button starts disabled.
    LeaveButton()->SetInteractable(false);

    TownBroker::CurrentOrGlobal().Receive<UpdateGuildMembersMessage>().Subscribe(
        this, [this] { isUpdateGuildMembers = true; });
    Broker::Receive<UpdateGuildEntityMessage>().Subscribe(this, [this] { isUpdateGuildMembers = true; });
    RequestMembers();
}

// The response itself is ignored: on success Refresh takes everything from GuildEntity. Errors
// other than the missing guild change nothing here, so a list already shown stays as it was.
void TownGuildMemberInformationDialogLayer::RequestMembers()
{
    QueueRequest(
        GuildMembersRequest{}, this, [this](const auto&) { Refresh(); },
        [this](const Row<ErrorData>& error) {
            if (!error || !MatchErrorNameType(error->Name, ErrorNameType::OrvelGuildGuildNotFoundError))
                return;
            // Raised before the box is shown, because closing the box closes the dialog, and
            // Close() then reads the flag.
            isPurged = true;
            ShowGuildPurged("GuildMembers-Error-Title", "GuildMembers-MemberNotFoundError-Message")
                .OnResult(this, [this] { dialog->Close(); });
        });
}

void TownGuildMemberInformationDialogLayer::Refresh()
{
    const GuildEntity& guild = *EntityRepository::Get<GuildEntity>();
    leaderNameText->SetText(guild.LeaderName);
    memberCountText->Set(guild.GuildInfo ? guild.GuildInfo->current_member_number : 0);
    // The list is optional in the cache; without one an empty list is bound. Members are sorted by
    // ascending role value.
    members = OrderBy(guild.Members.value_or(std::vector<Ref<GuildGuildMemberDetail>>{}),
                      [](const Ref<GuildGuildMemberDetail>& member) { return member->role; });
    gridScroll->SetActive(true);
    gridScroll->Bind<ProfileThumbnailDetailCell>(members);
    // An admin may leave only when she is the sole member. An admin among 2 members gets a
    // disabled button, an admin alone an enabled one, and an ordinary member an enabled one
    // whatever the count.
    LeaveButton()->SetInteractable(!guild.Guild->IsAdmin() || members.size() == 1);
}

void TownGuildMemberInformationDialogLayer::OnLayerResume()
{
    if (!isUpdateGuildMembers)
        return;
    // Cleared before the redraw, so the next resume does nothing unless a new message has come in
    // between. No request is sent here: the cache is taken as current.
    isUpdateGuildMembers = false;
    Refresh();
}

} // namespace

REGISTER_COMPONENT(TownGuildMemberInformationDialogLayer);

} // namespace Orvel::Guild
