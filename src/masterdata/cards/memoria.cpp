/*
 * Registers the memoria tables and resolves the links from a card or fragment to related rows.
 * Most of the work is following an id into another table and keeping the row found in a cached
 * member, while scores and skill mappings are searched for again on each call. Rarity details and
 * scores share a pattern: an `OrNull` lookup stays silent, `IsError` logs a missing row, and the
 * plain getter combines the two. Limits taken from the rarity row fall back to fixed values when
 * it is missing.
 */
#include "masterdata/cards/memoria.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/cards/memoria_parameters.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel {

MASTER_TABLE(MemoriaRarityDetails);
MASTER_TABLE(MemoriaFragment);
MASTER_TABLE(MemoriaSet);
MASTER_TABLE(MemoriaSetEffect);
MASTER_TABLE(MemoriaPhotoGroup);
// This table's `TableName` points into the memoria_mission workbook, unlike its neighbours, which
// are in memoria.xlsx.
MASTER_TABLE(MemoriaAwakeningBonusSetting, "memoria_mission");
MASTER_TABLE(Memoria);
MASTER_TABLE(MemoriaLevelupItemSetting);
MASTER_TABLE(MemoriaAwakeningItemSetting);
MASTER_TABLE(MemoriaAwakeningEffectSetting);
MASTER_TABLE(MemoriaAwakeningStateEffectSetting);
MASTER_TABLE(MemoriaAwakeningScoreSetting);

Row<MemoriaData> MemoriaFragmentData::Memoria() const
{
    return memoria.Get([&] { return Table<MemoriaData>().FirstOrDefault(TargetMemoriaId); });
}

std::optional<std::string> MemoriaFragmentData::FullName() const
{
    // Only the card row is kept; the text is formatted anew on each call.
    if (const auto card = Memoria())
        return LocalizationText::Format(NameLocalizationKey, card->FullName);
    return std::nullopt;
}

std::optional<std::string> MemoriaFragmentData::ShortName() const
{
    if (const auto card = Memoria())
        return LocalizationText::Format(NameLocalizationKey, card->ShortName);
    return std::nullopt;
}

Row<PhotoData> MemoriaPhotoGroupData::Photo() const
{
    return photo.Lookup(PhotoId);
}

Row<PassiveSkillData> MemoriaAwakeningBonusSettingData::PassiveSkill() const
{
    return passiveSkill.Lookup(PassiveSkillId);
}

Row<MemoriaRarityDetailsData> MemoriaData::GetRarityDetailOrNull() const
{
    return Table<MemoriaRarityDetailsData>().FirstWhere(&MemoriaRarityDetailsData::MemoriaRarity, MemoriaRarity);
}

bool MemoriaData::IsError(const Row<MemoriaRarityDetailsData>& detail) const
{
    if (!detail)
        LogError("memoria.xlsx「レアリティ詳細」 has no rarity_type ({0})", MemoriaRarity);
    return !detail;
}

Row<MemoriaRarityDetailsData> MemoriaData::RarityDetail() const
{
    // The lookup is cached but the check is not, so with a missing row each call logs again,
    // including those made through `MaxLevel`, `MaxAwakening` and `RequiredFragment`.
    const auto detail = rarityDetail.Get([&] { return GetRarityDetailOrNull(); });
    return IsError(detail) ? nullptr : detail;
}

int MemoriaData::MaxLevel() const
{
    const auto detail = RarityDetail();
    // Without a rarity row the card stays capped at level 1, the lowest usable limit, while the
    // awakening limit falls back to 0.
    return detail ? detail->MaxLevel : 1;
}

int MemoriaData::MaxAwakening() const
{
    const auto detail = RarityDetail();
    return detail ? detail->MaxAwakening : 0;
}

int MemoriaData::RequiredFragment() const
{
    const auto detail = RarityDetail();
    return detail ? detail->RequiredFragment : 0;
}

Row<MemoriaFragmentData> MemoriaData::FragmentData() const
{
    // The link is stored on the fragment's side, so it is searched by `TargetMemoriaId`; if
    // several fragments name this card, the first is used.
    return fragmentData.Get(
        [&] { return Table<MemoriaFragmentData>().FirstWhere(&MemoriaFragmentData::TargetMemoriaId, Id); });
}

std::optional<std::string> MemoriaData::SeriesName() const
{
    if (const auto set = series.Get([&] { return Table<MemoriaSetData>().FirstOrDefault(SetId); }))
        return set->Name;
    return std::nullopt;
}

Row<MemoriaAwakeningBonusSettingData> MemoriaData::AwakeningBonus() const
{
    // Passing the card's own id works because the bonus row's `LookupId` answers `MemoriaId`. A
    // row with `Id` 7 and `MemoriaId` 120 is found from card 120.
    return awakeningBonus.Get([&] { return Table<MemoriaAwakeningBonusSettingData>().FirstOrDefault(Id); });
}

Row<MemoriaPhotoGroupData> MemoriaData::PhotoGroup() const
{
    return photoGroup.Lookup(PhotoGroupId);
}

bool MemoriaData::IsValid() const
{
    // Rests on the start time alone; missing linked rows do not make a card invalid.
    return ServerDateTime::IsValidStartAt(StartAt);
}

Rows<MemoriaSkillMappingData> MemoriaData::GetSkillMappings(int awakeningFrom, int awakeningTo) const
{
    using Mapping = MemoriaSkillMappingData;
    const auto inRange = Table<Mapping>().Where([&](const Mapping& row) {
        return row.MemoriaId == Id && awakeningFrom <= row.AwakeningCount && row.AwakeningCount <= awakeningTo;
    });
    const auto slotOf = [](const Row<Mapping>& row) { return std::pair(row->SkillNumberMajor, row->SkillNumberMinor); };
    // Sorting by slot and then by awakening count puts each slot's earliest row first, and that is
    // the row `Distinct` must keep. For the range 0 to 3, slot (1, 1) at counts 0 and 2 and slot
    // (1, 2) at 3 give two rows, at counts 0 and 3. Without the second sort key, the surviving row
    // would no longer depend on the count.
    return Distinct(OrderBy(inRange, slotOf, &Mapping::AwakeningCount), slotOf);
}

Rows<MemoriaSkillMappingData> MemoriaData::GetSkillMappings(int awakeningCount) const
{
    // Matches rows at exactly this count. Mappings from lower counts are left out; pass a range
    // starting lower to include them.
    return GetSkillMappings(awakeningCount, awakeningCount);
}

Row<MemoriaScoreData> MemoriaData::GetScoreOrNull() const
{
    return Table<MemoriaScoreData>().FirstWhere(&MemoriaScoreData::MemoriaId, Id);
}

bool MemoriaData::IsError(const Row<MemoriaScoreData>& score) const
{
    if (!score)
        LogError("memoria.xlsx「メモリア評価」 has no memoria_id ({0})", Id);
    return !score;
}

Row<MemoriaScoreData> MemoriaData::GetScore() const
{
    // Unlike `RarityDetail`, nothing is cached, so each call searches the table. Code that can do
    // without a score can call `GetScoreOrNull`, which does not log.
    const auto score = GetScoreOrNull();
    return IsError(score) ? nullptr : score;
}

} // namespace Orvel
