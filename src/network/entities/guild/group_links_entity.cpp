/*
 * Keeps the player's own, borrowed and returned cards in step with server responses, and builds
 * boards from them on demand. A board stays in `cache` until a change to the cards empties it, so
 * the next reader gets a rebuilt one. Whatever compares before with after must run while the lists
 * still hold the old state: opened or newly borrowed cards are first judged for effects, then
 * stored, and then the cache is emptied. `Setup` swaps in the full lists and leaves the rest to
 * `Update`.
 */
#include "network/entities/guild/group_links_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "messages/badge_messages.h"
#include "messages/guild_messages.h"
#include "network/api.h"

namespace Orvel {
namespace {

constexpr auto CardIdOf = [](const auto& card) { return card->group_links_card_id; };

/// Those of the cards that the board has a frame for.
std::vector<int> FramedOn(const GroupLinksData& board, const std::vector<int>& cardIds)
{
    const auto frames = board.Frames();
    return Where(cardIds,
                 [&](int cardId) { return AnyEquals(frames, &GroupLinksFrameData::GroupLinksCardId, cardId); });
}

DateTimeOffset ParseRequestEndAt(std::string_view text)
{
    // Empty text passes silently, while text that cannot be parsed is logged. Both give
    // `MinValue`, which lies in the past, so `NextRequestableTimeSpan` reports zero.
    const auto endAt = TryParseServerDate(text);
    if (!endAt && !text.empty())
        LogError("Could not parse when the guild member's mosaic piece request ends; send a value that converts to a "
                 "DateTime. Received: {}",
                 text);
    return endAt.value_or(DateTimeOffset::MinValue());
}

void PublishChange()
{
    Broker::Publish(UpdateGroupLinksEntity{});
}

} // namespace

GroupLinksEntity::GroupLinksEntity() : BadgeInfo({}, false) {}
GroupLinksEntity::~GroupLinksEntity() = default;

void GroupLinksEntity::Clear()
{
    borrowingCards.clear();
    playerCards.clear();
    returnedCards.clear();
    cache.clear();
    BadgeInfo.Clear();
    CanCreateCache = false;
    ShouldRequestGuildInfo = false;
}

Ref<const GroupLinksCache> GroupLinksEntity::GetGroupLinksCache(int groupLinksId)
{
    // The subscript inserts an empty entry on the first request, and the reference lets the new
    // board land directly in the map. Later calls share that board until the cache is emptied.
    auto& board = cache[groupLinksId];
    if (!board)
        board = New<GroupLinksCache>(groupLinksId, borrowingCards, GetHasPlayerGroupLinksCards());
    return board;
}

GroupLinksPlayerCards GroupLinksEntity::GetHasPlayerGroupLinksCards() const
{
    return Where(playerCards, &GroupLinksPlayerGroupLinksCard::IsOpen);
}

Ref<GroupLinksPlayerGroupLinksCard> GroupLinksEntity::GetPlayerGroupLinksCard(int groupLinksCardId) const
{
    return FindEquals(GetHasPlayerGroupLinksCards(), CardIdOf, groupLinksCardId);
}

GroupLinksBorrowingCards GroupLinksEntity::GetGroupLinksBorrowingCards(int groupLinksId, int groupLinksCardId) const
{
    return Where(borrowingCards, [&](const auto& card) {
        return card->group_links_id == groupLinksId && card->group_links_card_id == groupLinksCardId;
    });
}

bool GroupLinksEntity::IsBorrowingPlayer(int groupLinksId, int groupLinksCardId, std::string_view playerId,
                                         int worldId) const
{
    return Any(GetGroupLinksBorrowingCards(groupLinksId, groupLinksCardId),
               [&](const auto& card) { return card->player_id == playerId && card->world_id == worldId; });
}

TimeSpan GroupLinksEntity::NextRequestableTimeSpan() const
{
    return std::max(nextRequestableAt - ServerDateTime::Now(), TimeSpan::Zero());
}

void GroupLinksEntity::Setup(const GuildGroupLinks& groupLinks)
{
    // The full lists go in first, so that the returned and opened cards handled by `Update` are
    // matched against them and not against the previous lists.
    borrowingCards = groupLinks.borrowing_cards;
    playerCards = groupLinks.player_group_links_cards;
    Update(groupLinks);
    CanCreateCache = true;
}

void GroupLinksEntity::Update(const GuildGroupLinks& groupLinks)
{
    const GroupLinksModifies& modifies = *groupLinks.modifies;
    returnedCards = modifies.returned_borrowing_cards;
    requestFragmentIds = groupLinks.open_fragment_request_ids;
    UpdateRequestFragment(*groupLinks.request_info);
    // Borrowed cards are settled before opened ones, since the skill ranks judged for opened cards
    // count them too.
    UpdateBorrowingCards(modifies);
    Update(modifies.opened_player_group_links_cards);
    for (const auto badgeType : EnumValues<CalculatableGroupLinksBadge>())
        RefreshBadge(badgeType);
    ShouldRequestGuildInfo = false;
}

void GroupLinksEntity::Update(const Ref<GroupLinksBorrowingCard>& borrowingCard)
{
    if (!borrowingCard || borrowingCard->group_links_card_id == 0)
        return;
    const auto isSameBoard = [&](const auto& card) { return card->group_links_id == borrowingCard->group_links_id; };
    // The board's earlier borrowed card goes back as this one comes in, so the skill is judged without it.
    QueueSkillEffects(
        {borrowingCard->group_links_card_id},
        Distinct(Concat(Where(borrowingCards, std::not_fn(isSameBoard)), std::array{borrowingCard}), CardIdOf),
        GetHasPlayerGroupLinksCards());

    if (Any(borrowingCards, isSameBoard))
        std::replace_if(borrowingCards.begin(), borrowingCards.end(), isSameBoard, borrowingCard);
    else
        borrowingCards.push_back(borrowingCard);
    // Judging the effects has just filled the cache with boards of the old state, so it has to be
    // emptied after the list changes, not before.
    cache.clear();
}

void GroupLinksEntity::Update(const GroupLinksPlayerCards& newCards)
{
    // Has to come before the loop below: the effects compare the boards as they were with the
    // boards as they will be, and once `playerCards` holds the new cards no difference is left.
    QueueEffects(newCards);
    BadgeInfo.BorrowCardBadge.Update(newCards, returnedCards, borrowingCards);
    for (const auto& card : newCards) {
        if (const int index = FindIndex(playerCards, [&](const auto& owned) { return owned->Equals(card); });
            index >= 0)
            playerCards[index] = card;
        else
            playerCards.push_back(card);
    }
    RefreshBadge(CalculatableGroupLinksBadge::GroupLinksEnhanceButton);
    cache.clear();
    PublishChange();
}

void GroupLinksEntity::Remove(const Ref<GroupLinksReturnedBorrowingCard>& returnedCard)
{
    if (!returnedCard)
        return;
    // Only that board's copy goes: another board may borrow the same card.
    const auto isReturned = [&](const auto& card) {
        return card->group_links_id == returnedCard->group_links_id &&
               card->group_links_card_id == returnedCard->group_links_card_id;
    };
    // A card that is no longer listed ends here without a message, so a repeated return changes
    // nothing.
    if (std::erase_if(borrowingCards, isReturned) == 0)
        return;
    cache.clear();
    PublishChange();
}

void GroupLinksEntity::UpdateLevel(int cardId, int level)
{
    const auto card = FindPlayerCard(cardId);
    if (!card)
        return;
    card->level = level;
    card->Refresh();
    cache.clear();
    PublishChange();
}

void GroupLinksEntity::UpdateFragment(int cardId, int fragmentQuantity)
{
    // Set even when the card is not found; `Clear` or the next `Update` from the guild's response
    // takes it back.
    ShouldRequestGuildInfo = true;
    if (const auto card = FindPlayerCard(cardId))
        card->fragment_quantity = fragmentQuantity;
    RefreshBadge(CalculatableGroupLinksBadge::GroupLinksEnhanceButton);
    PublishChange();
}

void GroupLinksEntity::Update(int requestCardId, std::string_view requestFragmentEndAt, bool isFragmentRequestable)
{
    CurrentRequestGroupLinksCardId = requestCardId;
    nextRequestableAt = ParseRequestEndAt(requestFragmentEndAt);
    isGroupLinksFragmentRequestable = isFragmentRequestable;
    RefreshBadge(CalculatableGroupLinksBadge::GroupLinksRequestReceiveTab);
}

void GroupLinksEntity::UpdateRequestFragment(const GroupLinksRequestInfo& requestInfo)
{
    Update(requestInfo.group_links_card_id, requestInfo.next_requestable_at,
           requestInfo.is_group_links_fragment_requestable);
}

void GroupLinksEntity::UpdateRequestFragment(int requestCardId, std::string_view requestFragmentEndAt,
                                             bool isFragmentRequestable)
{
    Update(requestCardId, requestFragmentEndAt, isFragmentRequestable);
    PublishChange();
}

void GroupLinksEntity::RefreshBadge(CalculatableGroupLinksBadge badgeType)
{
    switch (badgeType) {
    case CalculatableGroupLinksBadge::GroupLinksEnhanceButton: BadgeInfo.EnhanceBadge.Update(playerCards); break;
    case CalculatableGroupLinksBadge::GroupLinksRequestContributeTab:
        BadgeInfo.RequestContributeBadge.Update(requestFragmentIds);
        break;
    case CalculatableGroupLinksBadge::GroupLinksRequestReceiveTab:
        // Lit only when a request is allowed and a card has been asked for: card 12 with the flag
        // set lights it, card 0 with the flag set does not.
        BadgeInfo.RequestReceiveBadge.Update(isGroupLinksFragmentRequestable && CurrentRequestGroupLinksCardId != 0);
        Broker::Publish(UpdateGroupLinksRequestReceiveMessage{});
        break;
    }
}

// Searches closed cards too, unlike `GetPlayerGroupLinksCard`, so levels and fragments can be
// recorded for a card that is not open.
Ref<GroupLinksPlayerGroupLinksCard> GroupLinksEntity::FindPlayerCard(int cardId) const
{
    return FindEquals(playerCards, CardIdOf, cardId);
}

void GroupLinksEntity::UpdateBorrowingCards(const GroupLinksModifies& modifies)
{
    // Assigned, not accumulated: the next update without returned cards turns the notice off.
    ShouldReturnedCardToast = !modifies.returned_borrowing_cards.empty();
    for (const auto& card : modifies.returned_borrowing_cards)
        Remove(card);
    // Needed even when no card was returned, because `Setup` may have just replaced the lists and
    // the effects judged later read boards through the cache.
    cache.clear();
    for (const auto& card : modifies.borrowing_cards) {
        if (AnyEquals(borrowingCards, CardIdOf, card->group_links_card_id))
            Update(card);
    }
}

// Runs while the cached boards still lack the new cards. The same borrowed cards stand on both
// sides of the skill comparison, so a rise in rank comes from the opened cards alone.
void GroupLinksEntity::QueueEffects(const GroupLinksPlayerCards& newCards)
{
    const auto cardIds = Select(newCards, CardIdOf);
    for (const int cardId : cardIds)
        GroupLinksEffectInfo.push_back(New<GetCardGroupLinksEffect>(cardId));

    QueueSkillEffects(cardIds, borrowingCards, Distinct(Concat(GetHasPlayerGroupLinksCards(), newCards), CardIdOf));

    for (const GroupLinksData& board : Table<GroupLinksData>()) {
        const int added = Count(FramedOn(board, cardIds));
        if (added == 0)
            continue;
        // `owned` comes from the board before the change and leaves out a borrowed card. With 5
        // frames, 3 own cards and 2 opened, 3 + 2 = 5 queues the effect; with 3 own, 1 borrowed
        // and 1 opened, 3 + 1 = 4 does not.
        const int owned =
            Count(GetGroupLinksCache(board.Id)->GroupLinksFrameCards, std::not_fn(&GroupLinksFrameCard::IsBorrow));
        if (owned + added == Count(board.Frames()))
            GroupLinksEffectInfo.push_back(New<CompleteSkillGroupLinksEffect>(board.Id));
    }
}

void GroupLinksEntity::QueueSkillEffects(const std::vector<int>& cardIds,
                                         const GroupLinksBorrowingCards& nextBorrowingCards,
                                         const GroupLinksPlayerCards& nextPlayerCards)
{
    for (const GroupLinksData& board : Table<GroupLinksData>()) {
        const auto framed = FramedOn(board, cardIds);
        if (framed.empty())
            continue;
        // The first rank is read from the cached board of the current state, the second from a
        // temporary board that is not stored, so judging a change does not apply it.
        const int rank = GetGroupLinksCache(board.Id)->CurrentActivationSkill.Rank;
        const int nextRank = GroupLinksCache(board.Id, nextBorrowingCards, nextPlayerCards).CurrentActivationSkill.Rank;
        // Rank 0 to 1 is a release. Rank 0 to 2 counts as a rank-up, as does 1 to 3, which queues
        // a single effect and not two; an equal or lower rank queues none.
        if (rank == 0 && nextRank == 1)
            GroupLinksEffectInfo.push_back(New<ReleaseSkillGroupLinksEffect>(board.Id, framed));
        else if (rank < nextRank)
            GroupLinksEffectInfo.push_back(New<RankupSkillGroupLinksEffect>(board.Id, framed));
    }
}

} // namespace Orvel
