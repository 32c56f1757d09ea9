/*
 * Holds the state behind the style lists: which costumes and hair styles are held, worn, selected
 * or affordable, and in what order they appear. A theme builds its costume models once, and
 * Update, Sort and Filter then work on them. Update compares the player's item counts with the
 * prices, Sort orders by the resulting flags, and Filter copies the matches into a separate
 * vector. None of the three calls another, so a change in possession or item counts has to be
 * carried through by the caller.
 */
#include "town/member/style/style_models.h"

#include "base/containers/collections.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/style.h"
#include "network/entities/player/item_possession.h"

namespace Orvel::StyleSelect {
namespace {

/// Held first, then affordable, then the higher priority; equal ones keep their order.
template <typename Model>
void SortByPossession(std::vector<Ref<Model>>& models, int (*priority)(const Model&))
{
    // The flags are read as they stand and not refreshed here. A held model of priority 1 comes
    // before an affordable, unheld one of priority 9. CanPurchase ignores possession, so it also
    // splits the held ones.
    models = OrderBy(models, Descending([](const Ref<Model>& model) { return model->IsPossession(); }),
                     Descending([](const Ref<Model>& model) { return model->CanPurchase(); }),
                     Descending([priority](const Ref<Model>& model) { return priority(*model); }));
}

} // namespace

std::string StyleSelectFilterTypeExtension::ToName(StyleSelectFilterType type)
{
    switch (type) {
    case StyleSelectFilterType::Bonus: return LocalizationText::Get("TownMemberStyleSelectLayer-Filter-Category-02");
    case StyleSelectFilterType::Exchanged:
        return LocalizationText::Get("TownMemberStyleSelectLayer-Filter-Category-03");
    case StyleSelectFilterType::CanExchange:
        return LocalizationText::Get("TownMemberStyleSelectLayer-Filter-Category-04");
    default: return LocalizationText::Get("TownMemberStyleSelectLayer-Filter-Category-01");
    }
}

// Members are initialised in the order of their declaration: Costume must precede PartExchange,
// which looks up its id, and PartExchange must precede the item type and id. The initialisers read
// the members, as the parameters have been moved from.
CostumeModel::CostumeModel(Row<CostumeThemeData> theme, Row<CostumeData> costume,
                           Rows<RaidCostumeBonusGroupData> bonusGroups)
    : Theme(std::move(theme)),
      Costume(std::move(costume)),
      PartExchange(Table<CostumePartExchangeData>().FirstWhere(&CostumePartExchangeData::CostumeId, Costume->Id)),
      BonusGroups(std::move(bonusGroups)),
      exchangeItemType(PartExchange ? PartExchange->ItemType : Theme->ExchangeItemType),
      exchangeItemId(PartExchange ? PartExchange->ItemId : Theme->ExchangeItemId)
{
}

int CostumeModel::ExchangeItemQuantity() const
{
    return Costume->ExchangeItemQuantity;
}

bool CostumeModel::IsNoExchange() const
{
    return Theme->IsNoExchange;
}

bool CostumeModel::IsBadge() const
{
    // A new costume has the badge even when held or not exchangeable; the other route needs all
    // three conditions.
    return IsNew || (!isPossession && !Theme->IsNoExchange && canPurchase);
}

// Equipped, new, selected and possession flags start out false and are left to the caller; only
// affordability is worked out here.
CostumeThemeModel::CostumeThemeModel(Row<CostumeThemeData> theme, const std::vector<int>& ignoreCostumeIds)
    : Theme(std::move(theme))
{
    // Fetched once and given to each costume, so within a theme either all costumes have a bonus
    // or none has.
    const Rows<RaidCostumeBonusGroupData> bonusGroups = Theme->GetOpenRaidBonusGroups();
    HasBonus = !bonusGroups.empty();
    for (const Row<CostumeData>& costume : Theme->Costumes())
        if (!Contains(ignoreCostumeIds, costume->Id))
            CostumeModels.push_back(New<CostumeModel>(Theme, costume, bonusGroups));
    // Has to follow the loop, since it sets canPurchase on the models just added.
    Update();
}

bool CostumeThemeModel::IsEquipped() const
{
    return Any(CostumeModels, [](const auto& model) { return model->IsEquipped; });
}

bool CostumeThemeModel::IsBadge() const
{
    return Any(CostumeModels, [](const auto& model) { return model->IsBadge(); });
}

bool CostumeThemeModel::IsSelect() const
{
    return Any(CostumeModels, [](const auto& model) { return model->IsSelect; });
}

bool CostumeThemeModel::IsPartExchange() const
{
    return Any(CostumeModels, [](const auto& model) { return model->PartExchange != nullptr; });
}

void CostumeThemeModel::Update()
{
    // Looked up once for the costumes that use the theme's item; one with a part exchange looks up
    // its own. Run this again whenever item counts change, as canPurchase is a stored result.
    const int64_t themeCount = ToPossession(Theme->ExchangeItemType, Theme->ExchangeItemId);
    for (const Ref<CostumeModel>& model : CostumeModels) {
        const int64_t count =
            model->PartExchange ? ToPossession(model->PartExchange->ItemType, model->PartExchange->ItemId) : themeCount;
        model->canPurchase = count >= model->ExchangeItemQuantity();
    }
}

void CostumeThemeModel::Sort()
{
    SortByPossession<CostumeModel>(CostumeModels, [](const CostumeModel& model) { return model.Costume->Priority; });
}

void CostumeThemeModel::Filter(StyleSelectFilterType type)
{
    // Starts from the full CostumeModels each time, so filters replace one another rather than add
    // up, and the order of the last Sort is kept.
    const auto keep = [&](auto matches) {
        FilteredCostumeModels.clear();
        for (const Ref<CostumeModel>& model : CostumeModels)
            if (matches(*model))
                FilteredCostumeModels.push_back(model);
    };
    switch (type) {
    // Copies the vector but shares the models: flag changes show through, while a later Sort does
    // not reorder this copy until Filter runs again.
    case StyleSelectFilterType::All: FilteredCostumeModels = CostumeModels; break;
    case StyleSelectFilterType::Bonus: keep([](const CostumeModel& model) { return model.HasBonus(); }); break;
    case StyleSelectFilterType::Exchanged: keep([](const CostumeModel& model) { return model.IsPossession(); }); break;
    case StyleSelectFilterType::CanExchange:
        keep([](const CostumeModel& model) {
            // CanPurchase alone is not enough, since it is also true for held costumes and for
            // themes that cannot be exchanged.
            return model.CanPurchase() && !model.IsPossession() && !model.IsNoExchange();
        });
        break;
    // An unknown type leaves the previous result in place.
    default: break;
    }
}

HairModel::HairModel(Row<HairData> hair) : Hair(std::move(hair))
{
    Update();
}

// This and the getters below are defined here because the header only forward-declares HairData.
ItemType HairModel::ExchangeItemType() const
{
    return Hair->ExchangeItemType;
}

int HairModel::ExchangeItemId() const
{
    return Hair->ExchangeItemId;
}

int HairModel::ExchangeItemQuantity() const
{
    return Hair->ExchangeItemQuantity;
}

bool HairModel::IsNoExchange() const
{
    return Hair->IsNoExchange;
}

bool HairModel::IsBadge() const
{
    return IsNew || (!isPossession && !Hair->IsNoExchange && canPurchase);
}

void HairModel::Update()
{
    // Holding exactly the quantity is enough: 30 held for a price of 30 gives true, 29 gives
    // false. The result is stored, so it must be renewed after items are spent.
    canPurchase = ToPossession(Hair->ExchangeItemType, Hair->ExchangeItemId) >= Hair->ExchangeItemQuantity;
}

void SortHairModels(std::vector<Ref<HairModel>>& models)
{
    // Replaces the contents of the caller's vector, so indices into it from before the call no
    // longer hold.
    SortByPossession<HairModel>(models, [](const HairModel& model) { return model.Hair->Priority; });
}

} // namespace Orvel::StyleSelect
