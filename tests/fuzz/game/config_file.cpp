#include "engine/services/config_file.h"
#include "base/io/files.h"
#include "tests/fuzz/fuzz_target.h"

#include <unistd.h>

namespace Orvel {
namespace {

std::filesystem::path FuzzConfigFile()
{
    return std::filesystem::temp_directory_path() / fmt::format("orvel-fuzz-{}.conf", getpid());
}

} // namespace
} // namespace Orvel

// The configuration file, with the keys that the client declares. What it cannot take is a `ConfigError`, which the
// program reports before it opens a window.
FUZZ_TARGET({
    .name = "config_file",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            ReplaceFile(FuzzConfigFile(), bytes);
            Tolerating<ConfigError>([] { ConfigFile::Load(FuzzConfigFile()); });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.Add("# The stand-in's servers\nproduction.api_host = 127.0.0.1:4431\nproduction.content_host = "
                      "127.0.0.1:4432\ncontent.key1 = MDEyMzQ1Njc4OWFiY2RlZg==\napp_version = 1.2.3\n");
            seeds.Add("device.class = detect\ndevice.free_megabytes = 512\nca_file = ../certificates/ca.pem\n");
        },
    .setUp = [] { std::atexit([] { std::filesystem::remove(Orvel::FuzzConfigFile()); }); },
});
