#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include "network/apis/guild/group_links.h"
#include "view/properties.h"

#include <optional>

namespace Orvel::GroupLinks {

/// The arguments of "TownGroupLinks". The screen writes each board it pages to back into its bag.
class TownGroupLinksProperties final : public Properties {
public:
    BAG_ENTRY(int, SelectGroupLinksId, "KeySelectGroupLinksId")
    /// The boards it pages through; empty for all of them.
    BAG_ENTRY(std::vector<int>, FilteredGroupLinksIds, "KeyFilteredGroupLinksIds")
};

/// The arguments of "TownGroupLinksList".
class TownGroupLinksListProperties final : public Properties {
public:
    /// Absent for every board that has started; an empty list shows none.
    BAG_ENTRY(std::optional<std::vector<int>>, FilterIds, "KeyFilterIds")
};

/// The arguments of "TownGroupLinksSelectDialog": the frame of that card on that board.
class TownGroupLinksSelectDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, GroupLinksId, "KeyGroupLinksId")
    BAG_ENTRY(int, GroupLinksCardId, "KeyGroupLinksCardId")
};

/// The arguments of "TownGroupLinksEnhanceDialog".
class TownGroupLinksEnhanceDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, GroupLinksCardId, "KeyGroupLinksCardId")
};

/// The arguments of "TownGroupLinksFragmentRequestDialog": the card whose fragments are asked for.
class TownGroupLinksFragmentRequestDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, GroupLinksCardId, "KeyGroupLinksCardId")
};

/// The arguments of "TownGroupLinksSortDialog": the list whose order it edits.
class GroupLinksSortProperties final : public Properties {
public:
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
};

/// What "TownGroupLinksFragmentRequestDialog" answers.
class PopTownGroupLinksFragmentRequestProperties final : public Properties {
public:
    /// A request was made.
    BAG_ENTRY(bool, IsRequested, "KeyIsRequested")
    BAG_ENTRY(Ref<GroupLinksRequestFragmentResponse>, RequestFragmentResponse, "KeyRequestFragmentResponse")
};

/// The arguments of "TownGroupLinksFragmentContributeConfirmDialog": a member's request, and what the player may give.
class TownGroupLinksFragmentContributeConfirmDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, GroupLinksCardId, "KeyGroupLinksCardId")
    BAG_ENTRY(int, CellIndex, "KeyCellIndex")
    BAG_ENTRY(Ref<Orvel::GroupLinksGuildMemberRequest>, GroupLinksGuildMemberRequest, "KeyGroupLinksGuildMemberRequest")
    BAG_ENTRY(int, PlayerDonationLimit, "KeyPlayerDonationLimit")
};

/// What "TownGroupLinksFragmentContributeConfirmDialog" answers: how many to give, and to whom.
class PopTownGroupLinksFragmentContributeConfirmDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, GroupLinksCardId, "KeyGroupLinksCardId")
    BAG_ENTRY(int, CellIndex, "KeyCellIndex")
    BAG_ENTRY(std::string, TargetPlayerId, "KeyTargetPlayerId")
    BAG_ENTRY(int, TargetWorldId, "KeyTargetWorldId")
    BAG_ENTRY(int, UseQuantity, "KeyUseQuantity")
    BAG_ENTRY(int, FragmentRequestId, "KeyFragmentRequestId")
};

NAMED_ENUM(GroupLinksFragmentRequestListTab, Contribute, Receive);

NAMED_ENUM(GroupLinksDetailTab, CardList, SkillList);

/// The arguments of "TownGroupLinksDetailDialog".
class TownGroupLinksDetailDialogProperties final : public Properties {
public:
    BAG_ENTRY(int, GroupLinksId, "KeyGroupLinksId")
    BAG_ENTRY(GroupLinksDetailTab, DetailTab, "KeyDetailTab")
};

} // namespace Orvel::GroupLinks
