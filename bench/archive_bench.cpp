/*
 * Measures two archive operations on a large collection, building the filtered rows of special
 * stills and asking whether any archive badge is on, each beside a plain baseline that does
 * comparable bare work. All four benchmarks first go through `BenchSpecialStills()`, which loads
 * the enlarged tables and the player's possessions and then checks them. The constants, the table
 * script and the owned ids describe the same data, so they have to change together.
 */
#include "base/containers/collections.h"
#include "bench/stable_order.h"
#include "bench/used_device.h"
#include "common/badges/archive_badge_manager.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/character.h"
#include "network/entities/player/archive_entity.h"
#include "tools/content/tables/table_set.h"
#include "town/archive/special_stills.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>

namespace Orvel {
namespace {

constexpr int Members = 60;
constexpr int SpecialStills = 5000;
constexpr int AvatarStills = 5000;
// The special stills take 10001 to 15000 and the avatar stills 20001 to 25000. The table script
// writes these numbers out, so changing this constant alone would part the two.
constexpr int FirstBenchPhotoId = 10001;

/// The sample town with 46 members more (60 with the two who graduated), 5,000 special stills under 20 names and 5,000
/// avatar stills, a member to each, and a player who owns every one of those 10,000.
void LoadManyStills()
{
    KeptForTheBenchmark([] {
        auto used = std::make_unique<UsedDevice>();
        used->game.Launch().StartInTown();
        const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        TableSet tables = TableSet::FromFolder(build / "../../assets");
        // Only names 3 to 20 are added, though the stills use 1 to 20: the first two must already
        // be in the sample, as must members 1 to 14. Numbers repeat every 97 stills and names
        // every 20, so stills 10001 and 11941, 1,940 apart, share both. Since 7 and 60 have no
        // common factor, the avatar stills reach all 60 members too.
        tables.AddTables("[Character]\nId | Name | Phonetic | Generation\n"
                         "for n in 15..60: {n} | Member {n} | member {n} | {n % 5}\n"
                         "[PhotoSpecialName]\nId | Name\nfor n in 3..20: {n} | Issue {n}\n"
                         "[Photo]\nwith PhotoType = Special\nId | Number | SpecialNameId | Name\n"
                         "for n in 0..4999: {10001 + n} | {n % 97} | {1 + n % 20} | Still {n}\n"
                         "[Photo]\nwith PhotoType = Avatar\nId | Number | Name\n"
                         "for n in 0..4999: {20001 + n} | {n % 89} | Portrait {n}\n"
                         "[PhotoRelatedCharacter]\nId | PhotoId | CharacterId\n"
                         "for n in 0..4999: {10001 + n} | {10001 + n} | {1 + n % 60}\n"
                         "for n in 0..4999: {20001 + n} | {20001 + n} | {1 + n * 7 % 60}\n",
                         "bench-stills");
        MasterDataManager::Instance().ReloadBasicPackBytes(tables.WritePack());

        std::vector<Ref<PlayerPhoto>> owned;
        for (int n = 0; n < SpecialStills + AvatarStills; ++n) {
            const auto photo = New<PlayerPhoto>();
            // The index runs through both ranges: 4999 gives 15000, and 5000 jumps to 20001.
            photo->photo_id = n < SpecialStills ? FirstBenchPhotoId + n : 20001 + n - SpecialStills;
            owned.push_back(photo);
        }
        EntityRepository::Set(New<ArchiveEntity>(owned, std::vector<Ref<PlayerVoice>>{},
                                                 std::vector<Ref<PlayerMovie>>{}, std::vector<int>{},
                                                 std::vector<Ref<CharacterPlayerSettedArchivePhoto>>{}));
        // Returning the device hands over its ownership, so that it is not destroyed when the
        // lambda ends.
        return used;
    });
}

Rows<PhotoData> BenchSpecialStills()
{
    LoadManyStills();
    // The id leaves out the sample's own special stills, and the type leaves out the avatar
    // stills, whose ids are higher still.
    auto stills = Table<PhotoData>().Where(
        [](const PhotoData& photo) { return photo.Id >= FirstBenchPhotoId && photo.PhotoType == PhotoType::Special; });
    // Stops the run if the sample's members change in number, since the timings would then be for
    // another amount of data.
    if (stills.size() != SpecialStills || Table<CharacterData>().All().size() != Members)
        throw std::logic_error("the benchmark's stills or members are not all there");
    return stills;
}

/// Every member chosen, so that the member rule is weighed for each still.
FilterData EveryMember()
{
    FilterData filter("TownArchiveSpecialStillFilterDialog");
    std::vector<int> members;
    // Relies on the ids running from 1 to 60 without a gap, the same range that the script spreads
    // the stills over.
    for (int id = 1; id <= Members; ++id)
        members.push_back(id);
    filter.Infos().push_back(New<FilterInfo>(ToInt(Archive::FilterType::Member), members));
    return filter;
}

/// Target: at most 3 times `ArchiveSpecialStillRowsBaseline`.
void ArchiveSpecialStillRows(benchmark::State& state)
{
    BenchSpecialStills();
    const FilterData filter = EveryMember();
    size_t rows = 0;
    for (auto _ : state) {
        // Filtering and building the rows are both timed, while the filter itself is made once
        // before the loop.
        const auto models =
            Archive::CreateSpecialStillRows(Archive::SpecialStillFilterManager::ExecuteFilter(filter), 3);
        rows = models.size();
        benchmark::DoNotOptimize(models.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ArchiveSpecialStillRows)->Unit(benchmark::kMicrosecond);

/// The stills in their rows' order by the standard stable sort: by special name, then by number.
void ArchiveSpecialStillRowsBaseline(benchmark::State& state)
{
    const auto stills = BenchSpecialStills();
    using Key = std::tuple<int, std::string>;
    // Negating the name's id puts the highest first in an ascending sort: -20 comes before -1. The
    // number is compared as text, so "10" comes before "9". Stills equal in both keep their table
    // order, which is why the sort must be stable.
    const auto keys =
        Select(stills, [](const Row<PhotoData>& photo) { return Key{-photo->SpecialNameId, photo->Number}; });
    MeasureStableOrder(state, keys);
}
BENCHMARK(ArchiveSpecialStillRowsBaseline)->Unit(benchmark::kMicrosecond);

/// Target: at most 3 times `ArchiveGlobalBadgeBaseline`. Every count is stored first, so that no badge is on and every
/// member is weighed.
void ArchiveGlobalBadge(benchmark::State& state)
{
    BenchSpecialStills();
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    for (const auto& member : Table<CharacterData>().All()) {
        badges->UpdateCharacterContentCountBadge(member->Id);
        badges->UpdateCharacterPhotoSelectBadge(member->Id);
    }
    badges->UpdateMemoriaBadge();
    badges->UpdateSpecialBadge();
    badges->UpdateExtraMovieBadge();
    badges->UpdateEventLiveBadge();
    // A further kind of badge that counts towards `IsGlobalBadge()` has to be stored above as
    // well, or the benchmark stops here instead of timing an early answer.
    if (badges->IsGlobalBadge())
        throw std::logic_error("a badge is still on");
    for (auto _ : state)
        benchmark::DoNotOptimize(badges->IsGlobalBadge());
}
BENCHMARK(ArchiveGlobalBadge)->Unit(benchmark::kMicrosecond);

/// One bare pass over the stills, counting those that the player owns and that have started.
void ArchiveGlobalBadgeBaseline(benchmark::State& state)
{
    BenchSpecialStills();
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    // Takes in the whole table, the avatar stills and the sample's own included, so each pass
    // covers over 10,000 rows.
    const auto stills = Table<PhotoData>().All();
    for (auto _ : state) {
        int count = 0;
        for (const auto& photo : stills)
            count += archive->IsPossessionStill(photo->Id) && photo->IsValid() ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(ArchiveGlobalBadgeBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
