/*
 * Shows a short summary of a guild and its leader in a dialog frame. The fields are written once,
 * when the layer appears, from the response that the properties carry; no request is made here.
 * Closing the frame pops the view.
 */
#include "common/dialogs/guild/guild_detail_properties.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/guild/guild_records.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// A short profile of another guild.
class CommonGuildDetailDialogLayer final : public ViewLayerOf<CommonGuildDetailDialogProperties> {
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> guildNameText;
    Handle<UILocalizationText> guildCountText;
    Handle<UILocalizationText> guildLevelText;
    Handle<Text> leaderNameText;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<UILocalizationText> rankText;
    Handle<Text> messageText;
    FIELDS(dialog, guildThumbnail, guildNameText, guildCountText, guildLevelText, leaderNameText, profileThumbnail,
           rankText, messageText)
};

void CommonGuildDetailDialogLayer::OnLayerAppearOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();

    // Used without a null check, so the response has to be in the properties before the view is
    // pushed. The guild and the leader read from it are needed just the same.
    const IGuildDetailSimpleResponse& detail = *GetProperties()->DetailResponse;
    const Ref<GuildGuildInfo> guild = detail.GuildInfo();
    guildThumbnail->SetupIcon(guild->icon_id);
    guildNameText->SetText(guild->name);
    guildLevelText->Set(guild->level);
    // The current number goes first and the maximum second, and the localised text has to expect
    // them in that order.
    guildCountText->Format(guild->current_member_number, guild->MaxMemberNumber());
    messageText->SetText(detail.GuildMessage());

    const Ref<GuildGuildMember> leader = detail.AdminMember();
    leaderNameText->SetText(leader->name);
    profileThumbnail->SetupProfile(leader, GameMode::stage);
    rankText->Set(leader->rank);
}

REGISTER_COMPONENT(CommonGuildDetailDialogLayer);

} // namespace
} // namespace Orvel
