/*
 * Queues the ids of newly obtained stills and plays them through a small fixed set of notice
 * elements. The handler fills the queue from messages and, on each update, gives waiting ids to
 * idle elements. An element loads its picture, sits out its delay, runs its timeline and is idle
 * again once the timeline stops. While a suppression is in force the queue keeps growing but
 * nothing new starts.
 */
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "messages/item_messages.h"
#include "messages/suppress_messages.h"
#include "ui/loaders/ui_texture_loader.h"

#include <deque>

namespace Orvel {
namespace {

/// One notice of a new still, which a timeline brings in and takes away.
class StillNoticeElement final : public Component {
public:
    /// The delay counts from when the picture has loaded.
    void Play(int stillId, float delay);
    // True through loading and delay as well, not just while the timeline runs, so that the
    // handler does not give a busy element a second still.
    bool IsPlaying() const { return isPlaying; }

    void OnWake() override;

private:
    void OnLoadFinishStill(float delay);
    void OnDelayPlay();
    void OnStopped();

    Handle<CanvasGroup> canvasGroup;
    Handle<TimelineDirector> playableDirector;
    Handle<UITextureLoader> still;
    FIELDS(canvasGroup, playableDirector, still)

    Subscription delayTimer;
    bool isPlaying = false;
};

/// Shows the stills that the player has just obtained, a few at a time, unless a screen asks it to wait.
class StillNoticeHandler final : public Component {
public:
    static constexpr size_t MaxElement = 3;

    void OnWake() override;
    // Retried on each update, because an element may have become idle or a suppression may have
    // ended since, and neither calls the handler.
    void OnUpdate() override { Play(); }

private:
    void Play();

    Handle<StillNoticeElement> template_;
    /// Between the notices that start together.
    float delayInterval = 0.1f;
    FIELDS(template_, delayInterval)

    std::vector<Handle<StillNoticeElement>> stillNoticeElements;
    // First in, first out. An id that arrives twice is shown twice.
    std::deque<int> stillIdQueue;
    SuppressionList suppressPublisher;
};

void StillNoticeElement::OnWake()
{
    // The end of the timeline is the signal that frees this element for the next still.
    playableDirector->OnStopped().Subscribe(this, [this] { OnStopped(); });
    canvasGroup->SetAlpha(0);
}

void StillNoticeElement::Play(int stillId, float delay)
{
    // An unknown id is logged and dropped: `isPlaying` stays false, so the element can take
    // another id at the next attempt.
    const Row<PhotoData> photo = Table<PhotoData>().FirstOrDefaultWithErrorLog(stillId);
    if (!photo)
        return;
    // Set before the load starts, since the picture may arrive frames later and the handler looks
    // at this flag on each update.
    isPlaying = true;
    still->LoadAssetBundle(ResourcePaths::Format(PathType::StillMiddle, photo->ResourceId), true, true, this,
                           [this, delay](bool) { OnLoadFinishStill(delay); });
}

void StillNoticeElement::OnLoadFinishStill(float delay)
{
    if (delay > 0)
        delayTimer = RunAfter(this, delay, [this] { OnDelayPlay(); });
    else
        OnDelayPlay();
}

void StillNoticeElement::OnDelayPlay()
{
    // Kept invisible until now, so that neither the loading nor the delay shows an unfinished
    // notice.
    canvasGroup->SetAlpha(1);
    playableDirector->Play();
}

void StillNoticeElement::OnStopped()
{
    delayTimer.Dispose();
    isPlaying = false;
    canvasGroup->SetAlpha(0);
}

void StillNoticeHandler::OnWake()
{
    // The template serves as the first element itself, so with a `MaxElement` of 3 two copies are
    // made.
    stillNoticeElements = {template_};
    while (stillNoticeElements.size() < MaxElement)
        stillNoticeElements.push_back(Instantiate(template_, template_->GetTransform()->Parent()));

    Broker::Receive<GetStillMessage>().Subscribe(this, [this](const GetStillMessage& message) {
        stillIdQueue.insert(stillIdQueue.end(), message.StillIds.begin(), message.StillIds.end());
        Play();
    });
    Broker::Receive<GetStillSuppressMessage>().Subscribe(
        this, [this](const GetStillSuppressMessage& message) { suppressPublisher.Apply(message); });
}

void StillNoticeHandler::Play()
{
    // Counts just the notices started in this call. With three idle elements, three ids and an
    // interval of 0.1 the delays are 0, 0.1 and 0.2 seconds; a busy element adds nothing.
    float delay = 0;
    for (const Handle<StillNoticeElement>& element : stillNoticeElements) {
        // Tested before an id is taken, so suppressed ids stay in the queue. Notices that are
        // already running go on to their end.
        if (stillIdQueue.empty() || suppressPublisher.IsSuppressed())
            return;
        if (element->IsPlaying())
            continue;
        const int stillId = stillIdQueue.front();
        stillIdQueue.pop_front();
        element->Play(stillId, delay);
        delay += delayInterval;
    }
}

} // namespace

REGISTER_COMPONENT(StillNoticeElement);
REGISTER_COMPONENT(StillNoticeHandler);

} // namespace Orvel
