#pragma once

#include "network/entities/guild/group_links_badges.h"
#include "network/entities/guild/group_links_effects.h"
#include "network/entity_repository.h"

#include <deque>
#include <map>

namespace Orvel {

/// The player's cards on the guild's collection boards, those borrowed from other members, and the request for
/// fragments. Most changes publish `UpdateGroupLinksEntity`.
class GroupLinksEntity : public Entity<GroupLinksEntity> {
public:
    GroupLinksEntity();
    ~GroupLinksEntity() override;

    /// The effects, the request and the notice of returned cards stay.
    void Clear() override;

    Ref<const GroupLinksCache> GetGroupLinksCache(int groupLinksId);
    /// The cards that are open.
    GroupLinksPlayerCards GetHasPlayerGroupLinksCards() const;
    /// Empty unless it is open.
    Ref<GroupLinksPlayerGroupLinksCard> GetPlayerGroupLinksCard(int groupLinksCardId) const;
    GroupLinksBorrowingCards GetGroupLinksBorrowingCards(int groupLinksId, int groupLinksCardId) const;
    bool IsBorrowingPlayer(int groupLinksId, int groupLinksCardId, std::string_view playerId, int worldId) const;
    /// How long until the player may ask for fragments again.
    TimeSpan NextRequestableTimeSpan() const;
    /// The server lets the player ask for fragments now.
    bool IsGroupLinksFragmentRequestable() const { return isGroupLinksFragmentRequestable; }

    /// Takes every card, where `Update` takes only what has changed.
    void Setup(const GuildGroupLinks& groupLinks);
    void Update(const GuildGroupLinks& groupLinks);
    /// Takes the place of what its board has borrowed. It publishes nothing.
    void Update(const Ref<GroupLinksBorrowingCard>& borrowingCard);
    /// Cards that have just been opened.
    void Update(const GroupLinksPlayerCards& newCards);
    void Remove(const Ref<GroupLinksReturnedBorrowingCard>& returnedCard);
    void UpdateLevel(int cardId, int level);
    void UpdateFragment(int cardId, int fragmentQuantity);

    /// Of these three, only the last publishes `UpdateGroupLinksEntity`.
    void Update(int requestCardId, std::string_view requestFragmentEndAt, bool isFragmentRequestable);
    void UpdateRequestFragment(const GroupLinksRequestInfo& requestInfo);
    void UpdateRequestFragment(int requestCardId, std::string_view requestFragmentEndAt, bool isFragmentRequestable);

    void RefreshBadge(CalculatableGroupLinksBadge badgeType);

    /// What waits to be played, oldest first. The screen that plays one takes it out.
    std::deque<Ref<IGroupLinksEffect>> GroupLinksEffectInfo;
    /// It has been set up from the guild's information.
    bool CanCreateCache = false;
    /// 0 when the player has asked for none.
    int CurrentRequestGroupLinksCardId = 0;
    /// Fragments have changed since the guild's information was fetched.
    bool ShouldRequestGuildInfo = false;
    bool ShouldReturnedCardToast = false;
    GroupLinksBadgeInfo BadgeInfo;

private:
    Ref<GroupLinksPlayerGroupLinksCard> FindPlayerCard(int cardId) const;
    void UpdateBorrowingCards(const GroupLinksModifies& modifies);
    void QueueEffects(const GroupLinksPlayerCards& newCards);
    void QueueSkillEffects(const std::vector<int>& cardIds, const GroupLinksBorrowingCards& nextBorrowingCards,
                           const GroupLinksPlayerCards& nextPlayerCards);

    std::map<int, Ref<const GroupLinksCache>> cache;
    /// At most one for each board.
    GroupLinksBorrowingCards borrowingCards;
    /// Open or not.
    GroupLinksPlayerCards playerCards;
    GroupLinksReturnedCards returnedCards;
    DateTimeOffset nextRequestableAt;
    bool isGroupLinksFragmentRequestable = false;
    /// The open requests of the guild's members.
    std::vector<int> requestFragmentIds;
};

} // namespace Orvel
