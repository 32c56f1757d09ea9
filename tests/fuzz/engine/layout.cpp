#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "tests/fuzz/fuzz_target.h"

// A layout, as one from a bundle is built: its includes, styles and pictures come from the layouts that ship with the
// client. A fault is a `LayoutError` that names the file and line.
FUZZ_TARGET({
    .name = "layout",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Tolerating<LayoutError>([&] {
                const Markup root = Markup::Parse(bytes, "Fuzz.xml");
                if (root.IsNode())
                    DestroyImmediate(Layouts::Build(root, "Fuzz"));
            });
            Engine::Step(0);
        },
    .seeds = [](Orvel::Seeds& seeds) { seeds.AddFiles(seeds.Source() / "assets/builtin", ".xml"); },
    .setUp = [] { Orvel::Resources::SetDirectory(Orvel::ContentDirectory() / "builtin"); },
});
