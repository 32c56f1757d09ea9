#pragma once

#include "engine/movie/movie_stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class Material;
class RawImage;

/// Owns a movie player, updates it while it is active, and shows its picture: in a material if it has one, and
/// otherwise in a `RawImage`, which is clear while there is no picture.
class MovieController : public Component {
public:
    const Ref<MovieStream>& Player() const { return player; }
    void Play();
    /// Stops the movie and lets go of its picture at once: a controller that is off, as under a screen that covers it,
    /// updates nothing, and would keep the last picture for as long as it stays off.
    void Stop();
    void SetPlayOnStart(bool value) { playOnStart = value; }
    /// The picture becomes the material's texture of that name.
    void SetMaterial(Ref<Material> value, std::string property);

    /// Called by itself while the component is active.
    void UpdatePlayer();

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override { UpdatePlayer(); }
    /// A movie that cannot be seen holds no decoder: it goes on from where it stood once it can be seen again.
    void OnEnable() override { player->Resume(); }
    void OnDisable() override { player->Suspend(); }
    void OnAppPause(bool paused) override;
    void OnDestroy() override { player->Dispose(); }

    /// Takes the place of pausing and resuming along with the application.
    std::function<void(bool paused)> OnApplicationPauseCallback;

private:
    void ShowPicture();

    /// That of this object, made if need be, unless the layout names another.
    OptionalHandle<RawImage> movieImage;
    Ref<Material> movieMaterial;
    std::string textureProperty = "_MainTex";
    /// A built-in movie to begin with.
    std::string moviePath;
    bool loop = false;
    bool playOnStart = false;
    FIELDS(movieImage, movieMaterial, textureProperty, moviePath, loop, playOnStart)

    const Ref<MovieStream> player = New<MovieStream>();
    Ref<Texture> blank;
    bool wasPaused = false;
};

} // namespace Orvel
