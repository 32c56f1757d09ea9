#include "town/profile/pickers/still_sort_filter.h"

#include <tuple>
#include <unordered_map>

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/text/collation.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/player/profile_records.h"
#include "network/entities/player/player_standing.h"

namespace Orvel::Profile {

ProfileAvatarStillModel::ProfileAvatarStillModel(int avatarId, bool isMainUnit, bool isActivated)
    : IsMainUnit(isMainUnit), AvatarId(avatarId), isActivated(isActivated)
{
    if (isMainUnit) {
        const auto avatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
        if (!avatar)
            return;
        unitId = avatar->WearableMainUnitId;
        unitType = avatar->GetUnitType();
        name = avatar->Title + avatar->Name;
        if (const auto unit = avatar->GetWearableUnit())
            Character = unit->GetCharacter();
    } else {
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
        if (!avatar)
            return;
        unitId = avatar->UnitId();
        unitType = avatar->GetUnitType();
        rarity = avatar->Rarity;
        name = avatar->Title + avatar->Name;
        Price = avatar->ProfileUsePrice;
        isReleased = avatar->IsValid();
        Character = avatar->Character();
    }
    if (Character)
        phonetic = Character->Phonetic;
}

bool ProfileAvatarStillModel::IsValid() const
{
    return IsMainUnit || (isReleased && Character && IsBrowseForSelfPlayer(*Character));
}

int ProfileAvatarStillModel::CharacterId() const
{
    return Character ? Character->Id : 0;
}

ProfileFrameModel::ProfileFrameModel(Ref<PlayerProfileFrame> frame) : playerProfileFrame(std::move(frame)) {}

Row<ProfileFrameData> ProfileFrameModel::ProfileFrame() const
{
    return playerProfileFrame->ProfileFrame();
}

int ProfileFrameModel::Id() const
{
    return playerProfileFrame->profile_frame_id;
}

bool ProfileFrameModel::IsActivated() const
{
    return playerProfileFrame->IsActivated();
}

int ProfileFrameModel::Price() const
{
    const auto row = ProfileFrame();
    return row ? row->Price : 0;
}

DateTimeOffset ProfileFrameModel::InsertedAt() const
{
    return playerProfileFrame->InsertedAt;
}

namespace ProfileStillSortFilter {
namespace {

/// The value of a still that a filter category compares, or none for a category that keeps everything.
std::optional<int> FilterValue(const ProfileAvatarStillModel& model, int category)
{
    switch (static_cast<FilterType>(category)) {
    case FilterType::Type: return model.IsMainUnit ? -1 : ToInt(model.GetUnitType());
    case FilterType::AvatarRarity: return ToInt(model.GetRarity());
    case FilterType::Member: return model.CharacterId();
    }
    return std::nullopt;
}

/// Each distinct reading's place in dictionary order, equal readings sharing one, so that the sort compares numbers.
std::vector<int> PhoneticRanks(const ProfileAvatarStillModels& models)
{
    std::unordered_map<std::string, int> rankOf;
    std::vector<std::string> readings;
    for (const Ref<ProfileAvatarStillModel>& model : models) {
        if (rankOf.emplace(model->Phonetic(), 0).second)
            readings.push_back(model->Phonetic());
    }
    readings = Sorted(readings, [](const std::string& a, const std::string& b) { return CompareCollated(a, b) < 0; });
    for (size_t i = 1; i < readings.size(); ++i)
        rankOf[readings[i]] = rankOf[readings[i - 1]] + (CompareCollated(readings[i - 1], readings[i]) != 0 ? 1 : 0);
    return Select(models, [&](const Ref<ProfileAvatarStillModel>& model) { return rankOf[model->Phonetic()]; });
}

} // namespace

ProfileAvatarStillModels ExecuteFilter(const ProfileAvatarStillModels& models, const FilterData& filterData)
{
    ProfileAvatarStillModels passed = models;
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        const auto& values = info->EnableFilters();
        if (!values || values->empty())
            continue;
        std::erase_if(passed, [&](const Ref<ProfileAvatarStillModel>& model) {
            const std::optional<int> value = FilterValue(*model, info->CategoryIndex());
            return value && !Contains(*values, *value);
        });
    }
    return passed;
}

ProfileAvatarStillModels ExecuteSort(const ProfileAvatarStillModels& models, const SortData& sortData)
{
    const int sortType = sortData.SortType();
    if (sortType != ToInt(AvatarStillSortType::Member) && sortType != ToInt(AvatarStillSortType::Rarity)) {
        LogError("【AvatarStillSortType】非対応のソート: {0}", sortType);
        return {};
    }
    const int direction = sortData.IsAscending() ? 1 : -1;
    const bool isByRarity = sortType == ToInt(AvatarStillSortType::Rarity);
    const std::vector<int> readings = PhoneticRanks(models);
    // Each key once, in the order they are compared: priced last, the chosen key in the chosen direction, then the
    // reading when rarities tie, then the id.
    std::vector<std::tuple<bool, int, int, int>> keys;
    keys.reserve(models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        const ProfileAvatarStillModel& model = *models[i];
        const int first = isByRarity ? ToInt(model.GetRarity()) : readings[i];
        keys.emplace_back(!model.IsActivated(), first * direction, isByRarity ? readings[i] : 0, model.AvatarId);
    }
    const auto order = Detail::StableOrder(models.size(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    return Select(order, [&](size_t position) { return models[position]; });
}

ProfileFrameModels ExecuteSort(const ProfileFrameModels& frames, const SortData& sortData)
{
    const int sortType = sortData.SortType();
    if (sortType != ToInt(FrameSortType::Get) && sortType != ToInt(FrameSortType::Id)) {
        LogError("【FrameSortType】非対応のソート: {0}", sortType);
        return {};
    }
    const bool isAscending = sortData.IsAscending();
    const bool isByTime = sortType == ToInt(FrameSortType::Get);
    return Sorted(frames, [&](const Ref<ProfileFrameModel>& a, const Ref<ProfileFrameModel>& b) {
        if (a->IsPossessed() != b->IsPossessed())
            return a->IsPossessed();
        if (isByTime && a->InsertedAt() != b->InsertedAt())
            return isAscending ? a->InsertedAt() < b->InsertedAt() : b->InsertedAt() < a->InsertedAt();
        return isAscending ? a->Id() < b->Id() : b->Id() < a->Id();
    });
}

} // namespace ProfileStillSortFilter
} // namespace Orvel::Profile
