#pragma once

#include "masterdata/table.h"

#include <string>
#include <vector>

namespace Orvel {
struct BattleMusicData;
struct EventLiveDemoData;
} // namespace Orvel

namespace Orvel::Archive {

/// One event live that can be watched again.
struct EventLiveDemoModel {
    int Id = 0;
    int BattleMusicId = 0;
    int ThumbnailId = 0;
    std::string Title;
    /// The song is the player's, or needs owning by no one.
    bool IsUnlocked = false;
    bool IsBadge = false;
};

/// The song is the player's at least once.
bool OwnsSong(const BattleMusicData& song);

/// The released demos, newest first, whose songs are released and have not expired. A demo whose song is missing is
/// logged and left out.
std::vector<EventLiveDemoModel> CreateEventLiveDemoModels(const Rows<EventLiveDemoData>& demos);

} // namespace Orvel::Archive
