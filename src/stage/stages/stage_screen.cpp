/*
 * Switches a stage's big screen between a movie and the live picture of the stage.
 * StageScreenRender turns broker messages into calls on the movie component, which keeps its
 * player once downloaded, or on the texture component, which fits the screen to the device and
 * puts the off-screen camera's copy on its material. The movie controller's enabled state settles
 * who has the picture: while a controller on the screen is enabled, the capture holds back. The
 * movie is therefore stopped before the capture is shown.
 */
#include "stage/stages/stage_screen.h"

#include "core/objects/component_locator.h"
#include "engine/movie/movie_controller.h"
#include "engine/reactive/broker.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/movie/movie_file_loader.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_messages.h"

namespace Orvel {

REGISTER_COMPONENT(StageScreenRenderMovie);
REGISTER_COMPONENT(StageScreenRenderTexture);
REGISTER_COMPONENT_AS(StageScreenRenderTexture::StageScreenRenderImageEffect, "StageScreenRenderImageEffect");
REGISTER_COMPONENT(StageScreenRenderCulling);
REGISTER_COMPONENT(StageScreenRender);

void StageScreenRenderMovie::OnWake()
{
    if (const auto screen = GetComponent<Renderer3D>(); screen && screen->SharedMaterial())
        movieController->SetMaterial(screen->SharedMaterial(), "_MainTex");
}

void StageScreenRenderMovie::LoadMovieIfNeededAndPlay(const std::string& moviePath, int64_t startFrame)
{
    // StopMovie leaves the controller disabled, so it is enabled again before a player starts.
    movieController->SetEnabled(true);
    if (!moviePlayer) {
        movieLoader->Download(moviePath, [this, startFrame](const Ref<MovieStream>& player) {
            moviePlayer = player;
            moviePlayer->SetSeekPosition(startFrame);
            moviePlayer->Start();
        });
        return;
    }
    // A movie that is already playing goes on from where it is, and the new startFrame is ignored.
    if (moviePlayer->Status() == MovieStatus::Playing)
        return;
    moviePlayer->SetSeekPosition(startFrame);
    moviePlayer->Start();
}

void StageScreenRenderMovie::LoadMovieIfNeededAndPrepare(const std::string& moviePath)
{
    movieController->SetEnabled(true);
    if (moviePlayer)
        return moviePlayer->PrepareForRendering();
    movieLoader->Download(moviePath, [this](const Ref<MovieStream>& player) {
        moviePlayer = player;
        moviePlayer->PrepareForRendering();
    });
}

void StageScreenRenderMovie::StopMovie()
{
    // The player in moviePlayer is kept, so the next play seeks and starts it without another
    // download.
    movieController->Player()->Stop();
    // A stopped controller would go on putting its last picture on the screen.
    movieController->SetEnabled(false);
}

void StageScreenRenderTexture::OnWake()
{
    // Kept because SetRenderTexture moves the screen: each fit starts from this position, so
    // repeated calls do not add up their offsets.
    defaultScreenPosition = stageScreen->GetTransform()->LocalPosition();
    // The handle is tested again inside the callback, since the component can be gone by the time
    // the camera asks; the screen then counts as unseen.
    if (const auto culling = stageScreen->GetComponent<StageScreenRenderCulling>())
        offScreenCamera->SetStageScreenVisibility([culling] { return culling && culling->Visible(); });
    stageScreen->OnWillRender().Subscribe(this, [this](const Camera&) { FollowCapture(); });
}

void StageScreenRenderTexture::SetRenderTexture()
{
    stageScreen->SetEnabled(true);
    showsCapture = true;
    FollowCapture();
    const Vector2 pixels = renderCamera->PixelSize();
    // Half the difference in ratio both lowers and flattens the screen. At 2400 by 1080 pixels the
    // ratio is 2.222 and the offset about 0.222, so the screen sinks by 0.222 and its height scale
    // becomes 0.778. A 4 to 3 display gives about -0.223, which raises it and stretches the height
    // to 1.223.
    const float offset = (pixels.x / pixels.y - ReferenceRatio) * 0.5f;
    const Handle<Transform> screen = stageScreen->GetTransform();
    screen->SetLocalPosition({defaultScreenPosition.x, defaultScreenPosition.y - offset, defaultScreenPosition.z});
    screen->SetLocalScale({1, 1 - offset, 1});
}

void StageScreenRenderTexture::FollowCapture()
{
    // The copy is made on the first frame that the screen is seen, and anew when its size changes; until the first,
    // the screen keeps what it showed. A movie that plays again has the screen while it plays.
    const Ref<Material> material = stageScreen->SharedMaterial();
    if (!showsCapture || !material || !offScreenCamera->ScreenShotRT())
        return;
    if (const auto movie = stageScreen->GetComponent<MovieController>(); movie && movie->IsEnabled())
        return;
    // Leaves the material alone while the copy is the same one, and picks up a new copy at the
    // next render.
    if (material->MainTexture() != offScreenCamera->ScreenShotRT())
        material->SetMainTexture(offScreenCamera->ScreenShotRT());
}

void StageScreenRenderTexture::OnGraphicsLevelChanged()
{
    const auto settings = ComponentLocator::GetOrNull<GraphicsSettings>();
    if (!settings || !settings->ActiveProfile())
        return;
    const GraphicsProfile& profile = *settings->ActiveProfile();
    offScreenCamera->SetScreenShotRenderScaler(profile.stageScreenRenderScaler);
    if (profile.postProcessSetting.postProcessEnabled) {
        // The post effect hands the finished picture to the capture itself.
        if (stageScreenEffect)
            stageScreenEffect->SetEnabled(false);
        return;
    }
    if (!stageScreenEffect)
        stageScreenEffect = renderCamera->AddComponent<StageScreenRenderImageEffect>();
    stageScreenEffect->OffscreenRenderingCamera = offScreenCamera;
    stageScreenEffect->SetEnabled(true);
}

void StageScreenRenderTexture::StageScreenRenderImageEffect::OnRenderImage(const RenderTexture& source,
                                                                           const RenderTexture& destination)
{
    if (OffscreenRenderingCamera)
        OffscreenRenderingCamera->RenderImage(source);
    // Runs with or without a camera, so the picture passes through this effect unchanged.
    Renderer::Blit(source, destination);
}

void StageScreenRenderCulling::OnWake()
{
    // The flag starts false, so with culling on the screen counts as unseen until a change is
    // reported or SetVisible is called.
    if (const auto renderer = GetComponent<Renderer3D>())
        renderer->OnVisibilityChanged().Subscribe(this, [this](bool isVisible) { visible = isVisible; });
}

void StageScreenRender::OnWake()
{
    Broker::Receive<StageScreenMovieMessage>().Subscribe(this, [this](const StageScreenMovieMessage& message) {
        stageScreenRenderMovie->LoadMovieIfNeededAndPlay(message.MoviePath, 0);
    });
    Broker::Receive<StageScreenRenderTextureMessage>().Subscribe(this, [this] { SetRenderTexture(true); });
    // A rebuild leaves a movie running; FollowCapture then keeps off the material until the
    // controller is disabled.
    Broker::Receive<OffscreenRenderTextureRebuildMessage>().Subscribe(
        this, [this] { stageScreenRenderTexture->SetRenderTexture(); });
}

void StageScreenRender::SetRenderTexture(bool stopMovie)
{
    // Stopping comes first because it disables the controller, so that FollowCapture, inside the
    // next call, need not hold back for it.
    if (stopMovie)
        stageScreenRenderMovie->StopMovie();
    stageScreenRenderTexture->SetRenderTexture();
}

} // namespace Orvel
