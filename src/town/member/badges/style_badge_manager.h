#pragma once

#include "engine/scene/component.h"
#include "masterdata/item_type.h"

#include <unordered_set>
#include <vector>

namespace Orvel {

class IPlayerUnit;

/// Remembers, for each world, which costumes and hair styles the player has been shown, and which have become
/// exchangeable for a member since she last looked. The locator has it; it is made after sign-in.
class StyleBadgeManager final : public Component {
public:
    class CharacterPurchasableCostumeThemeId {
    public:
        CharacterPurchasableCostumeThemeId() = default;
        CharacterPurchasableCostumeThemeId(int characterId, int costumeThemeId)
            : characterId(characterId), costumeThemeId(costumeThemeId)
        {
        }
        int CharacterId() const { return characterId; }
        int CostumeThemeId() const { return costumeThemeId; }
        bool operator==(const CharacterPurchasableCostumeThemeId&) const = default;

        int characterId = 0;
        int costumeThemeId = 0;
        FIELDS(characterId, costumeThemeId)
    };

    class CharacterPurchasableHairId {
    public:
        CharacterPurchasableHairId() = default;
        CharacterPurchasableHairId(int characterId, int hairId) : characterId(characterId), hairId(hairId) {}
        int CharacterId() const { return characterId; }
        int HairId() const { return hairId; }
        bool operator==(const CharacterPurchasableHairId&) const = default;

        int characterId = 0;
        int hairId = 0;
        FIELDS(characterId, hairId)
    };

    /// The stored form. Every list keeps its order and holds nothing twice.
    class BadgeInfoList {
    public:
        const std::vector<int>& CostumeIdList() const { return costumeIdList; }
        const std::vector<int>& HairIdList() const { return hairIdList; }
        const std::vector<CharacterPurchasableCostumeThemeId>& PurchasableCostumeThemeIdList() const
        {
            return purchasableCostumeThemeIdList;
        }
        const std::vector<CharacterPurchasableHairId>& PurchasableHairIdList() const { return purchasableHairIdList; }

        void AddCostumeId(int costumeId);
        void AddHairId(int hairId);
        void AddPurchasableCostumeThemeIdList(int characterId, int costumeThemeId);
        void AddPurchasableHairIdList(int characterId, int hairId);
        void RemovePurchasableCostumeThemeIdList(int characterId, const std::vector<int>& costumeThemeIds);
        void RemovePurchasableHairIdList(int characterId, const std::vector<int>& hairIds);
        /// The member's theme pairs, and her hair pairs too with `isShowHair`.
        void ClearPurchasableIdList(int characterId, bool isShowHair);
        void Clear() { *this = {}; }
        bool HasCostumeId(int costumeId) const { return seenCostumeIds.contains(costumeId); }
        bool HasHairId(int hairId) const { return seenHairIds.contains(hairId); }
        /// Rebuilds the look-up sets from the lists, as they were read.
        void Reindex();

        std::vector<int> costumeIdList;
        std::vector<int> hairIdList;
        std::vector<CharacterPurchasableCostumeThemeId> purchasableCostumeThemeIdList;
        std::vector<CharacterPurchasableHairId> purchasableHairIdList;
        FIELDS(costumeIdList, hairIdList, purchasableCostumeThemeIdList, purchasableHairIdList)

    private:
        /// What the two lists hold, so that asking of one id does not walk thousands of them.
        std::unordered_set<int> seenCostumeIds;
        std::unordered_set<int> seenHairIds;
    };

    const BadgeInfoList& BadgeInfos() const { return badgeInfoList; }

    void Load();
    void Save() const;
    void PublishMessage() const;
    /// Counts whatever the owned units wear as seen.
    void Initialize();

    bool IsCostumeBadgeOn(int costumeId) const;
    bool IsHairBadgeOn(int hairId) const;
    bool IsPurchasableCostumeBadgeOn(int characterId, int costumeThemeId) const;
    bool IsPurchasableHairBadgeOn(int characterId, int hairId) const;
    /// The unit's member has a costume or a hair style that she has not looked at.
    bool HasUnreadBadge(const IPlayerUnit& unit) const;
    bool HasUnreadCostumeBadge(int characterId) const;

    void AddCostumeId(int costumeId);
    void AddHairId(int hairId);
    /// What the unit wears now is seen. `isAddOnly` neither saves nor announces.
    void AddUnit(const IPlayerUnit& unit, bool isAddOnly);

    /// The player now holds `quantity` of that item; `isAdd` when it rose or was not held before.
    void UpdateStyleExchangeItem(ItemType itemType, int itemId, int64_t quantity, bool isAdd);
    void AddPurchasableIdList(ItemType itemType, int itemId, int64_t quantity);
    void RemovePurchasableIdList(ItemType itemType, int itemId, int64_t quantity);
    /// The player has looked at what became exchangeable for the member; at her hair styles too with `isShowHair`.
    void ShownIsNewExchangeItemFlag(int characterId, bool isShowHair);

    /// As on a new install, then `Initialize`.
    void DeleteBadgeInfos();

    void OnWake() override;

private:
    /// Records the styles that the quantity of the item now buys, or drops those that it no longer does.
    void ChangePurchasableIdList(ItemType itemType, int itemId, int64_t quantity, bool isAdd);

    BadgeInfoList badgeInfoList;
    std::vector<int> mainUnitDefaultCostumeIds;
};

} // namespace Orvel
