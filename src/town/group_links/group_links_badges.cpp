/*
 * Works out which group links cards and fragment requests call for a badge, and remembers what the
 * player has already looked at. Borrowed card ids and seen request ids are kept in stored
 * settings, while the enhance list is rebuilt from the cards passed in. Callers bring fresh data
 * through the Update methods and report a look through Remove or CheckLooked.
 */
#include "town/group_links/group_links_badges.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings_json.h"
#include "messages/badge_messages.h"

namespace Orvel {
namespace {

std::vector<int> LoadIds(const std::string& key)
{
    // Nothing stored under the key counts as an empty list.
    const auto stored = StoredSettingsJson::GetPrefs<JsonUtilityArray<int>>(key);
    return stored ? stored->array : std::vector<int>();
}

void SaveIds(const std::string& key, const std::vector<int>& ids)
{
    StoredSettingsJson::SetPrefs(key, JsonUtilityArray<int>{ids});
    StoredSettings::Save();
}

std::vector<int> CardIdsOf(const auto& cards)
{
    return Select(cards, [](const auto& card) { return card->group_links_card_id; });
}

// A card with no next level never qualifies. Holding exactly the required number is enough: 10
// fragments against 10 pass, 9 do not.
bool CanEnhance(const Ref<GroupLinksPlayerGroupLinksCard>& card)
{
    const auto next = card->NextLevel();
    return next && card->fragment_quantity >= next->FragmentsRequired;
}

} // namespace

bool BorrowCardBadgeCondition::IsMatchCondition(int groupLinksCardId) const
{
    return Contains(targetCardIds, groupLinksCardId);
}

bool BorrowCardBadgeCondition::IsMatchCondition(const std::vector<int>& groupLinksCardIds) const
{
    return !Intersect(groupLinksCardIds, targetCardIds).empty();
}

// Adds to the stored ids instead of replacing them, hence the load first. With 3 stored, 3 and 5
// returned, 7 and 8 borrowed, and 8 and 9 newly owned, the list becomes 3, 5, 8.
void BorrowCardBadgeCondition::Update(const GroupLinksPlayerCards& newPlayerCards,
                                      const GroupLinksReturnedCards& returnedCards,
                                      const GroupLinksBorrowingCards& borrowingCards)
{
    LoadBadgeData();
    const auto ownedNow = Intersect(CardIdsOf(borrowingCards), CardIdsOf(newPlayerCards));
    targetCardIds = Distinct(Concat(targetCardIds, CardIdsOf(returnedCards), ownedNow));
    SaveBadgeData();
}

void BorrowCardBadgeCondition::Remove(int groupLinksCardId)
{
    std::erase(targetCardIds, groupLinksCardId);
    SaveBadgeData();
}

void BorrowCardBadgeCondition::Clear()
{
    targetCardIds.clear();
    StoredSettings::DeleteKey(StoredSettingsKeys::GroupLinksBorrowCardBadgeData());
}

void BorrowCardBadgeCondition::LoadBadgeData()
{
    targetCardIds = LoadIds(StoredSettingsKeys::GroupLinksBorrowCardBadgeData());
}

void BorrowCardBadgeCondition::SaveBadgeData() const
{
    SaveIds(StoredSettingsKeys::GroupLinksBorrowCardBadgeData(), targetCardIds);
}

bool EnhanceBadgeCondition::IsMatchCondition(int groupLinksCardId) const
{
    return Contains(targetCardIds, groupLinksCardId);
}

void EnhanceBadgeCondition::Update(const GroupLinksPlayerCards& myCards)
{
    targetCardIds = CardIdsOf(Where(myCards, CanEnhance));
}

// Lit while a latest id is not among the seen ones: latest 4 and 6 against seen 4 turns it on. Ids
// seen in an earlier session count once Load has run.
void RequestContributeBadgeCondition::Update(const std::vector<int>& newRequestFragmentIds)
{
    latestRequestIds = newRequestFragmentIds;
    isOn = !Except(latestRequestIds, seenRequestIds).empty();
}

void RequestContributeBadgeCondition::CheckLooked()
{
    // Replaces the seen ids instead of merging, so ids no longer requested drop out of storage.
    seenRequestIds = latestRequestIds;
    isOn = false;
    Save();
}

void RequestContributeBadgeCondition::Clear()
{
    seenRequestIds.clear();
    isOn = false;
    StoredSettings::DeleteKey(StoredSettingsKeys::GroupLinksRequestContributeBadgeData());
}

void RequestContributeBadgeCondition::Load()
{
    seenRequestIds = LoadIds(StoredSettingsKeys::GroupLinksRequestContributeBadgeData());
}

void RequestContributeBadgeCondition::Save() const
{
    SaveIds(StoredSettingsKeys::GroupLinksRequestContributeBadgeData(), seenRequestIds);
}

void RequestReceiveBadgeCondition::Update(bool isRequestable)
{
    // A look is forgotten only when the flag turns from false to true; repeated true updates leave
    // it standing.
    if (isRequestable && !hasGroupLinksFragmentRequestable)
        isLookOnce = false;
    hasGroupLinksFragmentRequestable = isRequestable;
}

void RequestReceiveBadgeCondition::CheckLooked()
{
    isLookOnce = true;
    Broker::Publish(UpdateGroupLinksRequestReceiveMessage{});
}

void GroupLinksBadgeInfo::Clear()
{
    EnhanceBadge.Clear();
    BorrowCardBadge.Clear();
    RequestContributeBadge.Clear();
    RequestReceiveBadge.Clear();
}

} // namespace Orvel
