/*
 * Swaps out rivals whose character is also in the player's own deck, changing the battle result in
 * place. CharactersOf reduces a deck to its character ids, and SeatRivalsApart keeps two such
 * sets: one to find the clashes, the other to choose newcomers whom nobody has yet.
 */
#include "tutorial/battle/tutorial_rivals.h"

#include "masterdata/units/avatar.h"
#include "network/apis/units/battle_records.h"

#include <set>

namespace Orvel::TutorialBattles {
namespace {

std::set<int> CharactersOf(const BattleUnitDeck& deck)
{
    std::set<int> characters;
    for (const auto* units : {&deck.forward_units, &deck.reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *units)
            characters.insert(UnitAvatar::AvatarIdToCharacterId(unit->avatar_id));
    return characters;
}

} // namespace

void SeatRivalsApart(BattleBattleResult& result)
{
    const std::set<int> hers = CharactersOf(*result.attack_unit_deck);
    // Holds both sides and grows with each newcomer, so two clashing rivals do not get the same
    // one. If hers are 1 and 2 and the rivals 2, 3 and 1, the first clash gets 4 and the second 5,
    // where the table lists them in that order.
    std::set<int> taken = hers;
    taken.merge(CharactersOf(*result.defense_unit_deck));
    BattleUnitDeck& rivals = *result.defense_unit_deck;
    for (auto* units : {&rivals.forward_units, &rivals.reserve_units})
        for (const Ref<BattleUnitInfo>& rival : *units) {
            if (!hers.contains(UnitAvatar::AvatarIdToCharacterId(rival->avatar_id)))
                continue;
            const SubUnitAvatarData* stranger = nullptr;
            for (const SubUnitAvatarData& avatar : Table<SubUnitAvatarData>())
                if (avatar.Index == 1 && !taken.contains(UnitAvatar::AvatarIdToCharacterId(avatar.Id))) {
                    stranger = &avatar;
                    break;
                }
            // No free character is left, so later rivals would find none either; they keep their
            // cards.
            if (!stranger)
                return;
            taken.insert(UnitAvatar::AvatarIdToCharacterId(stranger->Id));
            // Costume and hair change with the card; the rival's other fields stay as they were.
            rival->avatar_id = stranger->Id;
            rival->costume_id = stranger->DefaultCostumeId;
            rival->hair_id = stranger->DefaultHairId;
        }
}

} // namespace Orvel::TutorialBattles
