#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"

namespace Orvel {

/// One category of prizes, by name.
struct LotteryCampaignReward {
    std::string label;
    std::vector<std::string> rewards;
    FIELDS(label, rewards)
};

/// A prize draw that the player has won.
struct LotteryCampaignCampaign {
    std::string end_at;
    std::string name;
    std::vector<Ref<LotteryCampaignReward>> rewards;
    std::string unique_id;
    /// For the page on which winners claim their prize.
    std::string url_param;
    FIELDS(end_at, name, rewards, unique_id, url_param)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();

    /// It is already over at the instant of `EndAt`.
    bool IsValid() const;
};

} // namespace Orvel
