#include "base/json/json.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>

namespace Orvel {
namespace {

struct BenchSkill {
    int64_t skill_id = 4'000'000'123;
    int level = 12;
    FIELDS(skill_id, level)
};

struct BenchCard {
    int64_t serial_id = 9'000'000'000'001;
    int card_id = 3001;
    int level = 57;
    float rate = 1.25f;
    bool is_locked = true;
    std::string inserted_at = "2024-04-01T12:00:00+09:00";
    std::vector<Ref<BenchSkill>> skills;
    FIELDS(serial_id, card_id, level, rate, is_locked, inserted_at, skills)
};

struct BenchAnswer {
    std::vector<Ref<BenchCard>> cards;
    FIELDS(cards)
};

const std::string& FiveMegabytes()
{
    static const std::string text = [] {
        const Ref<BenchCard> card = New<BenchCard>();
        card->skills = {New<BenchSkill>(), New<BenchSkill>()};
        return ToJson(BenchAnswer{std::vector(5'000'000 / ToJson(*card).size(), card)});
    }();
    return text;
}

/// Both parses are measured with the heap keeping what it frees. The C library hands the free end of its heap back once
/// it passes a threshold, which the game sets at 8 MB: a bare document's nodes come to about that much, and were handed
/// back and taken again at each parse in one process and not in the next, as the heap's other blocks fell. Handing
/// pages back is no part of either parse.
void KeepFreedPages()
{
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

void JsonBareDocument(benchmark::State& state)
{
    KeepFreedPages();
    const std::string& text = FiveMegabytes();
    for (auto _ : state) {
        rapidjson::Document document;
        benchmark::DoNotOptimize(document.Parse(text.c_str()).HasParseError());
    }
}

/// Target: at most 1.5 times the bare document.
void JsonIntoRecords(benchmark::State& state)
{
    KeepFreedPages();
    const std::string& text = FiveMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(FromJson<BenchAnswer>(text));
}

BENCHMARK(JsonBareDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonIntoRecords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
