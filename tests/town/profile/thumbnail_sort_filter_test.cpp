/*
 * Sorts three icon frames by the date they were earned or by id, and checks the order in both
 * directions. A sort type the sorter does not know logs an error and yields an empty list rather
 * than the unsorted frames.
 */
#include "core/settings/sort_filter_data_manager.h"
#include "tests/support/expected_errors.h"
#include "town/profile/pickers/thumbnail_sort_filter.h"

#include <gtest/gtest.h>

namespace Orvel::Profile {
namespace {

using ThumbnailFrameSortType = ProfileThumbnailSortFilter::FrameSortType;

std::vector<int> SortedFrameIds(ThumbnailFrameSortType type, bool isAscending)
{
    std::vector<Ref<PlayerProfileIconFrame>> frames;
    // Frames 3 and 1 were earned together, frame 2 first.
    for (const auto& [id, month] : {std::pair(3, 5), std::pair(2, 1), std::pair(1, 5)}) {
        auto frame = New<PlayerProfileIconFrame>();
        frame->profile_icon_frame_id = id;
        frame->InsertedAt = DateTimeOffset(DateTime(2030, month, 1));
        frames.push_back(frame);
    }
    SortData sort("TownSelectProfileThumbnailSortDialog1", isAscending, ToInt(type));
    std::vector<int> ids;
    for (const Ref<PlayerProfileIconFrame>& frame : ProfileThumbnailSortFilter::ExecuteFrameSort(frames, sort))
        ids.push_back(frame->profile_icon_frame_id);
    return ids;
}

TEST(ThumbnailFrameSort, TheStoredKeyLeadsAndTheOtherBreaksTiesInTheSameDirection)
{
    // Ascending by date, frame 2 of January leads, and the May tie goes to the lower id: 2, 1, 3.
    // Descending turns the tie-break round as well, so 3 comes before 1 and the result is 3, 1, 2.
    EXPECT_EQ(SortedFrameIds(ThumbnailFrameSortType::Get, true), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(SortedFrameIds(ThumbnailFrameSortType::Get, false), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(SortedFrameIds(ThumbnailFrameSortType::Id, false), (std::vector<int>{3, 2, 1}));

    const ExpectedErrors logged("[FrameSortType] unsupported sort: 4");
    EXPECT_TRUE(SortedFrameIds(static_cast<ThumbnailFrameSortType>(4), true).empty());
}

} // namespace
} // namespace Orvel::Profile
