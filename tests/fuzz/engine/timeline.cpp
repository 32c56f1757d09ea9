#include "engine/layout/layout_tree.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "tests/fuzz/fuzz_target.h"

// A timeline, read as the content's loader reads one: a `<timeline>` element over the bound timeline's fields. The load
// runs in a routine, whose errors the frame loop catches and logs.
FUZZ_TARGET({
    .name = "timeline",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<std::exception>([&] {
                const Markup root = Markup::Parse(bytes, "Fuzz.xml");
                if (root.tag != "timeline")
                    return;
                BoundTimeline timeline;
                ReadRecord(root, TypeOf<BoundTimeline>(), &timeline, Resources::Source());
            });
            Engine::Step(0);
        },
    .seeds = [](Orvel::Seeds& seeds) { seeds.AddFiles(seeds.Source() / "assets/bundles/Stages", ".xml"); },
    .setUp = [] { Orvel::Resources::SetDirectory(Orvel::ContentDirectory() / "builtin"); },
});
