#pragma once

#include "base/enum.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/table.h"
#include "view/properties.h"

#include <algorithm>
#include <cstdint>

namespace Orvel {

struct MemoriaData;
struct SubUnitAvatarData;
struct SubUnitMemoriaData;

namespace Inventory {

/// What the rainbow fragments are to open.
NAMED_ENUM(RainbowFragmentTabType, Avatar = 0, Memoria = 1, SubUnitMemoria = 2);

/// How one opening splits between the player's own fragments and the two kinds of rainbow fragment.
struct UseFragmentInfo {
    /// The avatar's id, the card's fragment id, or the sub-unit memoria's id.
    int Id = 0;
    RainbowFragmentTabType TabType{};
    TargetRarity TargetTypeRarity{};
    TargetRarity TargetTypeAll{};
    /// All the own fragments the player holds, even beyond what it takes.
    int64_t UseFragmentQuantity = 0;
    int64_t UseTargetTypeRarityFragmentQuantity = 0;
    int64_t UseTargetTypeAllFragmentQuantity = 0;
    int64_t RequiredQuantity = 0;

    /// The own fragments that the opening uses, as shown.
    int64_t UseRequestQuantity() const { return std::min(UseFragmentQuantity, RequiredQuantity); }
};

struct FragmentSplit {
    int64_t own = 0;
    int64_t rarity = 0;
    int64_t all = 0;
    bool operator==(const FragmentSplit&) const = default;
};

/// The own fragments count whole; the band's rainbow fragments make up what they lack first, then the family's, never
/// more than is held.
FragmentSplit CalculationUseFragment(int64_t required, int64_t own, int64_t rarityHeld, int64_t allHeld);

/// The split for the holdings of now.
UseFragmentInfo CreateUseFragmentInfo(int id, RainbowFragmentTabType tab, TargetRarity rarityKind, TargetRarity allKind,
                                      int64_t required, int64_t own);

/// For "TownInventoryUseRainbowFragmentDialog": one of the three, by `TabType`.
class TownInventoryUseRainbowFragmentDialogProperties : public Properties {
public:
    BAG_ENTRY(Row<SubUnitAvatarData>, SubUnitAvatar, "KeySubUnitAvatar")
    BAG_ENTRY(Row<MemoriaData>, Memoria, "KeyMemoria")
    BAG_ENTRY(Row<SubUnitMemoriaData>, SubUnitMemoria, "KeySubUnitMemoria")
    BAG_ENTRY(RainbowFragmentTabType, TabType, "KeyRainbowFragmentTabType")
    /// The list's verdict that it can be opened now.
    BAG_ENTRY(bool, IsOpenable, "KeyIsOpenable")
};

/// For "TownInventoryUseRainbowFragmentConfirmDialog".
class TownInventoryUseRainbowFragmentConfirmDialogProperties : public Properties {
public:
    UseFragmentInfo Info;
};

/// What the confirmation hands the inventory once the player has agreed.
class PopTownInventoryUseRainbowFragmentConfirmDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsOpened, "KeyIsOpened")
    UseFragmentInfo Info;
};

} // namespace Inventory
} // namespace Orvel
