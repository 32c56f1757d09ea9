#include "engine/render/picture.h"
#include "tests/fuzz/fuzz_target.h"

// PNG and JPEG from bundles and the server's banners. A damaged one decodes to nothing.
FUZZ_TARGET({
    .name = "picture",
    .run = [](std::string_view bytes) { Orvel::Picture::Decode(bytes); },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.AddFiles(seeds.Content() / "builtin", ".png", 60);
            seeds.AddFiles(seeds.Content() / "maintenance", ".jpg", 20);
            seeds.AddFiles(seeds.Content() / "builtin", ".jpg", 40);
        },
});
