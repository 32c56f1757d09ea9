#pragma once

#include "town/guild/grouplinks/group_links_gacha_models.h"
#include "view/properties.h"

namespace Orvel {
struct ErrorData;
class PushedView;
} // namespace Orvel

namespace Orvel::GroupLinksGacha {

/// The arguments of "TownGroupLinksGachaTop", and what its two layers share.
class GroupLinksGachaProperties final : public Properties {
public:
    /// The lotteries to show first. The list clears them once it has loaded.
    BAG_ENTRY(std::vector<int>, TransitionSelectGachaIds, "TransitionSelectGachaIds")
    /// 1 to say so with a toast when none of them is on the list.
    BAG_ENTRY(int, IsShowToastIfNotFound, "IsShowToastIfNotFound")

    /// Of the last list, in its order.
    std::vector<Ref<DetailModel>> DetailModels;
    /// The lottery in front.
    Ref<DetailModel> SelectDetailModel;
    /// Of the last draw; empty while no result is shown.
    std::vector<Ref<IGachaExecuteReward>> Rewards;
    /// Absent until fetched, and again after each draw.
    std::optional<std::vector<Ref<GachaHistory>>> Histories;
};

/// Has the lottery's top load its list again.
class PopRefreshGachaTopProperties final : public Properties {};

/// The arguments of "TownGroupLinksGachaDetailDialog": the lottery whose cards it lists.
class GroupLinksGachaDetailProperties final : public Properties {
public:
    BAG_ENTRY(Ref<DetailModel>, Model, "KeyModel")
};

/// The arguments and the answer of "TownGroupLinksGachaHistoryDialog": the history, when it is known.
class GroupLinksGachaHistoryProperties final : public Properties {
public:
    BAG_ENTRY(std::optional<std::vector<Ref<GachaHistory>>>, Histories, "KeyHistories")
};

/// The tag of the message box of a lottery under maintenance, by which its closing is known.
inline constexpr std::string_view MaintenanceErrorDialogViewName = "MaintenanceErrorDialogViewName";

/// Says that the lotteries are under maintenance, with the error's own title and message; the caller hears its
/// closing on the push.
PushedView PushMaintenanceErrorDialog(const ErrorData& error);

} // namespace Orvel::GroupLinksGacha
