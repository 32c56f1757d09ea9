/*
 * Times a refresh of the equipment list, a plain stable sort of the same pieces to set it against,
 * and a frame that takes in a burst of piece updates. Each benchmark first asks for the same kept
 * device, whose server documents are edited before the game launches. After that the pieces are
 * read from the entity repository or the open list, so the device has to be asked for first.
 */
#include "base/containers/collections.h"
#include "bench/stable_order.h"
#include "bench/used_device.h"
#include "engine/reactive/broker.h"
#include "messages/equipment_messages.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/inventory_messages.h"
#include "view/view_names.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

using Inventory::InventoryListEquipment;

constexpr int SparePieces = 2000;
// The burst indexes the piece list directly with 0 to 199, so this must not exceed the number of
// pieces in the inventory.
constexpr int UpdatesInAFrame = 200;

/// The inventory open on its equipment tab, over the sample's spare pieces copied out to 2,000, each a little stronger
/// than the one before so that the scores differ.
UsedDevice& InventoryWithManyPieces()
{
    return KeptForTheBenchmark([] {
        auto used = std::make_unique<UsedDevice>();
        UsedDevice& device = *used;
        device.servers.api.EditDocument("shared/cards/equipments", [](JsonValue& pieces) {
            JsonValue::Array spare;
            for (const JsonValue& piece : pieces.Items())
                if (!piece.Find("unit_id") || piece["unit_id"].Int() == 0)
                    spare.push_back(piece);
            // Counted before the loop adds anything, so that the size less the worn pieces is the
            // number of spares. With 10 worn and 20 spare, the loop adds 1,980 and stops at 2,010
            // in all. It needs at least one spare to copy, as the index is taken modulo their
            // count.
            const size_t worn = pieces.Items().size() - spare.size();
            for (int n = 0; pieces.Items().size() - worn < SparePieces; ++n) {
                JsonValue piece = spare[static_cast<size_t>(n) % spare.size()];
                piece["player_equipment_id"] = 100'000 + n;
                // Runs from 0 to 96 and starts again: copy 97 gets 0, as copy 0 did.
                piece["strength"] = n % 97;
                pieces.Items().push_back(std::move(piece));
            }
        });
        device.servers.api.EditDocument("shared/initialize/cards",
                                        [](JsonValue& cards) { cards["max_equipment_count"] = 2 * SparePieces; });
        device.game.Launch().StartInTown();
        device.game.Open(ViewNames::TownInventory).Settle().Advance(1);
        return used;
    });
}

/// One refresh of the list: the pieces read, sorted, filtered, counted and the visible cells drawn again. Target: at
/// most 3 times `InventoryEquipmentRefreshBaseline`.
void InventoryEquipmentRefresh(benchmark::State& state)
{
    InventoryWithManyPieces();
    const auto list = FindComponent<InventoryListEquipment>();
    if (!list)
        return state.SkipWithError("the equipment list is not open");
    // A list showing fewer pieces would time less work and still look like a valid result.
    if (Count(list->DisplayModels()) != SparePieces)
        return state.SkipWithError("the list does not show the pieces made for it");
    for (auto _ : state) {
        list->Refresh(false);
        benchmark::DoNotOptimize(list->DisplayModels().data());
    }
}
BENCHMARK(InventoryEquipmentRefresh)->Unit(benchmark::kMicrosecond);

/// The same order by the standard stable sort, over keys worked out beforehand.
void InventoryEquipmentRefreshBaseline(benchmark::State& state)
{
    InventoryWithManyPieces();
    const EquipmentList pieces = InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments());
    using Key = std::tuple<int, bool, int, int, int, int>;
    // Tuples compare from the first field on, smallest first: false puts set equipment ahead, and
    // a negated grade puts 5 (-5) before 3 (-3).
    const auto keys = Select(pieces, [](const Ref<EquipmentEquipment>& piece) {
        const auto row = piece->EquipmentData();
        return Key{piece->AuraEffectColorTypeSortOrder(),
                   !piece->IsSetEquipment(),
                   -piece->grade_type,
                   ToInt(row->EquipmentType),
                   ToInt(row->EquipableUnitType),
                   -piece->Score()};
    });
    MeasureStableOrder(state, keys);
}
BENCHMARK(InventoryEquipmentRefreshBaseline)->Unit(benchmark::kMicrosecond);

/// 200 pieces updated by one answer, and the frame after it. Target: one rebuild of the list a frame.
void InventoryEquipmentUpdateBurst(benchmark::State& state)
{
    UsedDevice& device = InventoryWithManyPieces();
    const EquipmentList pieces = InInventory(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments());
    Lifetime counting;
    int64_t rebuilds = 0;
    Broker::Receive<Inventory::InventoryUpdatedAlertMessage>().Subscribe(
        counting, [&](const Inventory::InventoryUpdatedAlertMessage& message) {
            if (message.TabType == InventoryTabType::Equipment)
                ++rebuilds;
        });
    for (auto _ : state) {
        for (int n = 0; n < UpdatesInAFrame; ++n) {
            const auto& piece = pieces[static_cast<size_t>(n)];
            // Before and after are the same piece, so only the message's handling is timed, with
            // no change of data.
            Broker::Publish<IUpdatePlayerEquipmentMessage>(
                UpdatePlayerEquipmentMessage{{.Sender = nullptr, .Before = piece, .After = piece}});
        }
        device.game.Step();
    }
    // 20 rebuilds over 20 frames give 1; a rebuild for each message would give 200.
    state.counters["rebuilds_per_frame"] = static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(InventoryEquipmentUpdateBurst)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
