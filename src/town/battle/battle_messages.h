#pragma once

#include "base/ref.h"
#include "engine/scene/handle.h"
#include "masterdata/events/game_mode.h"

namespace Orvel::Battle {

class ActionEffectBase;
class Avatar;

/// A thumbnail has caught up with its unit.
struct UpdateAvatarThumbnail {
    enum class UpdateType : int32_t { Hp, Sp, Status };

    UpdateType Type{};
    Ref<Battle::Avatar> Avatar;
};

/// The attack of the unit with that uuid lands.
struct StartAttackEffect {
    std::string Id;
};

/// If the unit with that uuid has fallen, this may now be shown.
struct AvatarUpdateAlive {
    std::string Id;
};

struct ActiveSortFilterDialog {
    bool IsActive = false;
};

struct CloseAvatarDialog {};
struct UpdateSupportAvatar {};

struct ActionEffectComplete {
    Handle<ActionEffectBase> EffectBase;
};

/// The message log opens, starts to close, and has closed.
struct OpenLog {};
struct CloseLog {};
struct ClosedLog {};

struct ShowBattleResult {
    GameMode Mode{};
    bool IsWin = false;
};

struct ShowBattleResultDropThumbnails {};

/// On the replay's own broker: its screen is shown or hidden.
struct BattleActive {
    bool IsActive = false;
};

} // namespace Orvel::Battle
