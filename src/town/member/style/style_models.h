#pragma once

#include "base/enum.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

#include <string>
#include <vector>

namespace Orvel {

struct CostumeData;
struct CostumePartExchangeData;
struct CostumeThemeData;
struct HairData;
struct RaidCostumeBonusGroupData;

namespace StyleSelect {

/// What the costume lists are narrowed to. The value is what the filter dialog stores.
NAMED_ENUM(StyleSelectFilterType, All = 0, Bonus = 1, Exchanged = 2, CanExchange = 3);

namespace StyleSelectFilterTypeExtension {
/// An unknown value reads as `All`.
std::string ToName(StyleSelectFilterType type);
} // namespace StyleSelectFilterTypeExtension

/// A costume or a hair style, as far as exchanging it goes.
class IStylePurchaseModel {
public:
    virtual ~IStylePurchaseModel() = default;
    virtual Orvel::ItemType ExchangeItemType() const = 0;
    virtual int ExchangeItemId() const = 0;
    virtual int ExchangeItemQuantity() const = 0;
    virtual bool IsPossession() const = 0;
    /// Enough of the item is held, whether or not the style is held or may be exchanged at all.
    virtual bool CanPurchase() const = 0;
    virtual bool IsNoExchange() const = 0;
};

class CostumeModel final : public IStylePurchaseModel {
public:
    CostumeModel(Row<CostumeThemeData> theme, Row<CostumeData> costume, Rows<RaidCostumeBonusGroupData> bonusGroups);

    Row<CostumeThemeData> Theme;
    Row<CostumeData> Costume;
    /// Names the item in place of the theme's; the costume's own quantity stays the price.
    Row<CostumePartExchangeData> PartExchange;
    bool IsEquipped = false;
    bool IsNew = false;
    bool IsSelect = false;
    bool isPossession = false;
    bool canPurchase = false;
    Rows<RaidCostumeBonusGroupData> BonusGroups;

    Orvel::ItemType ExchangeItemType() const override { return exchangeItemType; }
    int ExchangeItemId() const override { return exchangeItemId; }
    int ExchangeItemQuantity() const override;
    bool IsPossession() const override { return isPossession; }
    bool CanPurchase() const override { return canPurchase; }
    bool IsNoExchange() const override;

    bool HasBonus() const { return !BonusGroups.empty(); }
    bool IsBadge() const;

private:
    Orvel::ItemType exchangeItemType{};
    int exchangeItemId = 0;
};

class CostumeThemeModel {
public:
    /// The theme's released costumes, less `ignoreCostumeIds`.
    CostumeThemeModel(Row<CostumeThemeData> theme, const std::vector<int>& ignoreCostumeIds);

    Row<CostumeThemeData> Theme;
    /// Shared with the lists, which keep pointers into it: a new vector only on `Sort`.
    std::vector<Ref<CostumeModel>> CostumeModels;
    /// What the last `Filter` kept; empty until then.
    std::vector<Ref<CostumeModel>> FilteredCostumeModels;
    bool HasBonus = false;

    bool IsEquipped() const;
    bool IsBadge() const;
    bool IsSelect() const;
    bool IsPartExchange() const;

    /// Whether each costume's item is held in its quantity.
    void Update();
    /// Held first, then those that can be exchanged, then by priority, highest first; stable.
    void Sort();
    void Filter(StyleSelectFilterType type);
};

class HairModel final : public IStylePurchaseModel {
public:
    explicit HairModel(Row<HairData> hair);

    Row<HairData> Hair;
    bool IsEquipped = false;
    bool IsNew = false;
    bool IsSelect = false;
    bool isPossession = false;
    bool canPurchase = false;

    Orvel::ItemType ExchangeItemType() const override;
    int ExchangeItemId() const override;
    int ExchangeItemQuantity() const override;
    bool IsPossession() const override { return isPossession; }
    bool CanPurchase() const override { return canPurchase; }
    bool IsNoExchange() const override;

    /// New, or exchangeable now and not yet held.
    bool IsBadge() const;
    void Update();
};

/// The order of `CostumeThemeModel::Sort`, for the hair styles.
void SortHairModels(std::vector<Ref<HairModel>>& models);

} // namespace StyleSelect
} // namespace Orvel
