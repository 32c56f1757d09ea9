#include "base/json/json.h"
#include "masterdata/events/game_mode.h"
#include "network/apis/units/battle_records.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/sample_game.h"
#include "tests/support/directories.h"
#include "tools/standin/battle_log.h"
#include "town/battle/playback/state_context.h"
#include "town/battle/playback/summary_lines.h"

namespace Orvel {
namespace {

/// A battle as an answer carries it: the server's log, what the replay shows it with, and the mode it was fought in.
struct BattleLogFile {
    Ref<BattleBattleResult> result;
    Ref<BattleBattleResource> resource;
    Orvel::GameMode mode = GameMode::pvp_attack;
    FIELDS(result, resource, mode)
};

class FuzzedBattle final : public IBattleResult {
public:
    explicit FuzzedBattle(BattleLogFile file) : file(std::move(file)) {}

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return file.result; }
    Ref<BattleBattleResource> BattleResource() const override { return file.resource; }
    Orvel::GameMode GameMode() const override { return file.mode; }

private:
    BattleLogFile file;
};

} // namespace
} // namespace Orvel

// A battle's log from the server, replayed as a skip replays it: the avatars and the timeline built from the log, every
// action applied to the model, and the lines that open and close the message log. The answer's reader refuses what is
// not JSON of the log's form; the battle's routine logs whatever the replay throws, and each action is guarded alike.
FUZZ_TARGET({
    .name = "battle_logs",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            using namespace Orvel::Battle;
            BattleLogFile file;
            try {
                FromJsonOverwrite(bytes, file);
            } catch (const JsonError&) {
                return;
            }
            MessageBroker broker;
            StateContextBase context{{}, broker, {}};
            context.IsPlayerAttack = true;
            Tolerating<std::exception>([&] {
                context.SetBattleResult(New<FuzzedBattle>(std::move(file)));
                StartLines(context);
                for (const Ref<BattleActionBase>& action : context.BattleActions) {
                    Tolerating<std::exception>([&] { action->Execute(context); });
                    context.CalculateAppealGauge();
                }
                ResultLines(context);
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            UseSampleGame();
            // Every kind of effect turns up over a few seeds, and each side wins some.
            const std::filesystem::path answers = SourceDirectory() / "assets/server";
            for (uint32_t seed = 1; seed <= 12; ++seed) {
                const StandIn::BattleLog log =
                    StandIn::Fight({.attack = StandIn::RivalSide(answers, "sample-player", "Daybreak", 12),
                                    .defense = StandIn::RivalSide(answers, "rival-1", "Moonrise", 14),
                                    .attackerWins = seed % 3 != 0,
                                    .seed = seed,
                                    .turns = 1 + static_cast<int>(seed % 4),
                                    .musicId = 1});
                JsonValue file;
                file["result"] = log.result;
                file["resource"] = log.resource;
                file["mode"] = ToInt(seed % 2 == 0 ? GameMode::pvp_attack : GameMode::gvg);
                seeds.Add(file.ToJson());
            }
        },
    .setUp = [] { Orvel::SignInSamplePlayer(); },
});
