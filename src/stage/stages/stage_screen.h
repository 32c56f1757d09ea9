#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace Orvel {

class MovieController;
class MovieFileLoader;
class MovieStream;
class OffscreenRenderingCamera;
class Renderer3D;

/// Plays movies on a stage's big screen. Once it has a player it replays that movie, whatever path it is given, until
/// it is cleared. The movie is drawn on the material of the screen that it stands on.
class StageScreenRenderMovie final : public Component {
public:
    void LoadMovieIfNeededAndPlay(const std::string& moviePath, int64_t startFrame);
    void LoadMovieIfNeededAndPrepare(const std::string& moviePath);
    /// Also leaves the screen's picture to others until a movie plays again.
    void StopMovie();
    void Clear() { moviePlayer = nullptr; }

    void OnWake() override;

private:
    Handle<MovieFileLoader> movieLoader;
    Handle<MovieController> movieController;
    FIELDS(movieLoader, movieController)

    Ref<MovieStream> moviePlayer;
};

/// Puts the live picture of the stage on its big screen, fitted to the device's proportions.
class StageScreenRenderTexture final : public Component {
public:
    /// Width to height, for which the screen is authored.
    static constexpr float ReferenceRatio = 1.7786666f;

    /// Hands its picture to the stage's off-screen camera.
    class StageScreenRenderImageEffect final : public ImageEffect {
    public:
        Handle<Orvel::OffscreenRenderingCamera> OffscreenRenderingCamera;
        void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;
    };

    bool EnableOffscreenRT() const { return enableOffscreenRT; }
    /// From then on the screen shows the copy, also once the capture makes it anew at another size, except while a
    /// movie plays on it again.
    void SetRenderTexture();
    /// The picture is copied at the level's size, and by this effect when the post effect is off.
    void OnGraphicsLevelChanged();

    void OnWake() override;

private:
    Handle<Renderer3D> stageScreen;
    Handle<Camera> renderCamera;
    Handle<OffscreenRenderingCamera> offScreenCamera;
    bool enableOffscreenRT = true;
    FIELDS(stageScreen, renderCamera, offScreenCamera, enableOffscreenRT)

    void FollowCapture();

    Vector3 defaultScreenPosition{0};
    Handle<StageScreenRenderImageEffect> stageScreenEffect;
    bool showsCapture = false;
};

/// Tells the capture whether any camera sees the screen.
class StageScreenRenderCulling final : public Component {
public:
    /// Always true when culling is off.
    bool Visible() const { return !cullingEnabled || visible; }
    void SetVisible(bool value) { visible = value; }

    void OnWake() override;

private:
    bool cullingEnabled = true;
    FIELDS(cullingEnabled)

    bool visible = false;
};

/// The screen's switchboard: a movie, or the live picture.
class StageScreenRender final : public Component {
public:
    /// Shows the live picture, stopping the movie first when asked.
    void SetRenderTexture(bool stopMovie);

    void OnWake() override;

private:
    Handle<StageScreenRenderTexture> stageScreenRenderTexture;
    Handle<StageScreenRenderMovie> stageScreenRenderMovie;
    FIELDS(stageScreenRenderTexture, stageScreenRenderMovie)
};

} // namespace Orvel
