#include "town/profile/pickers/still_sort_filter.h"

#include <algorithm>
#include <optional>
#include <tuple>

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

/// What each of the two middle keys of a still's order may span, either way from 0.
constexpr int KeyRange = 4096;
constexpr int KeyMask = 2 * KeyRange - 1;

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

/// Each model's member's place in dictionary order of the readings, equal readings sharing one, so that the sort
/// compares numbers. The members are few, however many the stills, so a short list finds them.
std::vector<int> PhoneticRanks(const ProfileAvatarStillModels& models)
{
    struct Member {
        const CharacterData* character;
        const std::string* reading;
        int rank = 0;
    };
    std::vector<Member> members;
    // Each model's member, and then that member's rank.
    std::vector<int> ranks;
    ranks.reserve(models.size());
    for (const Ref<ProfileAvatarStillModel>& model : models) {
        const CharacterData* character = model->Character.Get();
        size_t found = 0;
        while (found < members.size() && members[found].character != character)
            ++found;
        if (found == members.size())
            members.push_back({character, &model->Phonetic()});
        ranks.push_back(static_cast<int>(found));
    }
    const auto order = Detail::StableOrder(members.size(), [&](size_t a, size_t b) {
        return CompareCollated(*members[a].reading, *members[b].reading) < 0;
    });
    for (size_t i = 1; i < order.size(); ++i) {
        const bool isSame = CompareCollated(*members[order[i - 1]].reading, *members[order[i]].reading) == 0;
        members[order[i]].rank = members[order[i - 1]].rank + (isSame ? 0 : 1);
    }
    for (int& rank : ranks)
        rank = members[rank].rank;
    return ranks;
}

/// The places in `models` in the order that `ExecuteSort` gives, or none for an unknown sort type, which it logs.
std::optional<std::vector<uint32_t>> StillOrder(const ProfileAvatarStillModels& models, const SortData& sortData)
{
    const int sortType = sortData.SortType();
    if (sortType != ToInt(AvatarStillSortType::Member) && sortType != ToInt(AvatarStillSortType::Rarity)) {
        LogError("[AvatarStillSortType] unsupported sort: {0}", sortType);
        return std::nullopt;
    }
    const int direction = sortData.IsAscending() ? 1 : -1;
    const bool isByRarity = sortType == ToInt(AvatarStillSortType::Rarity);
    const std::vector<int> readings = PhoneticRanks(models);
    // Each key once, packed into one number in the order they are compared: priced last, the chosen key in the
    // chosen direction, the reading when rarities tie, the id; then the place in the input, which keeps the order
    // stable. Rarities and the members' places are far below the 4,096 that each is given.
    std::vector<uint64_t> keys;
    keys.reserve(models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        const ProfileAvatarStillModel& model = *models[i];
        const int first = (isByRarity ? ToInt(model.GetRarity()) : readings[i]) * direction + KeyRange;
        const int then = isByRarity ? readings[i] : 0;
        keys.push_back((uint64_t{!model.IsActivated()} << 63) | (uint64_t(first & KeyMask) << 50) |
                       (uint64_t(then & KeyMask) << 37) | uint32_t(model.AvatarId));
    }
    // Stills of one avatar share a key, so there are far fewer keys than stills: the distinct keys are sorted, and each
    // still then goes to the next place of its key's run in the order of the input, which keeps the order stable.
    std::vector<uint64_t> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<uint32_t> runs(distinct.size() + 1, 0);
    std::vector<uint32_t> runOf(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        runOf[i] = uint32_t(std::lower_bound(distinct.begin(), distinct.end(), keys[i]) - distinct.begin());
        ++runs[runOf[i] + 1];
    }
    for (size_t run = 1; run < runs.size(); ++run)
        runs[run] += runs[run - 1];
    std::vector<uint32_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[runs[runOf[i]]++] = uint32_t(i);
    return order;
}

} // namespace

ProfileAvatarStillModels ExecuteFilter(const ProfileAvatarStillModels& models, const FilterData& filterData)
{
    std::vector<std::pair<int, const std::vector<int>*>> groups;
    for (const Ref<FilterInfo>& info : filterData.Infos()) {
        if (const auto& values = info->EnableFilters(); values && !values->empty())
            groups.emplace_back(info->CategoryIndex(), &*values);
    }
    ProfileAvatarStillModels passed;
    passed.reserve(models.size());
    for (const Ref<ProfileAvatarStillModel>& model : models) {
        const bool passes = std::ranges::all_of(groups, [&](const auto& group) {
            const std::optional<int> value = FilterValue(*model, group.first);
            return !value || Contains(*group.second, *value);
        });
        if (passes)
            passed.push_back(model);
    }
    return passed;
}

ProfileAvatarStillModels ExecuteSort(const ProfileAvatarStillModels& models, const SortData& sortData)
{
    const auto order = StillOrder(models, sortData);
    if (!order)
        return {};
    return Select(*order, [&](uint32_t place) { return models[place]; });
}

ProfileAvatarStillModels ExecuteSort(ProfileAvatarStillModels&& models, const SortData& sortData)
{
    const auto order = StillOrder(models, sortData);
    if (!order)
        return {};
    return Select(*order, [&](uint32_t place) { return std::move(models[place]); });
}

ProfileFrameModels ExecuteSort(const ProfileFrameModels& frames, const SortData& sortData)
{
    const int sortType = sortData.SortType();
    if (sortType != ToInt(FrameSortType::Get) && sortType != ToInt(FrameSortType::Id)) {
        LogError("[FrameSortType] unsupported sort: {0}", sortType);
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
