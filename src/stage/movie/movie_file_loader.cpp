/*
 * Fetches a movie if the device lacks it, gives it to the controller's stream, then polls that
 * stream each frame until it is ready or in error, and hands it to the caller.
 */
#include "stage/movie/movie_file_loader.h"

#include "base/log.h"
#include "content/files/raw_asset.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(MovieFileLoader);

void MovieFileLoader::Download(const std::string& path, Callback callback)
{
    // Ends the earlier fetch and wait first, so neither can answer through the new callback.
    request.DropAll();
    onComplete = std::move(callback);
    movieMaterial->SetPlayOnStart(false);
    RawAsset::DownloadIfNeeded(path, request, [this, path](const std::optional<std::string>& devicePath) {
        if (!movieMaterial)
            return;
        if (!movieMaterial->Player()->SetFile(devicePath.value_or("")))
            LogError("The movie '{}' is not on the device.", path);
        RunRoutine(request, Complete());
    });
}

Routine MovieFileLoader::Complete()
{
    while (movieMaterial) {
        const Ref<MovieStream> player = movieMaterial->Player();
        if (player->Status() == MovieStatus::Ready || player->Status() == MovieStatus::Error) {
            if (const Callback callback = std::exchange(onComplete, {}))
                callback(player);
            co_return;
        }
        if (player->Status() == MovieStatus::Stop)
            player->Prepare();
        // An inactive controller gets no update of its own, so the wait drives it.
        if (!movieMaterial->IsActiveInHierarchy())
            movieMaterial->UpdatePlayer();
        co_await NextFrame();
    }
}

} // namespace Orvel
