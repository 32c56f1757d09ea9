/*
 * Works out which two members join a new player's centre, and bends the canned player document to
 * match. Items makes the choice; AvatarIds and UnitIds translate it, keeping its order, so index n
 * means the same member in each list. FitCannedPlayer relies on that shared order when it swaps
 * deck places.
 */
#include "common/tutorial/starting_members.h"

#include "base/containers/collections.h"
#include "base/json/json_value.h"
#include "base/text/text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"

#include <algorithm>
#include <map>

namespace Orvel {

namespace {

// Sorting by SetNumber decides who comes first, and so both the choice and the deck mapping.
Rows<InitialItemsData> Candidates()
{
    return OrderBy(Table<InitialItemsData>().Where(&InitialItemsData::ItemType, ItemType::avatar_fragment),
                   &InitialItemsData::SetNumber);
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

Rows<InitialItemsData> TutorialStartingMembers::Items(int centreUnitId)
{
    const Row<MainUnitData> centre = Table<MainUnitData>().FirstOrDefault(centreUnitId);
    Rows<InitialItemsData> items;
    for (const Row<InitialItemsData>& item : Candidates()) {
        if (items.size() == Count)
            break;
        // An unknown centre excludes nobody. With candidates A, B, C, no centre gives A and B; a
        // centre who is A's character gives B and C.
        if (!centre || UnitAvatar::AvatarIdToCharacterId(item->ItemId) != centre->CharacterId)
            items.push_back(item);
    }
    return items;
}

std::vector<int> TutorialStartingMembers::AvatarIds(int centreUnitId)
{
    return Select(Items(centreUnitId), &InitialItemsData::ItemId);
}

std::vector<int> TutorialStartingMembers::UnitIds(int centreUnitId)
{
    return Select(AvatarIds(centreUnitId), UnitAvatar::AvatarIdToWearableSubUnitId);
}

void TutorialStartingMembers::FitCannedPlayer(JsonValue& player, int centreUnitId)
{
    const std::vector<int> candidateAvatars = Select(Candidates(), &InitialItemsData::ItemId);
    const std::vector<int> candidateUnits = Select(candidateAvatars, UnitAvatar::AvatarIdToWearableSubUnitId);
    const std::vector<int> avatars = AvatarIds(centreUnitId);
    const std::vector<int> units = UnitIds(centreUnitId);
    // An id outside the candidates, such as the centre's own unit, is not touched.
    const auto isOther = [&](const JsonValue& id, const std::vector<int>& candidates, const std::vector<int>& hers) {
        return id.IsNumber() && Contains(candidates, id.Int()) && !Contains(hers, id.Int());
    };

    if (const JsonValue* list = player.Find("sub_units"); list && list->IsArray())
        std::erase_if(player["sub_units"].Items(), [&](const JsonValue& unit) {
            return isOther(unit["character"]["unit_id"], candidateUnits, units);
        });
    if (const JsonValue* list = player.Find("player_avatars"); list && list->IsArray())
        std::erase_if(player["player_avatars"].Items(),
                      [&](const JsonValue& avatar) { return isOther(avatar["avatar_id"], candidateAvatars, avatars); });

    // Maps the members chosen without a centre to the chosen ones by position. If A is the
    // centre's member, A, B becomes B, C, so the map is A to B and B to C.
    std::map<int, int> places;
    const std::vector<int> firstUnits = UnitIds(0);
    for (size_t order = 0; order < std::min(firstUnits.size(), units.size()); ++order)
        places[firstUnits[order]] = units[order];
    // Each place is looked up once, so a place that held A ends as B and is not carried on to C.
    if (const JsonValue* decks = player.Find("player_decks"); decks && decks->IsArray())
        for (JsonValue& deck : player["player_decks"].Items())
            for (JsonValue& place : deck["player_deck_units"].Items())
                if (const JsonValue& id = place["unit_id"]; id.IsNumber())
                    if (const auto found = places.find(id.Int()); found != places.end())
                        place["unit_id"] = found->second;
}

std::string TutorialStartingMembers::ScenarioLabel(int characterId)
{
    const Row<CharacterData> member = Table<CharacterData>().FirstOrDefault(characterId);
    if (!member)
        return {};
    const std::string_view name = member->Name;
    // Without a space, find gives npos and substr keeps the whole name.
    return ToLower(name.substr(0, name.find(' ')));
}

} // namespace Orvel
