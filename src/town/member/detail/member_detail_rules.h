#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

#include <string>
#include <vector>

namespace Orvel {

class TownMemberSubUnitDetailProperties;
struct PassiveSkillAvatarData;
struct SubUnitAvatarData;
struct SubUnitSkillData;
enum class ArcanumConditionType : int32_t;

/// What the member detail decides, apart from its screen.
namespace MemberDetail {

/// The skills that a list shows of one avatar, each kind in the order in which breakthroughs unlock them.
struct SkillLists {
    Rows<SubUnitSkillData> Active;
    Rows<PassiveSkillAvatarData> Passive;
    int Breakthrough = 0;
};

/// Every skill of the avatar, at no breakthrough.
SkillLists AllSkillsOf(int avatarId);
/// Those that the breakthrough has unlocked, at that breakthrough.
SkillLists SkillsUpTo(int avatarId, int breakthrough);
/// Of the player's own member while she wears that avatar, with her breakthrough; else every skill of the avatar.
SkillLists OwnSkillsOf(int avatarId);

/// How the visible list is filled for an avatar.
enum class ListForm {
    /// An encore event's member: only what its breakthrough has unlocked.
    Encore,
    /// Another player's member at the rarity it was opened with: her breakthrough, nothing greyed.
    OtherPlayerAtOwnRarity,
    /// The player's view, greyed out at another rarity than the one opened.
    Own,
};
ListForm ChooseListForm(bool isEncoreEventPlayer, bool isOtherPlayer, bool isOpenedRarity);

/// The rarities that have a tab: the opened avatar's alone for an encore member, else those of the member's avatars
/// that have started, in the order of the avatars.
std::vector<AvatarRarity> AvailableRarities(const Rows<SubUnitAvatarData>& avatars, bool isEncoreEventPlayer,
                                            AvatarRarity openedRarity);
/// The first avatar of that rarity, in table order.
Row<SubUnitAvatarData> FirstOfRarity(const Rows<SubUnitAvatarData>& avatars, AvatarRarity rarity);

/// The screen was reached through another player's profile or an encore rival's information.
bool IsFromOtherPlayerView(const std::vector<std::string>& viewNames);

/// The breakthrough shown for another player's or a rival's member, 0 for the player's own.
int OtherUnitBreakthrough(const TownMemberSubUnitDetailProperties& properties, int unitId);

/// The awakening step that the memoria detail opens on.
int GetMemoriaAwakeningCount(const TownMemberSubUnitDetailProperties& properties, int memoriaId);

/// The missions are the player's own members'.
bool IsMissionButtonShown(const TownMemberSubUnitDetailProperties& properties);

/// What a tap on an arcanum's condition icon does.
enum class ConditionAction { Ignore, OpenMemoria, ShowAvatar };
ConditionAction ActionOfConditionIcon(ArcanumConditionType type, int conditionId, bool isPrerelease,
                                      int displayedAvatarId);

} // namespace MemberDetail

} // namespace Orvel
