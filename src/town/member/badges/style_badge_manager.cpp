/*
 * Tracks two opposite kinds of badge for costumes and hair styles. Seen ids switch a badge off,
 * while recorded pairs of a character and an exchangeable style switch one on. Waking loads the
 * stored lists and then marks what the owned units wear as seen. After that, messages about opened
 * avatars and changed medal quantities reach the manager through subscriptions made at program
 * start. Changes made through the manager's single-id and exchange methods are saved first and
 * then announced by a message, so that listeners can ask again.
 */
#include "town/member/badges/style_badge_manager.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/style.h"
#include "masterdata/units/unit.h"
#include "messages/item_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/player/appearance_records.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/player_unit_entity.h"
#include "town/member/style_badge_message.h"

namespace Orvel {

namespace {

// Appends only a pair that equals none in the list, comparing both the character and the style id.
// This keeps the stored order and the rule that no pair occurs twice.
template <class Pair>
void AddPairUnlessPresent(std::vector<Pair>& pairs, Pair pair)
{
    if (!Contains(pairs, pair))
        pairs.push_back(pair);
}

// Drops the pairs that match both the character and one of the ids; the same style recorded for
// another character stays. `idOf` is the pair's accessor for the style id, which lets one template
// serve themes and hair styles.
template <class Pair, class Id>
void RemovePairs(std::vector<Pair>& pairs, int characterId, Id idOf, const std::vector<int>& ids)
{
    std::erase_if(pairs, [&](const Pair& pair) {
        return pair.CharacterId() == characterId && Contains(ids, std::invoke(idOf, pair));
    });
}

void AddUnlessPresent(std::vector<int>& ids, int id)
{
    if (!Contains(ids, id))
        ids.push_back(id);
}

/// The characters of every sub-unit, then the produce deck's centre, each once.
std::vector<int> OwnedCharacterIds()
{
    std::vector<int> characters;
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    // Without the unit entity no character is owned, so an exchange update finds nobody to record
    // a style for.
    if (!units)
        return characters;
    for (const auto& unit : units->SubUnits())
        AddUnlessPresent(characters, unit->Character()->character_id);
    if (const auto center = units->GetMainUnitOrNull(DeckConstants::ProduceDeckNumber))
        AddUnlessPresent(characters, center->Character()->character_id);
    return characters;
}

// A costume may belong to several characters, so it counts as held by each one that its entry
// names.
std::vector<int> HeldCostumeIds(int characterId)
{
    std::vector<int> held;
    if (const auto costumes = EntityRepository::GetOrNull<PlayerCostumeEntity>()) {
        for (const auto& costume : costumes->PlayerCostumes().Values()) {
            if (Contains(costume->character_ids, characterId))
                held.push_back(costume->costume_id);
        }
    }
    return held;
}

bool HasCostume(int costumeId, int characterId)
{
    const auto costumes = EntityRepository::GetOrNull<PlayerCostumeEntity>();
    return costumes && costumes->HasCostume(costumeId, characterId);
}

bool IsHairPossessed(int hairId)
{
    const auto hairs = EntityRepository::GetOrNull<PlayerHairEntity>();
    return hairs && Contains(hairs->PossessionHairIds(), hairId);
}

/// A removal qualifies what the quantity no longer pays for; an addition what it does.
bool IsAffordableAsAsked(int64_t quantity, int price, bool isAdd)
{
    // A price of 10 with a quantity of 10 qualifies for an addition and not for a removal; with 9
    // it is the other way round. For one quantity and price exactly one of the two holds.
    return isAdd ? quantity >= price : quantity < price;
}

/// Hears, for the whole process, of the styles and medals that the entities receive. The manager lives with the town's
/// scene; outside it there is none to tell.
struct StyleNews {
    StyleNews()
    {
        Broker::Receive<UnitAvatarOpenedMessage>().Subscribe(lifetime, [](const UnitAvatarOpenedMessage& opened) {
            // False makes `AddUnit` save and announce right away, as this is a single unit and not
            // part of a batch.
            if (const auto badges = ComponentLocator::GetOrNull<StyleBadgeManager>())
                badges->AddUnit(*opened.Unit, false);
        });
        Broker::Receive<MedalQuantityChangedMessage>().Subscribe(
            lifetime, [](const MedalQuantityChangedMessage& medal) {
                if (const auto badges = ComponentLocator::GetOrNull<StyleBadgeManager>())
                    badges->UpdateStyleExchangeItem(ItemType::medal, medal.MedalId, medal.Quantity, medal.IsIncrease);
            });
    }

