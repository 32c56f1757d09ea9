#pragma once

#include "network/apis/shop/limited_shop_records.h"
#include "network/entity_repository.h"

namespace Orvel {

/// The bonus shops that are open.
class BonusShopEntity : public Entity<BonusShopEntity> {
public:
    class ShopModel {
    public:
        explicit ShopModel(Ref<BonusShopOpenedShop> opened) : shop(std::move(opened)), isShowBadge(shop->is_show_badge)
        {
        }

        int ShopId() const { return shop->shop_id; }
        DateTimeOffset EndAt() const { return shop->EndAt; }
        int IconResourceId() const { return shop->icon_resource_id; }
        bool IsShowBadge() const { return isShowBadge; }
        void UpdateBadge(bool isBadgeOn) { isShowBadge = isBadgeOn; }

    private:
        Ref<BonusShopOpenedShop> shop;
        bool isShowBadge;
    };

    /// An answer that finds a shop ended only removes it. The next one adds what is new.
    void UpdateBonusShop(const std::vector<Ref<BonusShopOpenedShop>>& shops);
    /// A shop that is held already stays as it is.
    void Add(const std::vector<Ref<BonusShopOpenedShop>>& shops);
    void Remove(int shopId);
    void UpdateBadge(bool isBadgeOn, int shopId);

    const std::vector<Ref<ShopModel>>& ShopModelList() const { return shopModelList; }
    /// Those that the home screen has yet to show by itself.
    std::vector<Ref<ShopModel>> UnreadShopModelList() const;

    /// The last home answer listed a shop.
    bool IsTerm = false;

private:
    std::vector<Ref<ShopModel>> shopModelList;
};

/// The special member shops that are open, and how far the player has looked into each tab, which the device keeps.
class SpecialMemberShopEntity : public Entity<SpecialMemberShopEntity> {
public:
    using Group = SpecialMemberShopOpenSpecialMemberShopGroup;

    explicit SpecialMemberShopEntity(std::vector<Ref<Group>> groups);

    const std::vector<Ref<Group>>& SpecialMemberShopGroupList() const { return specialMemberShopGroupList; }
    Ref<Group> GetGroupOrNull(int groupId) const;
    void Add(const std::vector<Ref<Group>>& groups);
    void Remove(int groupId);

    bool IsBadgeOn(int groupId) const;
    bool IsBadgeOn(int groupId, int tabId) const;
    /// The first call for a shop fixes the set of tabs that can carry a badge.
    void ViewedBadge(int groupId, int tabId, int openDay,
                     const std::vector<Ref<SpecialMemberShopSpecialMemberShopTab>>& tabs);

    /// Drops what is stored of shops that have closed.
    void LoadBadgeInformation();
    void SaveBadgeInformation() const;

private:
    static constexpr int NotViewedStageId = -1;

    struct TabInformation {
        int id = 0;
        int viewedDay = 0;
        /// The number of the tab's articles, after which no day brings a new one.
        int maxDay = 0;
        FIELDS(id, viewedDay, maxDay)

        bool IsSeenAt(int openDay) const;
    };

    struct BadgeInformation {
        int id = 0;
        std::vector<Ref<TabInformation>> tabs;
        FIELDS(id, tabs)
    };

    /// With no tab's id, of any tab.
    bool HasUnseenTab(int groupId, std::optional<int> tabId) const;

    std::vector<Ref<Group>> specialMemberShopGroupList;
    std::vector<Ref<BadgeInformation>> badgeInformationList;
};

} // namespace Orvel
