#pragma once

namespace Orvel {

/// Lights or puts out the red badge of one entry of the global menu. Each entry has a record of its own.
struct IShowBadgeForGlobalMenu {
    bool IsEnabled = false;
};

struct ShowBadgeForPlayer : IShowBadgeForGlobalMenu {};
struct ShowBadgeForChat : IShowBadgeForGlobalMenu {};
struct ShowBadgeForManagement : IShowBadgeForGlobalMenu {};
struct ShowBadgeForMember : IShowBadgeForGlobalMenu {};
struct ShowBadgeForMemoria : IShowBadgeForGlobalMenu {};
struct ShowBadgeForInventory : IShowBadgeForGlobalMenu {};
struct ShowBadgeForLibrary : IShowBadgeForGlobalMenu {};
struct ShowBadgeForSetList : IShowBadgeForGlobalMenu {};
struct ShowBadgeForProduce : IShowBadgeForGlobalMenu {};
struct ShowBadgeForGuild : IShowBadgeForGlobalMenu {};
struct ShowBadgeForLive : IShowBadgeForGlobalMenu {};
struct ShowBadgeForGacha : IShowBadgeForGlobalMenu {};
struct ShowBadgeForArchive : IShowBadgeForGlobalMenu {};
struct ShowBadgeForHome : IShowBadgeForGlobalMenu {};

/// The badge on this member's center photos is to be drawn again.
struct ShowBadgeForCenterPhoto {
    int CharacterId = 0;
};

// These ask whoever draws the badge to work it out again from the entities.
struct UpdateDeckBadge {};
struct UpdateMemoriaBadge {};
struct UpdateEquipmentBadge {};
struct UpdateLibraryBadge {};
struct UpdateSetListBadge {};
struct UpdateIsInventoryBadge {};
struct UpdateBadgeVipRewardMessage {};
struct UpdateGvgBadgeMessage {};
struct UpdatePresentBoxBadgeMessage {};
struct UpdateTutorialReviewBadgeMessage {};
struct UpdateSpecialMemberShopBadgeMessage {};
struct UpdateGroupLinksRequestReceiveMessage {};

/// Which stage awards wait to be received.
struct UpdateStageAwardsBadgeMessage {
    bool HasBossReward = false;
    bool HasLessonReward = false;
};

struct UpdateDailyChargeBonusBadgeMessage {
    int CampaignId = 0;
};

struct UpdateDailyChargeBonusExBadgeMessage {
    int CampaignId = 0;
};

} // namespace Orvel
