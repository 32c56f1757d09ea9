/*
 * Chooses a random member from the title rows that are valid now. PickCharacter leaves
 * StartCharacterId alone, so the caller stores the result, and a shutdown hook zeroes it.
 */
#include "common/title_character.h"

#include "base/containers/collections.h"
#include "base/numbers/random.h"
#include "engine/scene/engine.h"
#include "masterdata/tables/media/title.h"

namespace Orvel {
namespace {

const ShutdownHook resetTitleCharacter([] { TitleStart::StartCharacterId = 0; });

} // namespace

int TitleStart::PickCharacter()
{
    const auto inSeason = Table<TitleTopCharacterData>().Where([](const auto& row) { return row.IsValid(); });
    return inSeason.empty() ? 0 : inSeason[Random::Range(0, Count(inSeason))]->CharacterId;
}

} // namespace Orvel
