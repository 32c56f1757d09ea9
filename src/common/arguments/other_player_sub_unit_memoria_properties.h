#pragma once

#include "view/properties.h"

namespace Orvel {

class IUnitPlayerSubUnit;
struct SubUnitMemoriaSubUnitMemoria;

namespace OtherPlayer {

/// The arguments of "TownOtherPlayerSubUnitMemoriaDialog": a member card as somebody else's member wears it.
class TownOtherPlayerSubUnitMemoriaProperties : public Properties {
public:
    Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoria;
    /// Whose skills are shown.
    Ref<IUnitPlayerSubUnit> SubUnit;
    /// Lists only the skills that take effect for `SubUnit`.
    bool IsShowAvailableSkillsOnly = false;
};

} // namespace OtherPlayer
} // namespace Orvel