    Lifetime lifetime;
};

// Its constructor makes the subscriptions, so the object is needed although no other code refers
// to it. It also owns the lifetime that they are bound to.
const StyleNews styleNews;

} // namespace

void StyleBadgeManager::BadgeInfoList::AddCostumeId(int costumeId)
{
    // The set's insertion tells whether the id is new, and only then does it join the list. Set
    // and list must change together, since look-ups ask the set while only the list is stored.
    if (seenCostumeIds.insert(costumeId).second)
        costumeIdList.push_back(costumeId);
}

void StyleBadgeManager::BadgeInfoList::AddHairId(int hairId)
{
    if (seenHairIds.insert(hairId).second)
        hairIdList.push_back(hairId);
}

// The sets are not among the stored fields, so they must be rebuilt whenever the lists are
// replaced from storage. Without this, each stored id would look unseen and its badge would come
// on again.
void StyleBadgeManager::BadgeInfoList::Reindex()
{
    seenCostumeIds = {costumeIdList.begin(), costumeIdList.end()};
    seenHairIds = {hairIdList.begin(), hairIdList.end()};
}

void StyleBadgeManager::BadgeInfoList::AddPurchasableCostumeThemeIdList(int characterId, int costumeThemeId)
{
    AddPairUnlessPresent(purchasableCostumeThemeIdList, {characterId, costumeThemeId});
}

void StyleBadgeManager::BadgeInfoList::AddPurchasableHairIdList(int characterId, int hairId)
{
    AddPairUnlessPresent(purchasableHairIdList, {characterId, hairId});
}

void StyleBadgeManager::BadgeInfoList::RemovePurchasableCostumeThemeIdList(int characterId,
                                                                           const std::vector<int>& costumeThemeIds)
{
    RemovePairs(purchasableCostumeThemeIdList, characterId, &CharacterPurchasableCostumeThemeId::CostumeThemeId,
                costumeThemeIds);
}

void StyleBadgeManager::BadgeInfoList::RemovePurchasableHairIdList(int characterId, const std::vector<int>& hairIds)
{
    RemovePairs(purchasableHairIdList, characterId, &CharacterPurchasableHairId::HairId, hairIds);
}

void StyleBadgeManager::BadgeInfoList::ClearPurchasableIdList(int characterId, bool isShowHair)
{
    // Theme pairs go in either case, but hair pairs stay unless the hair styles were shown too, so
    // their badge is not lost unseen.
    if (isShowHair)
        std::erase_if(purchasableHairIdList, [&](const auto& pair) { return pair.CharacterId() == characterId; });
    std::erase_if(purchasableCostumeThemeIdList, [&](const auto& pair) { return pair.CharacterId() == characterId; });
}

void StyleBadgeManager::OnWake()
{
    mainUnitDefaultCostumeIds.clear();
    for (const MainUnitAvatarData& avatar : Table<MainUnitAvatarData>())
        AddUnlessPresent(mainUnitDefaultCostumeIds, avatar.DefaultCostumeId);
    // Loading comes first because `Initialize` adds to the loaded lists and then saves them; in
    // the other order the load would replace what was added in memory.
    Load();
    Initialize();
}

void StyleBadgeManager::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<BadgeInfoList>(StoredSettingsKeys::StyleBadgeInfoList());
    badgeInfoList = stored ? *stored : BadgeInfoList();
    badgeInfoList.Reindex();
}

void StyleBadgeManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::StyleBadgeInfoList(), badgeInfoList);
    StoredSettings::Save();
}

void StyleBadgeManager::PublishMessage() const
{
    Broker::Publish(UpdateStyleBadgeMessage{});
}

// Adds the produce deck's centre and every sub-unit without saving in between, then saves and
// announces once for all of them. It does both even when there is no unit entity.
void StyleBadgeManager::Initialize()
{
    if (const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>()) {
        if (const auto center = units->GetMainUnitOrNull(DeckConstants::ProduceDeckNumber))
            AddUnit(*center, true);
        for (const auto& unit : units->SubUnits())
            AddUnit(*unit, true);
    }
    Save();
    PublishMessage();
}

// On means that the id is not in the seen list, so an id never recorded has its badge on.
bool StyleBadgeManager::IsCostumeBadgeOn(int costumeId) const
{
    return !badgeInfoList.HasCostumeId(costumeId);
}

bool StyleBadgeManager::IsHairBadgeOn(int hairId) const
{
    return !badgeInfoList.HasHairId(hairId);
}

// Works the other way round from the seen lists: the badge is on only while the pair is recorded.
bool StyleBadgeManager::IsPurchasableCostumeBadgeOn(int characterId, int costumeThemeId) const
{
    return Contains(badgeInfoList.purchasableCostumeThemeIdList,
                    CharacterPurchasableCostumeThemeId(characterId, costumeThemeId));
}

bool StyleBadgeManager::IsPurchasableHairBadgeOn(int characterId, int hairId) const
{
    return Contains(badgeInfoList.purchasableHairIdList, CharacterPurchasableHairId(characterId, hairId));
}

