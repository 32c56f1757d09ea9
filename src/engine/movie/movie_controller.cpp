/*
 * Connects a movie player to the place where its picture appears. Waking, stopping, changing the
 * material and each update end in ShowPicture(), which sends the player's current picture, or a
 * blank one, to the material if there is one and else to the image.
 */
#include "engine/movie/movie_controller.h"

#include "engine/render/material.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {

REGISTER_COMPONENT(MovieController);
REGISTER_METHOD(MovieController, Play);

void MovieController::OnWake()
{
    // An image is made only for an object with a RectTransform and no target yet.
    if (!movieImage && !movieMaterial && GetRectTransform())
        movieImage = GetOrAddComponent<RawImage>();
    if (!moviePath.empty()) {
        player->SetFile(moviePath);
        player->SetLoop(loop);
    }
    ShowPicture();
}

void MovieController::OnStart()
{
    if (playOnStart)
        Play();
}

void MovieController::Play()
{
    player->Start();
}

void MovieController::Stop()
{
    player->Stop();
    ShowPicture();
}

void MovieController::SetMaterial(Ref<Material> value, std::string property)
{
    movieMaterial = std::move(value);
    textureProperty = std::move(property);
    ShowPicture();
}

void MovieController::UpdatePlayer()
{
    player->Update();
    ShowPicture();
}

void MovieController::ShowPicture()
{
    if (!blank)
        blank = New<Texture>(Picture(1, 1));
    const Ref<Texture> picture = player->CurrentPicture() ? player->CurrentPicture() : blank;
    if (movieMaterial)
        movieMaterial->SetTexture(textureProperty, picture);
    else if (movieImage && movieImage->GetTexture() != picture)
        movieImage->SetTexture(picture);
}

void MovieController::OnAppPause(bool paused)
{
    if (OnApplicationPauseCallback)
        return OnApplicationPauseCallback(paused);
    // Remembers a pause made before the application's own, so that returning to the application
    // does not start a movie that was already paused.
    if (paused)
        wasPaused = player->IsPaused();
    player->Pause(paused || wasPaused);
}

} // namespace Orvel
