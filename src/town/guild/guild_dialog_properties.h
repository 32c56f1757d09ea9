#pragma once

#include "common/arguments/guild_information_properties.h"
#include "common/widgets/lists/sort_dialog.h"
#include "view/properties.h"

namespace Orvel::Guild {

/// The arguments of "TownGuildLeaveDialog".
class GuildLeaveProperties : public Properties {
public:
    BAG_ENTRY(bool, IsMountDialog, "KeyIsMountDialog")
};

/// The player has left the guild.
class PopGuildLeaveProperties : public Properties {
public:
    BAG_ENTRY(bool, IsLeaved, "KeyIsLeaved")
};

/// The player turned out to be in no guild any more: the guild top shows its not-joined parts.
class PopGuildPurgedProperties : public Properties {};

/// What the guild's hub does with what a guild screen above it answered, however far up it was answered.
enum class GuildHubAnswer {
    None,
    /// The player has left: the hub reads the guild again.
    Left,
    /// A leave that did not happen: the hub does nothing at all.
    Stayed,
    /// She is in no guild any more: the hub shows the guilds to join.
    Purged,
    /// She has a guild already: the hub reads it and shows it.
    AlreadyJoined,
};

inline GuildHubAnswer HubAnswerOf(const Properties& answer)
{
    if (const auto* leave = dynamic_cast<const PopGuildLeaveProperties*>(&answer))
        return leave->IsLeaved() ? GuildHubAnswer::Left : GuildHubAnswer::Stayed;
    if (dynamic_cast<const PopGuildPurgedProperties*>(&answer))
        return GuildHubAnswer::Purged;
    if (dynamic_cast<const PopGuildAlreadyJoinedProperties*>(&answer))
        return GuildHubAnswer::AlreadyJoined;
    return GuildHubAnswer::None;
}

/// The arguments of "TownGuildExpulsion": the member that the admin removes.
class GuildPurgeProperties : public Properties {
public:
    BAG_ENTRY(std::string, PlayerId, "KeyPlayerId")
    BAG_ENTRY(int, WorldId, "KeyWorldId")
    BAG_ENTRY(std::string, PlayerName, "KeyPlayerName")
    BAG_ENTRY(bool, IsMountDialog, "KeyIsMountDialog")
};

class PopGuildPurgeProperties : public Properties {
public:
    BAG_ENTRY(bool, IsPurge, "KeyIsPurge")
};

/// The arguments of "TownGuildIconSelectDialog", and its answer once confirmed.
class GuildIconSelectDialogProperties : public Properties {
public:
    /// Follows the player's pick.
    BAG_ENTRY(int, SelectIconId, "SelectIconIdKey")
    /// Offers the icons that the guild owns, from the server, in place of those that every guild starts with.
    BAG_ENTRY(bool, IsIncludePossession, "IsIncludePossession")
    BAG_ENTRY(bool, IsRequestIconChange, "IsRequestIconChangeKey")
};

class PopGuildTermsDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsChange, "IsChangeKey")
};

NAMED_ENUM(GuildTextFieldType, ChangeInviteMessage, ChangeGuildMessage, SendTweet, ChangeGuildName);

/// The arguments of "TownGuildTextField", which come back with `IsChangeText` once the text has been saved.
class TownGuildTextFieldDialogProperties : public Properties {
public:
    BAG_ENTRY(int, TextFieldType, "KeyTextFieldType")
    BAG_ENTRY(bool, IsChangeText, "KeyIsChangeText")
};

} // namespace Orvel::Guild
