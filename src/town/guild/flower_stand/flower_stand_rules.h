#pragma once

#include "masterdata/guild/flower_stand.h"

namespace Orvel::FlowerStand {

using EffectLines = std::vector<Ref<UnlockEffectStatusCellModel>>;

struct Constants {
    /// Of the slots that stand 1's first backstage slot effect grants, those spent on opening the backstage.
    static constexpr int BackStageRleaseCost = 1;
};

/// The lines of these effect rows, one after another.
EffectLines LinesOf(const std::vector<Row<FlowerStandUnlockEffectData>>& rows);

/// The effects of a stand's levels up to `level`, or of that level alone.
std::vector<Row<FlowerStandUnlockEffectData>> EffectRowsOf(int flowerStandId, int level, bool isUpToLevel);

/// A list of the grow screen: slot, guild experience and backstage bonus lines summed, and for stand 1 the backstage's
/// opening, once over the screen's two lists, in place of its first slot line.
EffectLines GrowEffectList(const EffectLines& models, int flowerStandId, bool& isDisplayBackstageRelease);

/// The level chart of a stand: each level's lines, in level order, none summed.
std::vector<EffectLines> ChartEffectLists(int flowerStandId);

/// What the guild's stands have unlocked: the skills for every member, and the rest with like amounts summed.
struct GuildEffects {
    EffectLines Status;
    EffectLines Guild;
};
/// `levelOf` gives a stand's current level.
GuildEffects UnlockedEffects(const std::function<int(int flowerStandId)>& levelOf);

} // namespace Orvel::FlowerStand
