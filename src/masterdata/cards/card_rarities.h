#pragma once

#include "base/enum.h"

namespace Orvel {

NAMED_ENUM(MemoriaRarity, n = 1, r, sr, ssr, none = 99);

NAMED_ENUM(SubUnitMemoriaRarity, r = 2, sr, ssr);

/// The band of avatars or cards whose own fragments a rainbow fragment stands in for.
NAMED_ENUM(TargetRarity, avatar_n = 1, avatar_r, avatar_sr, avatar_ssr, avatar_ur, avatar_lr, avatar_all = 99,
           memoria_r = 101, memoria_sr, memoria_ssr, memoria_all = 199, sub_unit_memoria_r = 202, sub_unit_memoria_sr,
           sub_unit_memoria_ssr, sub_unit_memoria_all = 299);

/// Logs a rarity that belongs to no band, and answers 0.
TargetRarity ToRainbowFragmentRarity(MemoriaRarity rarity);

/// Logs a rarity that belongs to no band, and answers 0.
TargetRarity ToRainbowFragmentRarity(SubUnitMemoriaRarity rarity);

/// The consumable item that is the band's rainbow fragment. Logs a band that has none, and answers 0.
int ToItemId(TargetRarity targetRarity);
std::string ToThumbnailId(TargetRarity targetRarity);

} // namespace Orvel