// Asks about costumes first and walks the hair table only if they give no badge. A hair style
// counts when it is the character's own and valid, and is either unseen or recorded as
// exchangeable.
bool StyleBadgeManager::HasUnreadBadge(const IPlayerUnit& unit) const
{
    const int characterId = unit.Character()->character_id;
    if (HasUnreadCostumeBadge(characterId))
        return true;
    return Any(Table<HairData>(), [&](const HairData& hair) {
        return hair.CharacterId == characterId && hair.IsValid() &&
               (IsHairBadgeOn(hair.Id) || IsPurchasableHairBadgeOn(characterId, hair.Id));
    });
}

// Gathers the default costumes that matter for the character from the unit tables, then looks for
// one costume row that deserves a badge. It only reads, so it can be asked repeatedly without
// changing the lists.
bool StyleBadgeManager::HasUnreadCostumeBadge(int characterId) const
{
    // Default costumes of main unit avatars that this character does not hold; they are passed
    // over below even if unseen.
    std::vector<int> ignoredIds;
    for (const MainUnitAvatarData& avatar : Table<MainUnitAvatarData>()) {
        if (!HasCostume(avatar.DefaultCostumeId, characterId))
            ignoredIds.push_back(avatar.DefaultCostumeId);
    }
    std::vector<int> mainUnitIds;
    for (const MainUnitData& unit : Table<MainUnitData>()) {
        if (unit.CharacterId == characterId)
            mainUnitIds.push_back(unit.Id);
    }
    // Main units reach their avatars through the group table, and several groups can name the same
    // avatar, hence the check for duplicates. Sub-unit avatars name their unit directly.
    std::vector<int> mainUnitAvatarIds;
    for (const MainUnitGroupData& group : Table<MainUnitGroupData>()) {
        if (Contains(mainUnitIds, group.MainUnitId))
            AddUnlessPresent(mainUnitAvatarIds, group.MainUnitAvatarId);
    }
    std::vector<int> subUnitIds;
    for (const SubUnitData& unit : Table<SubUnitData>()) {
        if (unit.CharacterId == characterId)
            subUnitIds.push_back(unit.Id);
    }
    // The default costumes of all avatars that the character's sub-units and main units lead to.
    // They decide only about costumes whose theme cannot be exchanged.
    std::vector<int> defaultCostumeIds;
    for (const SubUnitAvatarData& avatar : Table<SubUnitAvatarData>()) {
        if (Contains(subUnitIds, avatar.WearableSubUnitId))
            defaultCostumeIds.push_back(avatar.DefaultCostumeId);
    }
    for (const MainUnitAvatarData& avatar : Table<MainUnitAvatarData>()) {
        if (Contains(mainUnitAvatarIds, avatar.Id))
            defaultCostumeIds.push_back(avatar.DefaultCostumeId);
    }

    return Any(Table<CostumeData>(), [&](const CostumeData& costume) {
        if (!costume.IsValid() || Contains(ignoredIds, costume.Id))
            return false;
        const auto theme = Table<CostumeThemeData>().FirstOrDefault(costume.ThemeId);
        if (!theme)
            return false;
        // A theme without exchange can have no purchasable badge, so the costume counts only when
        // it is unseen and one of the character's defaults. For other themes, being unseen or
        // having the theme recorded for the character is enough.
        if (theme->IsNoExchange)
            return IsCostumeBadgeOn(costume.Id) && Contains(defaultCostumeIds, costume.Id);
        return IsCostumeBadgeOn(costume.Id) || IsPurchasableCostumeBadgeOn(characterId, costume.ThemeId);
    });
}

void StyleBadgeManager::AddCostumeId(int costumeId)
{
    badgeInfoList.AddCostumeId(costumeId);
    Save();
    PublishMessage();
}

void StyleBadgeManager::AddHairId(int hairId)
{
    badgeInfoList.AddHairId(hairId);
    Save();
    PublishMessage();
}

// Marks the costume and hair style of the unit's character as seen. With `isAddOnly` the change
// stays in memory, and the caller must save and announce it, as `Initialize` does after its loop.
void StyleBadgeManager::AddUnit(const IPlayerUnit& unit, bool isAddOnly)
{
    badgeInfoList.AddCostumeId(unit.Character()->costume_id);
    badgeInfoList.AddHairId(unit.Character()->hair_id);
    if (isAddOnly)
        return;
    Save();
    PublishMessage();
}

void StyleBadgeManager::UpdateStyleExchangeItem(ItemType itemType, int itemId, int64_t quantity, bool isAdd)
{
    if (isAdd)
        AddPurchasableIdList(itemType, itemId, quantity);
    else
        RemovePurchasableIdList(itemType, itemId, quantity);
}

void StyleBadgeManager::AddPurchasableIdList(ItemType itemType, int itemId, int64_t quantity)
{
    ChangePurchasableIdList(itemType, itemId, quantity, true);
}

