/*
 * Each input replaces the settings file, is read back through the getters, then changed and saved,
 * with the data home pointed at a temporary folder of this process.
 */
#include "engine/storage/stored_settings.h"
#include "base/io/files.h"
#include "tests/fuzz/fuzz_target.h"

#include <unistd.h>

// The settings file on the device, read on first use. A damaged one is set aside and logged; nothing escapes.
FUZZ_TARGET({
    .name = "stored_settings",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            // Comes before the file is replaced, so that the first getter reads this input and not
            // values kept from the last.
            StoredSettings::Unload();
            ReplaceFile(StoredSettings::FilePath(), bytes);
            StoredSettings::GetInt("count");
            StoredSettings::GetString("name");
            StoredSettings::HasKey("");
            StoredSettings::SetInt("count", 1);
            StoredSettings::Save();
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            seeds.Add(R"({"count":3,"name":"Aoi","flags":"1,2,3"})");
            seeds.Add(R"({"ints":{"count":3},"strings":{"name":"Aoi"}})");
        },
    .setUp =
        [] {
            // The process id keeps parallel runs apart. Being static, it needs no capture in the
            // exit handler, and being made before that is registered, it outlives it.
            static const std::filesystem::path device =
                std::filesystem::temp_directory_path() / fmt::format("orvel-fuzz-{}", getpid());
            setenv("XDG_DATA_HOME", device.c_str(), 1);
            std::atexit([] { std::filesystem::remove_all(device); });
        },
});
