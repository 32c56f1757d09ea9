#include "network/entities/guild/gvg_entity.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/gvg_war.h"
#include "tests/fuzz/game/support/sample_game.h"

// The guild war's messages from its realtime server, into the entity. The realtime client hands a listener whatever a
// delivery throws, as a session error. The war starts again every so often, so that state cannot pile up.
FUZZ_TARGET({
    .name = "gvg_protocol",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            static Ref<GvgEntity> war;
            static int runs = 0;
            if (runs++ % 256 == 0)
                war = StartWar();
            Tolerating<std::exception>([&] { DeliverToWar(*war, bytes); });
        },
    .seeds = [](Orvel::Seeds& seeds) { Orvel::AddWarSeeds(seeds); },
    .setUp = [] { Orvel::UseSampleGame(); },
});
