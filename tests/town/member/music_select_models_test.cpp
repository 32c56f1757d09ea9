/*
 * Checks the order of the set list's songs by number and by reading, ascending and descending.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/media/music.h"
#include "town/member/set_list/music_select_models.h"

#include <gtest/gtest.h>

namespace Orvel::MusicSelect {
namespace {

using Constants::SortType;

// The download list and the flag are the same for every song, so songs differ only in id, number
// and reading.
Ref<MusicCellModel> Song(int id, std::string number, std::string reading)
{
    BattleMusicData music;
    music.Id = id;
    music.Number = std::move(number);
    music.SortName = std::move(reading);
    return New<MusicCellModel>(music, DownloadList(), true);
}

std::vector<int> Ids(const CellModels& models)
{
    return Select(models, [](const Ref<MusicCellModel>& model) { return model->Id; });
}

// Equal keys keep the order that was shown before, in both directions.
TEST(MusicSelectSort, IsStableBothWaysAndComparesNumbersAsText)
{
    const CellModels shown = {Song(3, "10", "b"), Song(1, "9", "a"), Song(2, "10", "B")};
    struct Case {
        bool isAscending;
        SortType sortType;
        std::vector<int> ids;
    };
    // As text "10" comes before "9", so ascending gives 3, 2, 1 and descending 1, 3, 2, with 3
    // still ahead of 2 in the tie. The readings "b" and "B" do not tie: lower case comes first, so
    // those two results are exact reverses.
    for (const Case& c : {Case{true, SortType::Number, {3, 2, 1}}, Case{false, SortType::Number, {1, 3, 2}},
                          Case{true, SortType::Syllabary, {1, 3, 2}}, Case{false, SortType::Syllabary, {2, 3, 1}}})
        EXPECT_EQ(Ids(OrderBySortOrder(c.isAscending, shown, c.sortType)), c.ids)
            << c.isAscending << " " << ToInt(c.sortType);
}

} // namespace
} // namespace Orvel::MusicSelect
