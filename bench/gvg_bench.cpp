/*
 * Compares the cost of handling a batch of serialized attack notices with that of merely parsing
 * them. Both benchmarks take the same payloads from AttackNotices and report time, items and
 * allocations per notice, so their figures can be set side by side. The full path needs a
 * signed-in player, a guild war that knows the site and a handler switched to receive battle info
 * before the first payload is published.
 */
#include "bench/allocations.h"
#include "core/objects/component_locator.h"
#include "engine/scene/engine.h"
#include "masterdata/master_data_manager.h"
#include "network/apis/player/sign_in.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"
#include "tools/content/tables/table_set.h"
#include "town/gvg/gvg_zem_handler.h"

#include <benchmark/benchmark.h>
#include <messages/gvg_notice_attack.pb.h>
#include <messages/gvg_response_get_info.pb.h>
#include <messages/gvg_response_get_site_info.pb.h>

namespace Orvel {
namespace {

constexpr int Notices = 2000;
// The same id appears in the GvgSite table, in the site info given to the war and in the middle of
// each log id, so a change here must be made in those texts too.
constexpr int Site = 3;

void LoadSites()
{
    static const bool isLoaded = [] {
        TableSet tables;
        tables.AddTables(R"([GvgSite]
Id | SiteGroupId | Name | SiteType | LocationX | LocationY | ResourceId | BattleStatusMovieResourceId | BattleStageResourceId
3 | 1 | Hilltop Hall | Medium | 0 | 0 | 3 | 1 | 1
[ChatSettings]
Id | ChatType | WordLimit
5 | gvg | 60
)",
                         "bench-gvg");
        MasterDataManager& store = MasterDataManager::Instance();
        store.SetBinaryHash(std::string(SamplePackStamp));
        store.ReloadBasicPackBytes(tables.WritePack());
        return true;
    }();
    (void)isLoaded;
}

/// A stream of battles on one site, both fronts holding, as the server sends them.
std::vector<std::string> AttackNotices()
{
    std::vector<std::string> payloads;
    for (int i = 0; i < Notices; ++i) {
        Protobufs::GvgNoticeAttack notice;
        notice.set_battle_result_type(i % 2 == 0 ? 5 : 6);
        notice.set_attacker_stack_id(21);
        notice.set_defender_stack_id(11);
        notice.set_attacker_player_name("Moonlit Parade fan");
        notice.set_defender_player_name("Producer");
        // Fills both sides alike with five units each, their avatars 1011, 1021 and so on to 1051.
        // Hit points run from 3000 down to 2901 and start over every hundred notices.
        for (auto* units : {notice.mutable_attack_units(), notice.mutable_defense_units()}) {
            for (int unit = 0; unit < 5; ++unit) {
                auto& added = *units->Add();
                added.set_before_is_alive(true);
                added.set_max_hp(3000);
                added.set_hp(3000 - i % 100);
                added.set_max_sp(100);
                added.set_sp(i % 100);
                added.set_avatar_id(1011 + 10 * unit);
                added.set_total_battle_point(9000);
            }
        }
        notice.set_attacker_consecutive_wins(i % 7);
        // The log ids differ within one batch, but every iteration sends the same batch, and so
        // the same ids, again.
        notice.set_log_id("1-3-" + std::to_string(i));
        notice.set_is_attentional(i % 3 == 0);
        payloads.push_back(notice.SerializeAsString());
    }
    return payloads;
}

/// The baseline: the same payloads parsed into messages and dropped.
void GuildWarAttackNoticesBareParse(benchmark::State& state)
{
    const auto payloads = AttackNotices();
    // Read after the payloads are built, so that serializing them does not count.
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        for (const std::string& payload : payloads) {
            // A new message for each payload, so no buffers carry over from the notice before.
            Protobufs::GvgNoticeAttack notice;
            benchmark::DoNotOptimize(notice.ParseFromString(payload));
        }
    }
    state.SetItemsProcessed(state.iterations() * Notices);
    state.counters["allocations/notice"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / (state.iterations() * Notices);
}
BENCHMARK(GuildWarAttackNoticesBareParse)->Unit(benchmark::kMicrosecond);

/// Target: at most 3 times the bare parse. Each notice goes as the link delivers it, through the handler into the
/// watched site's battle and its log, and out on the guild war's broker.
void GuildWarAttackNotices(benchmark::State& state)
{
    LoadSites();
    PlayerSigninResponse signedIn;
    signedIn.player = New<PlayerPlayer>();
    signedIn.player->player_id = "bench";
    signedIn.player->world_id = 1;
    signedIn.coin = New<Coin>();
    EntityRepository::Set(New<PlayerEntity>(signedIn));
    EntityRepository::Set(New<GvgEntity>(New<GvgSchedule>(), GvgTourStatusType::active, true));
    const auto war = EntityRepository::Get<GvgEntity>();
    Protobufs::GvgResponseGetInfo info;
    info.add_site_infos()->set_id(Site);
    war->Update(info);
    const auto handler = ComponentLocator::Create<GvgZemHandler>();
    Engine::Step(0);
    handler->ChangeEnableReceiveBattleInfo(true);
    int heard = 0;
    // Declared after the counter and so destroyed before it, since the callback holds that counter
    // by reference.
    Lifetime listening;
    GvgZemMessageBroker::Broker().Receive<ZemReceivedNoticeAttackMessage>().Subscribe(&listening, [&] { ++heard; });

    const auto payloads = AttackNotices();
    int64_t allocations = 0;
    for (auto _ : state) {
        // Each iteration starts from cleared battle info and an empty answer for the site, so the
        // notices of earlier batches do not pile up and change what is timed. The reset stays
        // outside both the clock and the allocation count.
        state.PauseTiming();
        war->ClearBattleInfo();
        war->Update(Protobufs::GvgResponseGetSiteInfo(), Site);
        state.ResumeTiming();
        allocations -= AllocationCount();
        // Each payload names this handler's own controller as its source, along with the notice
        // type.
        for (const std::string& payload : payloads)
            Broker::Publish(
                ZempsReceivedPayload{&handler->Controller(), ToInt(GvgSectionType::notice_attack), payload});
        allocations += AllocationCount();
    }
    state.SetItemsProcessed(state.iterations() * Notices);
    // Comes to 2000 when each notice is passed on exactly once; a lower figure means that some did
    // not reach the broker, and the time then covers less work.
    state.counters["heard"] = heard / static_cast<double>(state.iterations());
    state.counters["allocations/notice"] = static_cast<double>(allocations) / (state.iterations() * Notices);
    Engine::Shutdown();
}
BENCHMARK(GuildWarAttackNotices)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
