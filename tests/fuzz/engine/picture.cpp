#include "engine/render/picture.h"
#include "tests/fuzz/fuzz_target.h"

#include <fmt/core.h>

#include <cstdlib>

// PNG and JPEG from bundles and the server's banners. A damaged one decodes to nothing, and what decodes has the size
// that its header tells, which the loads of one picture share it by.
FUZZ_TARGET({
    .name = "picture",
    .run =
        [](std::string_view bytes) {
            const std::optional<Orvel::Picture> picture = Orvel::Picture::Decode(bytes);
            const std::optional<Orvel::PictureSize> size = Orvel::Picture::SizeOf(bytes);
            if (picture && size != Orvel::PictureSize{picture->Width(), picture->Height()}) {
                fmt::print(stderr, "Decoded at {} by {}, which its header does not tell\n", picture->Width(),
                           picture->Height());
                std::abort();
            }
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.AddFiles(seeds.Content() / "builtin", ".png", 60);
            seeds.AddFiles(seeds.Content() / "maintenance", ".jpg", 20);
            seeds.AddFiles(seeds.Content() / "builtin", ".jpg", 40);
        },
});
