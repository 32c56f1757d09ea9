#pragma once

#include "base/ref.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/item_type.h"

#include <vector>

namespace Orvel {

class IGameEventChallengeCountAddable;
struct RaidRankingEventPresentBonusData;
struct SubUnitMemoriaAwakeningItem;
struct SubUnitMemoriaData;

/// What the player holds of an item of any kind, as the entities have it. Before sign-in, nothing.

int64_t ToPossession(ItemType type, int id);
std::string ToPossessionText(ItemType type, int id, bool isTooltip);
/// Whether the player has what the item would bring: the item itself, what its fragments make, or all that a box holds.
bool HasMeetConditionsPossessionItem(ItemType type, int id);

/// How many of the band's rainbow fragments the player holds.
int64_t ToPossession(TargetRarity targetRarity);

/// Whether the player holds at least one of the item that adds to the event's challenges.
bool HasSufficientChallengeCountAddableItem(const IGameEventChallengeCountAddable& event);

/// Whether the player holds what the present bonus asks to be spent.
bool IsSufficientItem(const RaidRankingEventPresentBonusData& bonus);

/// The card's `AwakeningItems`, with how many of each the player holds now.
const std::vector<Ref<SubUnitMemoriaAwakeningItem>>& HeldAwakeningItems(const SubUnitMemoriaData& card);

} // namespace Orvel
