#include "base/containers/collections.h"
#include "bench/used_device.h"
#include "core/objects/component_locator.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_chat_message.h"
#include "town/gvg/chat/gvg_chat.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/view_names.h"

#include <benchmark/benchmark.h>
#include <models/gvg_chat_message.pb.h>

namespace Orvel {
namespace {

constexpr int Lines = 5000;

Ref<GvgChatMessage> Line(uint64_t serial)
{
    Protobufs::GvgChatMessage line;
    line.set_serial_number(serial);
    line.set_sender_type(2);
    line.set_sender_name("Moonlit Parade fan");
    line.set_message(fmt::format("Line {} of the war: hold the harbour and mind the boathouse!", serial));
    return New<GvgChatMessage>(line);
}

/// The war's map of the sample player with its chat opened on 5,000 lines.
GvgChat::GvgChatList& ChatOfManyLines()
{
    return *KeptForTheBenchmark([] {
        UsedDevice& device = SampleTown();
        device.game.realtimeTransfers = [] {
            const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
            return handler ? handler->PendingAnswerCount() : 0;
        };
        // The season comes with the battle list, and the first looks have been seen: the map comes up alone.
        QueueRequest(BattleListRequest());
        device.game.Settle();
        GvgFirstLook::SaveLastSeasonResult();
        GvgFirstLook::SaveSeasonMusic();
        GvgFirstLook::SaveClassAnnouncement();
        GvgFirstLook::SaveRecommendMember();
        const auto map = New<GvgMapProperties>();
        map->SetBattleGroupId(StandIn::WarServer::OwnGroup);
        device.game.Open(ViewNames::TownGvgMap, map);
        device.game.Until([] { return EntityRepository::Get<GvgEntity>()->IsInitializedZem; }, "the war");
        device.game.Settle().Advance(1);

        const auto war = EntityRepository::Get<GvgEntity>();
        war->IsNeedRequestChatMessages = false;
        war->ChatMessageList.clear();
        for (uint64_t serial = 1; serial <= Lines; ++serial)
            war->ChatMessageList.push_back(Line(serial));
        const auto found =
            device.game.Find("goRootUI")->GetComponentInChildren<GvgChat::GvgChatList>(Inactive::Include);
        device.game.Tap("chatButton").Advance(1);
        found->Refresh();
        return std::make_unique<Handle<GvgChat::GvgChatList>>(found);
    });
}

/// The same measure that a new line's cell takes, on the list's own measuring text.
void GuildWarChatMeasureLine(benchmark::State& state)
{
    GvgChat::GvgChatList& list = ChatOfManyLines();
    const auto texts = Where(list.GetComponentsInChildren<Text>(Inactive::Include), [](const Handle<Text>& text) {
        return text->GetObject()->Name() == "targetPrototypeText";
    });
    if (texts.size() != 1)
        return state.SkipWithError("the list has no measuring text");
    const Handle<Text> sample = texts[0];
    uint64_t serial = 1'000'000;
    for (auto _ : state) {
        const GvgChat::ChatCellModel model(Line(++serial));
        sample->GetRectTransform()->SetSizeDelta({640, 0});
        sample->SetText(model.Message);
        benchmark::DoNotOptimize(sample->PreferredHeight());
    }
}
BENCHMARK(GuildWarChatMeasureLine)->Unit(benchmark::kMicrosecond);

/// Target: at most 3 times `GuildWarChatMeasureLine`. One line more told to a chat of 5,000, and the list refreshed.
void GuildWarChatOneMoreLine(benchmark::State& state)
{
    GvgChat::GvgChatList& list = ChatOfManyLines();
    if (list.Models().size() < Lines)
        return state.SkipWithError("the chat does not show its lines");
    // Each measure starts from the same 5,000 lines, whatever the last one told: a chat that grew by every line that
    // each measure had added took longer to lay out with each measure.
    const auto war = EntityRepository::Get<GvgEntity>();
    war->ChatMessageList.resize(Lines);
    list.Refresh();
    uint64_t serial = war->ChatMessageList.back()->SerialNumber;
    const int measuredBefore = list.MeasuredCount();
    for (auto _ : state) {
        war->ChatMessageList.push_back(Line(++serial));
        list.Refresh();
    }
    state.counters["measured_per_line"] =
        static_cast<double>(list.MeasuredCount() - measuredBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(GuildWarChatOneMoreLine)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
