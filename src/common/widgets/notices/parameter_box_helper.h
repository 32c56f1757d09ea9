#pragma once

#include "common/widgets/notices/parameter_box.h"

namespace Orvel {

struct PlayerUnitRecord;
struct UnitCharacter;

/// Shows in the parameter box how a main unit or a sub unit has changed. Each call replaces what was waiting there.
namespace ParameterBoxHelper {

inline constexpr int MaxContentsCountPerPage = 24;

using Contents = std::vector<ParameterBoxPage::Content>;

/// A line for each parameter that differs.
Contents MakeParameterBoxContents(const PlayerUnitRecord& before, const PlayerUnitRecord& after);

void ShowParameterBox(const PlayerUnitRecord& before, const PlayerUnitRecord& after);
/// A change in the total battle point heads every page.
void ShowParameterBox(const Contents& contents, const UnitCharacter& before, const UnitCharacter& after);

} // namespace ParameterBoxHelper

} // namespace Orvel
