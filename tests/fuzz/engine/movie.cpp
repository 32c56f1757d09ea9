#include "base/io/files.h"
#include "base/numbers/numeric.h"
#include "engine/audio/waveform.h"
#include "engine/movie/movie_file.h"
#include "tests/fuzz/fuzz_target.h"

#include <unistd.h>

namespace Orvel {
namespace {

std::filesystem::path MovieFilePath()
{
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / fmt::format("orvel-fuzz-movie-{}", getpid());
    return path;
}

} // namespace
} // namespace Orvel

// A movie from the content, opened and played as the movie stream plays it on a worker: its sound decoded, its first
// frames in turn and back to the start, as a loop returns. The stream ends the movie on any `std::exception`.
FUZZ_TARGET({
    .name = "movie",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            ReplaceFile(MovieFilePath(), bytes);
            Tolerating<std::exception>([&] {
                MovieFile movie(MovieFilePath());
                const MovieInfo& info = movie.Info();
                if (info.hasSound) {
                    New<Waveform>(RoundToLong(info.Seconds() * AudioRate), [] {
                        return std::make_unique<MediaReader>(MovieFilePath(), MediaReader::Track::Sound);
                    })->DecodeNow();
                }
                // A jump to the last frame would decode the whole of a movie with one key frame, which takes a loaded
                // machine past the time limit; a loop's return to the start seeks all the same.
                for (const int64_t number : {0, 1, 2, 0})
                    movie.ReadFrame(number);
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            // Those of the tutorial have sound.
            seeds.AddFiles(seeds.Content() / "builtin/Movies", ".usm", 2);
            seeds.AddFiles(seeds.Content() / "DlcAssets", ".usm", 2);
        },
    .setUp =
        [] {
            // Made before the handler is registered, so that it is destroyed after the handler has run.
            Orvel::MovieFilePath();
            std::atexit([] { std::filesystem::remove(Orvel::MovieFilePath()); });
        },
});
