#pragma once

#include "masterdata/table.h"

#include <string>
#include <vector>

namespace Orvel {

class JsonValue;
struct InitialItemsData;

/// The members whom a new player's first fragments open, and who join her first unit: the avatar fragments of the
/// starting items in the order of their sets, less those of her centre's member, so that nobody stands in her unit
/// twice. The tutorial's canned documents and its story are written for a player who has the first two; the server
/// gives a new account the same members.
namespace TutorialStartingMembers {

/// The tutorial opens two members and has two join the unit.
inline constexpr size_t Count = 2;

/// The fragment items of her members, in the order of their sets. With no centre chosen yet (`centreUnitId` 0), the
/// first ones.
Rows<InitialItemsData> Items(int centreUnitId);
/// The avatars that those fragments open.
std::vector<int> AvatarIds(int centreUnitId);
/// Their members' sub units.
std::vector<int> UnitIds(int centreUnitId);

/// Fits a canned player-initialise answer, which holds every member who may be among the first, to hers: the units
/// and avatars of the others go, and a deck place that the canned answer gives to the first ones is her member's of
/// the same order.
void FitCannedPlayer(JsonValue& player, int centreUnitId);

/// The story's label of a member, her first name as the story's settings list her ("hinata").
std::string ScenarioLabel(int characterId);
/// The story's parameters that name the unit's members, for a speaker: her centre, then her members in order.
inline constexpr std::string_view CentreParam = "CENTER";
inline constexpr std::string_view MemberParams[Count] = {"MEMBER1", "MEMBER2"};

} // namespace TutorialStartingMembers

} // namespace Orvel
