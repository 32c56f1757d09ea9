#pragma once

#include "masterdata/table.h"

namespace Orvel {

class SortData;
struct GuildIconData;

namespace Guild {

/// The orders of the guild icon lists. Current members' icons always come before those of graduates.
namespace GuildIconSortManager {

NAMED_ENUM(SortType, RegistrationDate, Syllabary);

/// The key of the stored order, which the selection and the sort dialog share.
inline constexpr std::string_view SortKey = "TownGuildIconSortDialog";

/// Empty, after a log, for an unknown sort type.
std::vector<Row<GuildIconData>> ExecuteSort(const std::vector<Row<GuildIconData>>& icons, const SortData& sortData);
std::string GetSortLabel(SortType sortType);

} // namespace GuildIconSortManager
} // namespace Guild
} // namespace Orvel
