/*
 * Plays a short movie together with a timeline that wipes in lettering chosen by id. One routine
 * downloads the movie, waits for the view and the player, starts both, and sets the paused
 * timeline going again near the movie's end. Completion, an error, a failed download and the
 * player's skip all end in Close, which acts only once.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/files/raw_asset.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "media/movie/movie_player.h"
#include "messages/bg_movie_messages.h"
#include "messages/timeline_messages.h"
#include "town/home/dialogs/home_dialog_properties.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The lettering of one eyecatch and its shadow, each with the rule by which it is wiped in.
struct EyecatchParts {
    // The key by which InitializeOnce picks the set to show.
    int eyecatchId = 0;
    Ref<Sprite> eyecatchShadowImage;
    Ref<Sprite> eyecatchShadowRuleImage;
    Ref<Sprite> eyecatchRuleImage;
    Ref<Sprite> eyecatchBaseImage;
    FIELDS(eyecatchId, eyecatchShadowImage, eyecatchShadowRuleImage, eyecatchRuleImage, eyecatchBaseImage)
};

/// A member's short greeting, before the first home screen. The lettering waits in place until the movie nears its end.
class TownHomeEyecatchLayer final : public ViewLayerOf<TownHomeEyecatchProperties> {
public:
    static constexpr const char* PauseId = "Pause";

    void PlayAnimation() { director->Play(); }
    void PauseAnimation() { director->Pause(); }

private:
    void InitializeOnce() override;
    Routine Play(std::string path);
    void Skip();
    void Close();

    Handle<TimelineDirector> director;
    Handle<MoviePlayer> moviePlayer;
    Handle<CommonPushButton> closeButton;
    std::vector<EyecatchParts> eyecatchMessages;
    Handle<Image> eyecatchShadow;
    Handle<Image> eyecatchShadowRule;
    Handle<Image> eyecatchRule;
    Handle<Image> eyecatchImage;
    /// Milliseconds before the movie's end.
    double restartTime = 400;
    FIELDS(director, moviePlayer, closeButton, eyecatchMessages, eyecatchShadow, eyecatchShadowRule, eyecatchRule,
           eyecatchImage, restartTime)

    RoutineHandle playing;
    // Set by the first Close, so that later ones do nothing.
    bool isViewPop = false;
};

void TownHomeEyecatchLayer::InitializeOnce()
{
    moviePlayer->OnComplete().Subscribe(this, [this] { Close(); });
    moviePlayer->OnError().Subscribe(this, [this] { Close(); });
    closeButton->OnClickUp().Subscribe(this, [this] { Skip(); });

    const int id = GetProperties()->EyecatchId;
    // Gives nothing when no set has this id. The error is then logged and the movie's routine is
    // not started.
    const auto parts = TryFirst(eyecatchMessages, [&](const EyecatchParts& each) { return each.eyecatchId == id; });
    if (!parts)
        return LogError("No such EyecatchId: {0}.", id);
    eyecatchShadow->SetSprite(parts->eyecatchShadowImage);
    eyecatchShadowRule->SetSprite(parts->eyecatchShadowRuleImage);
    eyecatchRule->SetSprite(parts->eyecatchRuleImage);
    eyecatchImage->SetSprite(parts->eyecatchBaseImage);

    // Subscribed before the routine starts the timeline, so the pause cue is not missed.
    OnCue(director, PauseId).Subscribe(this, [this] { PauseAnimation(); });
    playing = RunRoutine(this, Play(GetProperties()->Path));
}

// The path is taken by value, as the routine outlives the call that started it.
Routine TownHomeEyecatchLayer::Play(std::string path)
{
    BlockTouch();
    const auto download = RawAsset::DownloadIfNeeded(std::move(path));
    co_await download;
    // The download may finish while the view is still appearing, so the movie is not set up until
    // the view is active.
    co_await WaitUntil([this] { return GetView()->State == ViewState::Active; });
    if (download->Result) {
        moviePlayer->SetupPlayer(*download->Result, false);
        co_await WaitUntil([this] { return moviePlayer->IsReady() || moviePlayer->IsError(); });
    }
    UnblockTouch();
    // Reached with no movie file as well as with a failed player: without a download result
    // SetupPlayer is skipped and the player is not ready. Touch has been unblocked by then.
    if (!moviePlayer->IsReady())
        co_return Close();

    moviePlayer->PrepareForRendering();
    moviePlayer->Play();
    PlayAnimation();
    // With a movie of 5000 milliseconds and a restartTime of 400, this goes on once the position
    // passes 4600. IsPlaying is needed too, because a stopped movie at its end would also have
    // little time left.
    co_await WaitUntil([this] {
        const double left = moviePlayer->TotalTime().TotalMilliseconds() - moviePlayer->CurrentTimeMilliseconds();
        return moviePlayer->IsPlaying() && left < restartTime;
    });
    // Continues the timeline from where the Pause cue held it.
    PlayAnimation();
}

void TownHomeEyecatchLayer::Skip()
{
    // Stopped first, so that the routine cannot start the timeline again after the movie has been
    // stopped.
    playing.Stop();
    director->SetActive(false);
    moviePlayer->StopMovie();
    Close();
}

// Can be reached more than once, for instance if stopping the movie in Skip also reports its
// completion. The exchange lets only the first call pop the view and publish InactiveBgMovie.
void TownHomeEyecatchLayer::Close()
{
    if (std::exchange(isViewPop, true))
        return;
    PopView();
    Broker::Publish(InactiveBgMovie{});
}

} // namespace

REGISTER_COMPONENT(TownHomeEyecatchLayer);
REGISTER_METHOD(TownHomeEyecatchLayer, PlayAnimation);
REGISTER_METHOD(TownHomeEyecatchLayer, PauseAnimation);

} // namespace Orvel
