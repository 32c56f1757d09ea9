#pragma once

#include "network/entities/guild/group_links_cache.h"

namespace Orvel {

/// The badges that the entity can work out again from what it holds.
NAMED_ENUM(CalculatableGroupLinksBadge, GroupLinksEnhanceButton, GroupLinksRequestContributeTab,
           GroupLinksRequestReceiveTab);

/// The cards whose borrowed copy went back, or that the player borrows and has come to own. Kept on the device.
class BorrowCardBadgeCondition {
public:
    BorrowCardBadgeCondition() { LoadBadgeData(); }

    bool IsOn() const { return !targetCardIds.empty(); }
    bool IsMatchCondition(int groupLinksCardId) const;
    /// Whether any of them is.
    bool IsMatchCondition(const std::vector<int>& groupLinksCardIds) const;

    void Update(const GroupLinksPlayerCards& newPlayerCards, const GroupLinksReturnedCards& returnedCards,
                const GroupLinksBorrowingCards& borrowingCards);
    void Remove(int groupLinksCardId);
    void Clear();
    void LoadBadgeData();
    void SaveBadgeData() const;

private:
    std::vector<int> targetCardIds;
};

/// The cards that have the fragments for their next level.
class EnhanceBadgeCondition {
public:
    explicit EnhanceBadgeCondition(const GroupLinksPlayerCards& myCards) { Update(myCards); }

    bool IsOn() const { return !targetCardIds.empty(); }
    bool IsMatchCondition(int groupLinksCardId) const;

    void Update(const GroupLinksPlayerCards& myCards);
    void Clear() { targetCardIds.clear(); }

private:
    std::vector<int> targetCardIds;
};

/// On while a member has a request that the player has not looked at. What was looked at is kept on the device.
class RequestContributeBadgeCondition {
public:
    RequestContributeBadgeCondition() { Load(); }

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { isOn = value; }

    void Update(const std::vector<int>& newRequestFragmentIds);
    void CheckLooked();
    void Clear();
    void Load();
    void Save() const;

private:
    std::vector<int> seenRequestIds;
    std::vector<int> latestRequestIds;
    bool isOn = false;
};

/// On from when the player may ask for fragments again, until they look.
class RequestReceiveBadgeCondition {
public:
    explicit RequestReceiveBadgeCondition(bool isRequestable) { Update(isRequestable); }

    bool IsOn() const { return hasGroupLinksFragmentRequestable && !isLookOnce; }

    void Update(bool isRequestable);
    /// Publishes `UpdateGroupLinksRequestReceiveMessage`.
    void CheckLooked();
    void Clear() { hasGroupLinksFragmentRequestable = isLookOnce = false; }

private:
    bool hasGroupLinksFragmentRequestable = false;
    bool isLookOnce = false;
};

/// Where the card boards want the player's attention.
class GroupLinksBadgeInfo {
public:
    GroupLinksBadgeInfo(const GroupLinksPlayerCards& playerCards, bool hasGroupLinksFragmentRequestable)
        : EnhanceBadge(playerCards), RequestReceiveBadge(hasGroupLinksFragmentRequestable)
    {
    }

    /// On the device too.
    void Clear();

    EnhanceBadgeCondition EnhanceBadge;
    BorrowCardBadgeCondition BorrowCardBadge;
    RequestContributeBadgeCondition RequestContributeBadge;
    RequestReceiveBadgeCondition RequestReceiveBadge;
};

} // namespace Orvel
