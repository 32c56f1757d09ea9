#include "base/containers/collections.h"
#include "core/settings/sort_filter_data_manager.h"
#include "network/apis/player/profile_records.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/profile/pickers/still_sort_filter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Orvel::Profile {
namespace {

using ProfileStillSortFilter::AvatarStillSortType;
using ProfileStillSortFilter::FilterType;
using ProfileStillSortFilter::FrameSortType;

/// Of the sample: Aoi's centre look; her first still, bought, and her rare second one for sale; Sakura's first still,
/// which is free; Hinata's first and Rin's rarest, for sale.
ProfileAvatarStillModels SampleStills()
{
    LoadSampleMasterData();
    return {New<ProfileAvatarStillModel>(2052, false, false), New<ProfileAvatarStillModel>(2021, false, false),
            New<ProfileAvatarStillModel>(2012, false, false), New<ProfileAvatarStillModel>(2031, false, false),
            New<ProfileAvatarStillModel>(2011, false, true),  New<ProfileAvatarStillModel>(1011, true, false)};
}

template <class Models>
std::vector<int> IdsOf(const Models& models)
{
    std::vector<int> ids;
    for (const auto& model : models) {
        if constexpr (std::is_same_v<Models, ProfileAvatarStillModels>)
            ids.push_back(model->AvatarId);
        else
            ids.push_back(model->Id());
    }
    return ids;
}

TEST(StillSort, PossessedFirstThenTheKeyInItsDirectionThenTheReadingAndTheId)
{
    const ProfileAvatarStillModels stills = SampleStills();
    struct Case {
        AvatarStillSortType type;
        bool isAscending;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {AvatarStillSortType::Member, true, {1011, 2011, 2031, 2012, 2021, 2052}},
        // Equal readings keep the ids ascending.
        {AvatarStillSortType::Member, false, {2031, 1011, 2011, 2052, 2021, 2012}},
        // A centre look has no rarity, which sorts above every other; equal rarities go by the reading.
        {AvatarStillSortType::Rarity, true, {2011, 2031, 1011, 2021, 2012, 2052}},
        {AvatarStillSortType::Rarity, false, {1011, 2011, 2031, 2052, 2012, 2021}},
    };
    for (const Case& c : cases) {
        const SortData sort("TownSelectProfileStillSortDialogAvatarStillTab", c.isAscending, ToInt(c.type));
        EXPECT_EQ(IdsOf(ProfileStillSortFilter::ExecuteSort(stills, sort)), c.ids)
            << ToInt(c.type) << " " << c.isAscending;
        // A list handed over gives the same order, of the same stills.
        const auto moved = ProfileStillSortFilter::ExecuteSort(ProfileAvatarStillModels(stills), sort);
        EXPECT_EQ(IdsOf(moved), c.ids);
        EXPECT_TRUE(std::ranges::all_of(moved, [&](const auto& still) { return Contains(stills, still); }));
    }

    // Stills that tie on every key, two of one look, keep the order they came in, wherever the sort puts them.
    const ProfileAvatarStillModels twice{stills[1], stills[2], New<ProfileAvatarStillModel>(2021, false, false)};
    const SortData byRarity("TownSelectProfileStillSortDialogAvatarStillTab", true, ToInt(AvatarStillSortType::Rarity));
    EXPECT_EQ(ProfileStillSortFilter::ExecuteSort(twice, byRarity),
              (ProfileAvatarStillModels{twice[0], twice[2], twice[1]}));

    const ExpectedErrors logged("[AvatarStillSortType] unsupported sort: 7");
    EXPECT_TRUE(ProfileStillSortFilter::ExecuteSort(stills, SortData("", true, 7)).empty());
}

TEST(StillFilter, GroupsCombineWithAndTheirValuesWithOr)
{
    const ProfileAvatarStillModels stills = SampleStills();
    struct Case {
        std::vector<std::pair<FilterType, std::vector<int>>> groups;
        std::vector<int> ids;
    };
    const Case cases[] = {
        // Aoi's and Rin's sub units are of different types, and a type leaves every centre look out.
        {{{FilterType::Type, {1}}}, {2012, 2011}},
        // A member keeps her centre look.
        {{{FilterType::Member, {1}}}, {2012, 2011, 1011}},
        {{{FilterType::AvatarRarity, {2, 6}}}, {2052, 2021, 2031, 2011}},
        {{{FilterType::Type, {1, 3}}, {FilterType::AvatarRarity, {4}}}, {2012}},
        // A group with nothing on does not filter.
        {{{FilterType::Member, {}}}, {2052, 2021, 2012, 2031, 2011, 1011}},
    };
    for (const Case& c : cases) {
        FilterData filter("TownSelectProfileStillFilterDialog");
        for (const auto& [category, values] : c.groups)
            filter.Infos().push_back(New<FilterInfo>(ToInt(category), values));
        EXPECT_EQ(IdsOf(ProfileStillSortFilter::ExecuteFilter(stills, filter)), c.ids);
    }
}

TEST(StillFrameSort, PossessedFirstThenTheKeyAndTheIdInTheStoredDirection)
{
    LoadMasterData(R"(
        [ProfileFrame]
        Id | Name   | Price
        1  | First  | 0
        2  | Bought | 100
        3  | Priced | 100
        4  | Fourth | 0
    )");
    ProfileFrameModels frames;
    for (const auto& [id, month] : {std::pair(3, 3), std::pair(1, 1), std::pair(2, 2), std::pair(4, 3)}) {
        auto frame = New<PlayerProfileFrame>();
        frame->profile_frame_id = id;
        frame->InsertedAt = DateTimeOffset(DateTime(2030, month, 1));
        if (id == 2) {
            PlayerProfileFrame bought;
            bought.InsertedAt = DateTimeOffset(DateTime(2030, 3, 1));
            frame->ActivateFrame(bought);
        }
        frames.push_back(New<ProfileFrameModel>(frame));
    }
    const auto sorted = [&](FrameSortType type, bool isAscending) {
        return IdsOf(ProfileStillSortFilter::ExecuteSort(frames, SortData("", isAscending, ToInt(type))));
    };
    // Buying a frame dates it from the purchase.
    EXPECT_EQ(sorted(FrameSortType::Get, false), (std::vector<int>{4, 2, 1, 3}));
    EXPECT_EQ(sorted(FrameSortType::Get, true), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(sorted(FrameSortType::Id, false), (std::vector<int>{4, 2, 1, 3}));

    const ExpectedErrors logged("[FrameSortType] unsupported sort: 2");
    EXPECT_TRUE(sorted(static_cast<FrameSortType>(2), true).empty());
}

} // namespace
} // namespace Orvel::Profile
