#pragma once

#include "base/enum.h"

namespace Orvel {

enum class MemoriaSlotType : int32_t;

// All go by the town's broker unless they say otherwise.

/// What a memoria's thumbnail shows, as it hands it on when tapped (`MemoriaThumbnail::OnTapped`).
struct MemoriaThumbnailTap {
    MemoriaSlotType SlotType{};
    int MemoriaId = 0;
    bool IsOpen = false;
};

/// Whose bonus the automatic pick of memorias goes after. The values are also the places of their buttons.
NAMED_ENUM(BonusType, GameEvent, GuildRaid, Unspecified);
/// What the automatic pick ranks memorias by. The values are also the places of their buttons.
NAMED_ENUM(RecommendationType, None = -1, Strength, Agility, Intelligence, Vitality, Score, Favorite);

struct MemoriaListCellMessage {
    int CellIndex = 0;
};

struct MemoriaAchievementMessage {
    bool IsReceivedMaxEnhance = false;
};

} // namespace Orvel
