/*
 * Builds the lines that the message log shows before and after a battle. Both public functions
 * open with a text chosen by the battle's mode; StartLines then lists the rivals, and ResultLines
 * adds the rewards of a win: money and experience, items, equipment, sales and remakes. The
 * context is only read, so the caller decides when to show the lines.
 */
#include "town/battle/playback/summary_lines.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/format.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/common_setting.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/produce.h"
#include "town/battle/battle_utility.h"
#include "town/battle/playback/state_context.h"

namespace Orvel::Battle {
namespace {

/// The keys of a mode's texts.
struct GameModeBattleMessage {
    // Views are enough here, because the keys are string literals and outlive every call.
    std::string_view StartMessage;
    std::string_view SuccessMessage;
    std::string_view FailedMessage;
};

// `which` picks one of the three keys, so a single table serves the start and both outcomes. For a
// boss battle, `&GameModeBattleMessage::FailedMessage` leads to the text of
// "BattleLog-BossFailed".
std::string ModeText(const Ref<IBattleResult>& result, std::string_view GameModeBattleMessage::* which)
{
    const auto text = [which](const GameModeBattleMessage& keys) { return LocalizationText::Get(keys.*which); };
    // Asked before the switch, which sees only the mode and would give such a battle the texts of
    // its mode.
    if (IsBattleForPvpEx(result))
        return text({"BattleLog-PvpExStart", "BattleLog-PvpExSuccess", "BattleLog-PvpExFailed"});
    switch (result->GameMode()) {
    case GameMode::stage:
    case GameMode::raid: return text({"BattleLog-ProduceStart", "BattleLog-ProduceSuccess", "BattleLog-ProduceFailed"});
    case GameMode::boss: return text({"BattleLog-BossStart", "BattleLog-BossSuccess", "BattleLog-BossFailed"});
    case GameMode::pvp_attack:
    case GameMode::pvp_defense:
    case GameMode::gvg: return text({"BattleLog-PvpStart", "BattleLog-PvpSuccess", "BattleLog-PvpFailed"});
    case GameMode::lesson: return text({"BattleLog-LessonStart", "BattleLog-LessonSuccess", "BattleLog-LessonFailed"});
    // An unsupported mode is logged and gives an empty text, so the message log still gets its
    // first line.
    default: LogError("GameModeBattleLog does not support {0}.", ToString(result->GameMode())); return {};
    }
}

std::string NumberSeparator(int64_t number)
{
    return FormatNumber(number, LocalizationText::NumberFormat("number_separator"));
}

std::string GradeName(int gradeType)
{
    return ToName(static_cast<EquipmentGradeType>(gradeType));
}

// Joins what was disposed of, grade by grade, with what was gained for it. The disposal record is
// dereferenced at once, so the caller must have checked that it is there.
std::string RemakeText(const ProduceReward& reward)
{
    using LocalizationText::Format;
    const EquipmentDisposalResponseInfo& disposal = *reward.disposal_response_info;
    const auto disposed = Select(disposal.auto_remake_response_infos, [](const auto& info) {
        return Format("BattleLog-EquipmentAutoRemake-DisposalGrade", GradeName(info->grade_type), info->total_count);
    });

    std::vector<std::string> gained;
    for (const DropEquipmentGroup& group : BattleUtility::CreateDropEquipmentGroups(reward.remake_equipments))
        gained.push_back(Format(group.IsAce() ? "BattleLog-EquipmentAutoRemake-EquipmentAce"
                                              : "BattleLog-EquipmentAutoRemake-Equipment",
                                group.Name(), group.Count()));
    // Points and fragments are named only when there are some; a zero adds no entry.
    if (disposal.remake_point > 0)
        gained.push_back(Format("BattleLog-EquipmentAutoRemake-RemakePt", disposal.remake_point));
    // Type and id must both match, since the id alone does not say what type of item it belongs
    // to. Other remade items are left out of the text.
    const auto fragments = Where(reward.remake_items, [](const auto& item) {
        return item->ItemType() == ItemType::consumable_item &&
               item->id == ToValue(CommonSettingType::remake_log_ace_fragment_item_id);
    });
    // Several entries of the fragment become one: 2 and 3 gained are shown as 5.
    if (const int64_t count = Sum(fragments, &ItemUpdatedItem::GainedQuantity); count > 0)
        gained.push_back(Format("BattleLog-EquipmentAutoRemake-AceFragment", count));

    const std::string delimiter = LocalizationText::Get("BattleLog-EquipmentAutoRemake-Delimiter");
    return Format("BattleLog-EquipmentAutoRemake", Join(disposed, delimiter), Join(gained, delimiter));
}

void AddRewardLines(std::vector<LogLine>& lines, const ProduceReward& reward)
{
    using LocalizationText::Format;
    lines.emplace_back(
        Format("BattleLog-Money-Exp", NumberSeparator(reward.GainedMoney()), NumberSeparator(reward.GainedExp())));
    // An item without a name still gets its line, with the name left blank.
    for (const auto& item : reward.drop_items)
        lines.emplace_back(
            Format("BattleLog-Item", ToName(item->ItemType(), item->id).value_or(""), item->GainedQuantity()));
    for (const DropEquipmentGroup& group : BattleUtility::CreateDropEquipmentGroups(reward.drop_equipments))
        lines.emplace_back(Format("BattleLog-Equipment-Normal", group.Name(), NumberSeparator(group.Count())));
    // The best grade comes first, and a grade of which nothing was sold gets no line.
    for (const auto& sale : OrderByDescending(reward.auto_sales, &EquipmentSaleResponseInfo::grade_type)) {
        if (sale->sold_count > 0)
            lines.emplace_back(Format("BattleLog-EquipmentAutoSale", GradeName(sale->grade_type), sale->sold_count,
                                      NumberSeparator(sale->money)));
    }
    // Guards the dereference in RemakeText, and leaves the line out when no grade was remade.
    if (reward.disposal_response_info && !reward.disposal_response_info->auto_remake_response_infos.empty())
        lines.emplace_back(RemakeText(reward));
}

} // namespace

std::vector<LogLine> StartLines(const StateContextBase& context)
{
    std::vector lines{LogLine(ModeText(context.BattleResult(), &GameModeBattleMessage::StartMessage))};
    for (const auto& avatar : context.Avatars()) {
        // Avatars holds forward and reserve units, so the rivals' reserves are listed too, after
        // their forward units.
        if (!avatar->IsPlayer)
            lines.emplace_back(LocalizationText::Format("BattleLog-EnemyStatus", avatar->Level(), avatar->Name(),
                                                        avatar->UserInfo->max_hp));
    }
    return lines;
}

std::vector<LogLine> ResultLines(const StateContextBase& context)
{
    const bool isWin = context.IsWin();
    std::vector lines{LogLine(ModeText(context.BattleResult(), isWin ? &GameModeBattleMessage::SuccessMessage
                                                                     : &GameModeBattleMessage::FailedMessage))};
    // After a loss, rewards are not listed even if the context holds some. A win without a reward
    // gives the outcome alone.
    if (isWin && context.Reward)
        AddRewardLines(lines, *context.Reward);
    return lines;
}

} // namespace Orvel::Battle
