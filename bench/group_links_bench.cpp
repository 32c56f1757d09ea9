#include "bench/bench_app.h"
#include "masterdata/master_data_manager.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entity_repository.h"
#include "tools/content/tables/table_set.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr int Boards = 200;

/// 200 boards of ten cards each, with tiers at three, six and nine.
void LoadBoards()
{
    static const bool isLoaded = [] {
        TableSet tables;
        tables.AddTables("[GroupLinks]\nId | Order | Name\nfor n in 1..200: {n} | {n} | Board {n}\n"
                         "[GroupLinksCard]\nId | Order | Rarity | Name\nfor n in 1..2000: {n} | {n} | n | Card {n}\n"
                         "[GroupLinksFrame]\nId | GroupLinksId>GroupLinks | GroupLinksCardId>GroupLinksCard\n"
                         "for n in 1..2000: {n} | {(n + 9) / 10} | {n}\n"
                         "[GroupLinksSkillMapping]\nId | GroupLinksId>GroupLinks | EffectiveNumberOfCards\n"
                         "for b in 1..200: for s in 1..3: {10 * b + s} | {b} | {3 * s}\n",
                         "bench-group-links");
        MasterDataManager& store = MasterDataManager::Instance();
        store.SetBinaryHash(std::string(SamplePackStamp));
        store.ReloadBasicPackBytes(tables.WritePack());
        return true;
    }();
    (void)isLoaded;
}

Ref<GroupLinksPlayerGroupLinksCard> Card(int id, bool isOpen)
{
    const auto card = New<GroupLinksPlayerGroupLinksCard>();
    card->group_links_card_id = id;
    card->level = isOpen ? 1 : 0;
    card->open_at = isOpen ? "2030-06-01T12:00:00+09:00" : "";
    return card;
}

/// The player holds the first five cards of each board opened, and the sixth not yet.
GuildGroupLinks Holdings()
{
    GuildGroupLinks links;
    links.modifies = New<GroupLinksModifies>();
    links.request_info = New<GroupLinksRequestInfo>();
    for (int board = 0; board < Boards; ++board)
        for (int slot = 1; slot <= 6; ++slot)
            links.player_group_links_cards.push_back(Card(board * 10 + slot, slot <= 5));
    return links;
}

Ref<GroupLinksEntity> FreshEntity(const GuildGroupLinks& links)
{
    // The badges keep what was seen under the world's keys.
    InitializeBenchApp("bench-group-links");
    const auto boards = New<GroupLinksEntity>();
    EntityRepository::Set(boards);
    boards->Setup(links);
    return boards;
}

/// Target: at most 3 times `GroupLinksCachesOfAllBoards`.
void GroupLinksTenNewCards(benchmark::State& state)
{
    LoadBoards();
    const GuildGroupLinks links = Holdings();
    // Ten cards of ten boards, each the sixth of its board: every one raises its board to its second tier.
    GroupLinksPlayerCards drawn;
    for (int n = 0; n < 10; ++n)
        drawn.push_back(Card(n * 200 + 6, true));
    for (auto _ : state) {
        state.PauseTiming();
        const auto boards = FreshEntity(links);
        state.ResumeTiming();
        boards->Update(drawn);
        benchmark::DoNotOptimize(boards->GroupLinksEffectInfo.size());
    }
}
BENCHMARK(GroupLinksTenNewCards)->Unit(benchmark::kMicrosecond);

/// Building the picture of every board once.
void GroupLinksCachesOfAllBoards(benchmark::State& state)
{
    LoadBoards();
    const GuildGroupLinks links = Holdings();
    for (auto _ : state) {
        state.PauseTiming();
        const auto boards = FreshEntity(links);
        state.ResumeTiming();
        for (int board = 1; board <= Boards; ++board)
            benchmark::DoNotOptimize(boards->GetGroupLinksCache(board).Get());
    }
}
BENCHMARK(GroupLinksCachesOfAllBoards)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
