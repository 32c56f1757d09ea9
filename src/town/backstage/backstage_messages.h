#pragma once

namespace Orvel::Backstage {

/// On the town's broker: the server has taken this box lunch.
struct BackstageManagementBoxLunchUsedMessage {
    int BoxLunchId = 0;
};

} // namespace Orvel::Backstage
