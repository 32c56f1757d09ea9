#include "base/io/compression.h"
#include "base/io/crypto.h"
#include "base/io/files.h"
#include "core/settings/cryption.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/sample_game.h"

// Enciphered content files and the device's credentials, with the content key: the wrong key or damaged data is a
// `CryptoError` or a `CompressionError`. An odd first byte reads the rest as Base64 text, as credentials are stored.
FUZZ_TARGET({
    .name = "cipher",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            if (bytes.empty())
                return;
            static const Cryption cryption;
            const bool isText = bytes.front() % 2 == 1;
            bytes.remove_prefix(1);
            Tolerating<CryptoError, CompressionError>([&] {
                if (isText)
                    cryption.DecryptText(bytes);
                else
                    cryption.Decrypt(bytes);
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            using namespace Orvel;
            UseSampleGame();
            const Cryption cryption;
            seeds.Add('\0' + cryption.Encrypt("short"));
            seeds.Add('\0' + cryption.Encrypt(std::string(3000, 'x') + "and a longer text, which is compressed first"));
            seeds.Add('\1' + cryption.EncryptText(R"({"user_id":"1","token":"secret"})"));
            for (const auto& entry : std::filesystem::directory_iterator(seeds.Content() / "DlcAssets")) {
                for (const auto& file : std::filesystem::directory_iterator(entry.path() / "scrambles")) {
                    if (file.file_size() <= (1 << 20))
                        seeds.Add('\0' + ReadFile(file.path()));
                }
            }
        },
    .setUp = [] { Orvel::UseSampleGame(); },
});