void StyleBadgeManager::RemovePurchasableIdList(ItemType itemType, int itemId, int64_t quantity)
{
    ChangePurchasableIdList(itemType, itemId, quantity, false);
}

// Works in two passes: first it finds the costumes and hair styles that this item pays for and
// whose price fits the direction asked, then it turns them into pairs for each owned character.
// Adding and removing share the same selection, so they differ only in the price test and in the
// final step.
void StyleBadgeManager::ChangePurchasableIdList(ItemType itemType, int itemId, int64_t quantity, bool isAdd)
{
    const auto partExchanges = Table<CostumePartExchangeData>().Where(
        [&](const CostumePartExchangeData& row) { return row.ItemType == itemType && row.ItemId == itemId; });

    std::vector<const CostumeData*> costumes;
    for (const CostumeData& costume : Table<CostumeData>()) {
        // The cheap tests on the costume itself come before the theme look-up, which logs an error
        // for a missing row and would otherwise run for rows that cannot qualify.
        if (!costume.IsValid() || !IsAffordableAsAsked(quantity, costume.ExchangeItemQuantity, isAdd))
            continue;
        const auto theme = Table<CostumeThemeData>().FirstOrDefaultWithErrorLog(costume.ThemeId);
        if (!theme || theme->IsNoExchange)
            continue;
        // The item can pay in two ways: through an exchange row for that very costume, or as the
        // exchange item of its whole theme. In both cases the price tested is the costume's own
        // quantity.
        const bool paidWithItem = AnyEquals(partExchanges, &CostumePartExchangeData::CostumeId, costume.Id) ||
                                  (theme->ExchangeItemType == itemType && theme->ExchangeItemId == itemId);
        if (paidWithItem)
            costumes.push_back(&costume);
    }
    std::vector<const HairData*> hairs;
    for (const HairData& hair : Table<HairData>()) {
        // Possessed hair styles are left out here, once for all characters, because possession is
        // asked by hair id alone. Costumes wait for the loop below, since holding them depends on
        // the character.
        if (!hair.IsNoExchange && hair.ExchangeItemType == itemType && hair.ExchangeItemId == itemId &&
            IsAffordableAsAsked(quantity, hair.ExchangeItemQuantity, isAdd) && !IsHairPossessed(hair.Id) &&
            hair.IsValid())
            hairs.push_back(&hair);
    }
    // Nothing bought with this item crossed its price, so the lists stay as they are and neither a
    // save nor a message is needed.
    if (costumes.empty() && hairs.empty())
        return;

    for (const int characterId : OwnedCharacterIds()) {
        const std::vector<int> held = HeldCostumeIds(characterId);
        std::vector<int> themeIds;
        for (const CostumeData* costume : costumes) {
            // Costumes that the character holds and the default costumes of main units do not
            // count. The rest are reduced to theme ids, so two qualifying costumes of one theme
            // give a single pair.
            if (!Contains(held, costume->Id) && !Contains(mainUnitDefaultCostumeIds, costume->Id))
                AddUnlessPresent(themeIds, costume->ThemeId);
        }
        std::vector<int> hairIds;
        for (const HairData* hair : hairs) {
            // Each hair style belongs to one character, so it is recorded for that character
            // alone, whereas a costume's theme is recorded for each owned character who lacks the
            // costume.
            if (hair->CharacterId == characterId)
                hairIds.push_back(hair->Id);
        }
        if (isAdd) {
            for (const int themeId : themeIds)
                badgeInfoList.AddPurchasableCostumeThemeIdList(characterId, themeId);
            for (const int hairId : hairIds)
                badgeInfoList.AddPurchasableHairIdList(characterId, hairId);
        } else {
            if (!themeIds.empty())
                badgeInfoList.RemovePurchasableCostumeThemeIdList(characterId, themeIds);
            if (!hairIds.empty())
                badgeInfoList.RemovePurchasableHairIdList(characterId, hairIds);
        }
    }
    Save();
    PublishMessage();
}

// Drops the character's recorded pairs, which switches those badges off until a later addition
// records them again. The lists of seen costumes and hair styles are not touched.
void StyleBadgeManager::ShownIsNewExchangeItemFlag(int characterId, bool isShowHair)
{
    badgeInfoList.ClearPurchasableIdList(characterId, isShowHair);
    Save();
    PublishMessage();
}

void StyleBadgeManager::DeleteBadgeInfos()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::StyleBadgeInfoList());
    // Assigns a fresh object, so the look-up sets are emptied along with the lists. `Initialize`
    // then marks the worn styles as seen, stores the new lists under the deleted key and announces
    // the change.
    badgeInfoList.Clear();
    Initialize();
}

REGISTER_COMPONENT(StyleBadgeManager);

} // namespace Orvel
