#pragma once

#include "masterdata/units/character.h"
#include "town/archive/special_stills.h"

namespace Orvel::Archive {

/// The former members whose stills the OG album lists: those still in the group, and those released whose avatar the
/// player has opened.
Rows<CharacterData> OgTargets();
/// Their released avatar stills, a group of rows for each member by id, cut into rows of `chunkSize`.
std::vector<ArchiveSpecialStillModel> CreateOgRows(const Rows<CharacterData>& targets, int chunkSize);
/// The first owned still of the member's first row, or the very first still when that row has none; without a row of
/// hers, the first owned still of all rows, or the very first.
std::optional<int> InitialOgSelection(const std::vector<ArchiveSpecialStillModel>& rows, int characterId);

} // namespace Orvel::Archive
