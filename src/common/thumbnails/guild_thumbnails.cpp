/*
 * Shows a guild's icon and the cards of its collection board. A guild's thumbnail remembers the
 * guild it was set up with; a tap requests that guild's details and pushes the dialog with the
 * response, and the dialog's answer may be passed on to listeners. A card's thumbnail looks up the
 * player's own record to decide between the picture and a blank, then sets rarity and fragment
 * count separately.
 */
#include "common/thumbnails/guild_thumbnails.h"

#include "common/arguments/guild_information_properties.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/mask.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/guild/guild.h"
#include "masterdata/resource_paths.h"
#include "network/api_request_task.h"
#include "network/apis/guild/group_links_records.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/group_links_entity.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void GuildThumbnail::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OpenInformation(); });
}

void GuildThumbnail::Setup(const IGuild& guild, bool isButtonActive)
{
    // Kept for the tap, which asks for the details by this id. The id is stored even when the
    // button is hidden.
    guildId = guild.GuildId();
    button->SetActive(isButtonActive);
    SetupIcon(guild.IconId());
}

void GuildThumbnail::SetupIcon(int iconId)
{
    // Leaves guildId alone, so a thumbnail given just an icon has nothing to open. An unknown icon
    // id keeps the picture as it was.
    if (const auto icon = Table<GuildIconData>().FirstOrDefaultWithErrorLog(iconId))
        LoadIfChanged(guildIconLoader, ResourcePaths::Format(PathType::GuildThumbnail, icon->ResourceId));
}

void GuildThumbnail::SetButtonIsInteractable(bool isInteractable)
{
    button->SetInteractable(isInteractable);
}

void GuildThumbnail::OpenInformation()
{
    // No guild has been set up yet, so the tap is dropped before any request is made.
    if (!guildId)
        return;

    GuildDetailRequest request;
    request.guild_id = *guildId;
    // The dialog is pushed from the response, because its properties need the fetched details.
    QueueRequest(std::move(request), this, [this](const Ref<GuildDetailResponse>& response) {
        const auto properties = New<GuildInformationProperties>();
        properties->SetGuildDetail(response);
        properties->SetIsAutoCloseWhenJoined(isDetailDailogAutoCloseWhenJoined);
        ViewDirector::Current()
            .Push(ViewNames::TownGuildInformationDialog, properties)
            .OnResult(this, [this](const Properties& answer) {
                // The type of the answer carries the meaning: other answers close the dialog
                // without telling OnAlreadyJoined.
                if (dynamic_cast<const PopGuildAlreadyJoinedProperties*>(&answer))
                    alreadyJoined.Publish();
            });
    });
}

void CommonGroupLinksThumbnail::Setup(bool isFragment, int id, int64_t fragmentNum, bool canShowFragmentNum)
{
    // An id without a row changes nothing, so the previous card stays on view.
    if (const auto card = Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(id))
        Setup(isFragment, *card, fragmentNum, canShowFragmentNum);
}

void CommonGroupLinksThumbnail::Setup(bool isFragment, const GroupLinksCardData& card, int64_t fragmentNum,
                                      bool canShowFragmentNum)
{
    const auto cards = EntityRepository::GetOrNull<GroupLinksEntity>();
    const auto ownCard = cards ? cards->GetPlayerGroupLinksCard(card.Id) : nullptr;
    // A card the player has no record of counts as one that may be browsed, and so does any card
    // while the entity is absent. The blank appears just when a record exists and refuses it.
    SetThumbnail(isFragment, card.ThumbnailId, !ownCard || ownCard->IsBrowseForSelfPlayer());
    SetRarity(card.Rarity);
    SetFragmentText(fragmentNum, canShowFragmentNum);
}

void CommonGroupLinksThumbnail::SetThumbnail(bool isFragment, int thumbnailId, bool isBrowseForSelfPlayer)
{
    groupLinksFrame->SetActive(!isFragment);
    fragmentIcon->SetActive(!isFragment);
    fragmentPiece->SetActive(isFragment);
    fragmentMask->SetEnabled(isFragment);

    // The blank and the picture exclude each other. While the blank is up no picture is loaded,
    // and the hidden loader keeps what it had.
    graduationImage->SetActive(!isBrowseForSelfPlayer);
    thumbnail->SetActive(isBrowseForSelfPlayer);
    if (isBrowseForSelfPlayer)
        LoadIfChanged(thumbnail, ResourcePaths::Format(PathType::GroupLinksThumbnail, thumbnailId), false);
}

void CommonGroupLinksThumbnail::SetRarity(GroupLinksRarity rarity)
{
    rarityIcon->Setup(rarity);
}

void CommonGroupLinksThumbnail::SetFragmentText(int64_t fragmentNum, bool canShowFragmentNum)
{
    fragmentTextRoot->SetActive(canShowFragmentNum);
    // The text is set even while its root is hidden, so it holds the current number if the root is
    // shown later.
    fragmentText->Set(fragmentNum);
}

REGISTER_COMPONENT(GuildThumbnail);
REGISTER_COMPONENT(CommonGroupLinksThumbnail);

} // namespace Orvel
