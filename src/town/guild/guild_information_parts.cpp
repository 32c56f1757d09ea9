/*
 * Fills one set of guild widgets from three kinds of data: the player's own guild, a guild's plain
 * info, or the detail response of another guild. The overload for plain info does the shared work,
 * and the other two add the leader and the message around it. When just the basic data of the own
 * guild is at hand, the detail objects are hidden.
 */
#include "town/guild/guild_information_parts.h"

#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/guild_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Guild {

void GuildInformationParts::SetupMyGuild()
{
    const auto entity = EntityRepository::Get<GuildEntity>();
    // Without `GuildInfo` the code falls back on `Guild`, which must then be set, as it is
    // dereferenced unchecked.
    if (entity->GuildInfo) {
        SetDetailsShown(true);
        Setup(*entity->GuildInfo);
        leaderNameText->SetText(entity->LeaderName);
        messageText->SetText(entity->Message);
        return;
    }
    SetDetailsShown(false);
    const GuildGuildBasicWithRole& guild = *entity->Guild;
    nameText->SetText(guild.name);
    guildThumbnail->SetupIcon(guild.icon_id);
    idText->Set(guild.guild_id);
    ShowExp(0, 0, 0);
}

// Leaves the leader, the message and the detail objects untouched, so a caller that reuses the
// widgets has to set those itself.
void GuildInformationParts::Setup(const GuildGuildInfo& guild)
{
    nameText->SetText(guild.name);
    guildThumbnail->SetupIcon(guild.icon_id);
    idText->Set(guild.guild_id);
    memberCountText->Format(guild.current_member_number, guild.MaxMemberNumber());
    guildPointText->Set(guild.guild_point);
    levelText->Set(guild.level);
    ShowExp(guild.exp, guild.NextNeededExp(), ExpRate(guild));
}

void GuildInformationParts::Setup(const GuildDetailResponse& detail)
{
    SetDetailsShown(true);
    Setup(*detail.guild);
    const auto leader = FirstOrDefault(detail.guild_members, [](const Ref<GuildGuildMember>& member) {
        return member->Role() == GuildMemberRoleType::admin;
    });
    // The first member with the admin role counts as leader; if there is none, the name is blanked
    // so that an earlier guild's does not remain.
    leaderNameText->SetText(leader ? leader->name : "");
    messageText->SetText(detail.join_settings->invite_message);
}

// Gives the progress within the current level, as the experience values are running totals. If the
// level starts at 100 and the next needs 300, 150 gives 50 / 200 = 0.25. A level without a row
// starts from 0.
float GuildInformationParts::ExpRate(const GuildGuildInfo& guild)
{
    const int next = guild.NextNeededExp();
    if (guild.exp >= next)
        return 1;
    const auto own = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, guild.level);
    const int base = own ? own->TotalNeededExp() : 0;
    // Keeps the division below from having a zero or negative divisor.
    if (next <= base)
        return 1;
    return std::clamp(static_cast<float>(guild.exp - base) / static_cast<float>(next - base), 0.0f, 1.0f);
}

void GuildInformationParts::SetDetailsShown(bool isShown)
{
    for (const Handle<EngineObject>& detail : detailObjects)
        detail->SetActive(isShown);
}

void GuildInformationParts::ShowExp(int exp, int next, float rate)
{
    expText->Set(exp);
    nextExpText->Set(next);
    expSlider->SetFillAmount(rate);
}

REGISTER_COMPONENT(GuildInformationParts);

} // namespace Orvel::Guild
