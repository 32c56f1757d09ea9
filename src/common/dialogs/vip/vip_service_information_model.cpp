/*
 * Builds the texts for one VIP rank out of the master tables. Rewards, bonuses and lunches are
 * sorted into two lists, fresh for what begins at this rank and kept for the rest, and the fresh
 * one is put in front as a single coloured block. Login bonuses go to a text of their own.
 */
#include "common/dialogs/vip/vip_service_information_model.h"

#include "base/containers/collections.h"
#include "base/text/format.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/backstage.h"
#include "masterdata/tables/items/items.h"

namespace Orvel {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view LoginBonusLocalization = "VIPServiceInformation-LoginBonus";
constexpr std::string_view LevelUpRewardLocalization = "VIPServiceInformation-LevelUpReward";
constexpr std::string_view LevelUpRewardAvatarFragmentLocalization =
    "VIPServiceInformation-LevelUpRewardAvatarFragment";
constexpr std::string_view BackstageBoxLunchLocalization = "VIPServiceInformation-BackstageBoxLunch";

// The first group of types has a text with places for a colour and a total; the unlock takes a
// colour only, under a key that does not follow its type's name. Other types show their plain
// text, so a new type with a number has to be added to the switch.
std::string BonusLine(VipBonusType type, int level, std::string_view color)
{
    using enum VipBonusType;
    const std::string key = "VIPServiceInformation-" + ToString(type);
    switch (type) {
    case produce_bulk_battle_purchase_limit:
    case produce_boss_challenge_purchase_limit:
    case produce_lesson_purchase_limit:
    case produce_bulk_battle_exp_up:
    case produce_bulk_battle_money_up:
    case shop_add_article_slot_count:
    case monthly_login_bonus_compensated_limit:
    case max_deck_number: return LocalizationText::Format(key, color, TotalBonusValue(type, level));
    case unlock_bulk_battle_auto_disposal:
        return LocalizationText::Format("VIPServiceInformation-unlock_auto_remake", color);
    default: return LocalizationText::Get(key);
    }
}

std::string RewardLine(const Row<VipLevelRewardData>& reward)
{
    const std::string name = ToName(reward->ItemType, reward->ItemId).value_or("");
    if (reward->ItemType == ItemType::avatar_fragment)
        return LocalizationText::Format(LevelUpRewardAvatarFragmentLocalization, name);
    return LocalizationText::Format(LevelUpRewardLocalization, name, reward->Quantity);
}

std::string LoginBonusLine(const Row<VipLoginBonusData>& bonus)
{
    return LocalizationText::Format(LoginBonusLocalization, ToName(bonus->ItemType, bonus->ItemId).value_or(""),
                                    bonus->ItemQuantity);
}

} // namespace

// VipLevel is declared ahead of TotalVipPoint and so is initialised first. The total has to read
// the member, since the parameter has been moved from by then.
VipServiceInformationModel::VipServiceInformationModel(Row<VipLevelData> vipLevel, std::string_view defaultColorTag,
                                                       std::string_view emphasizedColorTag)
    : VipLevel(std::move(vipLevel)), TotalVipPoint(TotalVipPointOf(VipLevel->Level))
{
    const int level = VipLevel->Level;
    LoginBonustText =
        Join(Select(Table<VipLoginBonusData>().Where(&VipLoginBonusData::VipLevel, level), LoginBonusLine), "\n");

    Lines fresh = Select(Table<VipLevelRewardData>().Where(&VipLevelRewardData::VipLevel, level), RewardLine);
    Lines kept;

    const auto bonuses =
        Table<VipBonusData>().Where([&](const VipBonusData& bonus) { return bonus.VipLevel <= level; });
    // Each type gives one line, however many steps it has. At rank 3, steps at 1 and 3 make an
    // emphasised line in kept, a step at 3 alone goes to fresh, and steps at 1 and 2 make a line
    // in kept with the default colour.
    for (const auto& [type, steps] : GroupBy(bonuses, &VipBonusData::VipBonusType)) {
        // The level > 0 test means that rank 0 has no new bonuses: its steps go to kept in the
        // default colour.
        const auto isOfThisRank = [&](const Row<VipBonusData>& step) { return level > 0 && step->VipLevel == level; };
        const std::string_view color = Any(steps, isOfThisRank) ? emphasizedColorTag : defaultColorTag;
        (All(steps, isOfThisRank) ? fresh : kept).push_back(BonusLine(type, level, color));
    }

    for (const auto& lunch : Table<BackstageBoxLunchData>().All()) {
        // Opening ranks below 1 are listed on no page, so rank 0 shows no lunches at all.
        if (lunch->OpenVipLevel < 1 || lunch->OpenVipLevel > level)
            continue;
        const std::string line = LocalizationText::Format(BackstageBoxLunchLocalization, lunch->ConsumableItem()->Name);
        (lunch->OpenVipLevel == level ? fresh : kept).push_back(line);
    }

    // Skipped when nothing is new, or the page would begin with an empty pair of colour tags.
    if (!fresh.empty())
        kept.insert(kept.begin(), fmt::format("<color={0}>{1}</color>", emphasizedColorTag, Join(fresh, "\n")));
    BonusText = Join(kept, "\n");
}

// A row holds only the step from the rank before, so the rows up to and including this rank are
// added: steps of 0, 100 and 200 for ranks 0 to 2 give 300 at rank 2.
int TotalVipPointOf(int level)
{
    const auto reached = Table<VipLevelData>().Where([&](const VipLevelData& row) { return row.Level <= level; });
    return Sum(reached, &VipLevelData::PointNeededFromPrevLevel);
}

} // namespace Orvel
