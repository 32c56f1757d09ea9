/*
 * Takes a view through loading, entering, pausing, resuming and leaving, and tells the other parts
 * and its own layers of these steps by messages. HasLoaded is polled: it takes over layers as they
 * arrive and answers true only when all the loaders are done. Entering, resuming and disappearing
 * set the state to Animated, play a tag, and settle in a callback once the animations end. A
 * disappearance can be held back until the transition ends. Resident views follow the transitions
 * from beside the stack, while popups compute their sorting order from their place in it.
 */
#include "view/view.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/canvas.h"
#include "view/effects/blurred_capture.h"
#include "view/ui_animator.h"
#include "view/ui_screen.h"
#include "view/view_director.h"
#include "view/view_layer.h"

namespace Orvel {

Ref<View> View::Create(std::string_view name)
{
    const IndexEntry* entry = ViewIndex::Find(name);
    switch (entry ? entry->Type : ViewType::General) {
    case ViewType::General: return New<View>(name);
    case ViewType::Resident: return New<ResidentView>(name);
    case ViewType::Popup: return New<PopupView>(name);
    }
    // Reached only with an entry whose type is none of the three, so the entry is not null here.
    LogWarning("Not supported ViewType. => {0}", entry->Type);
    return New<View>(name);
}

View::View(std::string_view name)
    : name(name),
      entry(ViewIndex::Find(name)),
      screen(ComponentLocator::Get<UIScreen>()),
      director(ComponentLocator::Get<ViewDirector>())
{
    if (entry && entry->CreateContentLoader)
        contentLoader = entry->CreateContentLoader();
}

bool View::IsTopView() const
{
    return director && director->TopView().Get() == this;
}

bool View::Hides(std::string_view residentName) const
{
    return entry && Contains(entry->HideViewNames, residentName);
}

const std::vector<std::string>& View::LayerNames()
{
    // Resolved once and then kept, unless SetLayerNames sets it. The getter is asked only when the
    // index lists no names; as it is handed this view, whatever it reads from it must be set
    // before the first call.
    if (!layerNames && entry)
        layerNames =
            entry->LayerNames.empty() && entry->LayerNamesGetter ? entry->LayerNamesGetter(*this) : entry->LayerNames;
    return layerNames ? *layerNames : layerNames.emplace();
}

void View::Answer(bool isPopped, const Ref<Orvel::Properties>& result)
{
    // Moved out first, so the list is emptied whether or not the view was popped, and the handlers
    // stay alive while they run.
    const auto takenOver = std::exchange(takenOverHandlers, {});
    if (isPopped) {
        resultHandlers->Invoke(result);
        for (const auto& handlers : takenOver)
            handlers->Invoke(result);
    }
    resultHandlers->Clear();
    poppedToHandlers->Clear();
}

bool View::IsAnswerAwaited() const
{
    return resultHandlers->HasSubscribers() ||
           std::ranges::any_of(takenOverHandlers, [](const auto& handlers) { return handlers->HasSubscribers(); });
}

void View::TakeOverAnswersOf(View& replaced)
{
    // The replaced view gets a fresh event rather than null, because Answer and IsAnswerAwaited
    // use it unchecked. If B replaced A and C now replaces B, C holds B's handlers first and then
    // A's.
    takenOverHandlers.push_back(std::exchange(replaced.resultHandlers, std::make_unique<ResultHandlers>()));
    for (auto& handlers : std::exchange(replaced.takenOverHandlers, {}))
        takenOverHandlers.push_back(std::move(handlers));
}

std::vector<Handle<Layer>> View::LiveLayers() const
{
    return Where(layers, [](const Handle<Layer>& layer) { return static_cast<bool>(layer); });
}

template <class Message>
void View::Announce()
{
    Broker::Publish(Message{{RefTo(this)}});
}

template <class Message>
void View::PublishMessageToLayers(Message message)
{
    // The loop runs over a copy, so a subscriber may change the view's layers meanwhile.
    for (const Handle<Layer>& layer : LiveLayers()) {
        message.Publisher = layer;
        Broker::Publish(message);
    }
}

template <class Message>
void View::TellLayers()
{
    PublishMessageToLayers(Message{{RefTo(this)}});
}

void View::AddToDirector(ViewDirector& owner)
{
    // Counted before the view is added: on an empty stack it gets 1.
    order = Count(owner.Views()) + 1;
    owner.Add(RefTo(this), ViewDirector::Place::OnStack);
    // A view under the top three gives up its layers, unless it waits for the answer of the one over it: the parts
    // that asked hear it, and would be gone with them.
    for (size_t i = 0; i + MaxViewCountInHierarchy < owner.Views().size(); ++i)
        if (!owner.Views()[i + 1]->IsAnswerAwaited())
            owner.Views()[i]->Unload();
}

void View::OnWait()
{
    Announce<ViewReady>();
    TellLayers<LayerReady>();
}

void View::OnLoadStart()
{
    if (const auto crashReports = ComponentLocator::GetOrNull<CrashReportHandler>())
        crashReports->LeaveBreadcrumb(name);
    Announce<ViewLoadStart>();

    bulkId = LayerInstantiator::UniqueBulkId();
    // A working copy, from which names are struck off as their layers are taken over; the load
    // cannot end before it is empty.
    waitingsLayerNames = LayerNames();
    for (int i = 0; i < Count(LayerNames()); ++i)
        screen->Layers().InstantiateLayerFromSceneAsync(*bulkId, LayerNames()[i], "", i, Properties);
    if (contentLoader)
        contentLoader->OnLoadStart(*this);
    loadStartTime = Time::RealSinceStartup();
}

bool View::HasLoaded()
{
    // Taking the id out as the layers are claimed makes sure that they are claimed once.
    if (bulkId && !screen->Layers().AreLayersInstantiating(*bulkId))
        layers = screen->Layers().ClaimInstantiatedLayers(*std::exchange(bulkId, std::nullopt));

    const auto isLoading = [](const auto& part) { return part && !part->HasLoaded(); };
    if (bulkId || (contentLoader && !contentLoader->HasLoaded(*this)) || Any(layerContentLoaders, isLoading) ||
        !waitingsLayerNames.empty()) {
        // Layers are taken over as they arrive, so their content starts loading before the last
        // one is there. Even the pass that takes the last layer answers false, and the loaders it
        // added are asked on the next.
        TouchWaitingLayers();
        return false;
    }
    if (Any(viewLayers, isLoading))
        return false;

    // The layers get one whole frame, in which they start, before the view enters.
    if (std::exchange(areLayersLoaded, true))
        return IsLoadDelayFinished();
    // A deep stack holds many screens' pictures and models: what the covered ones no longer use goes now.
    if (director && Count(director->Views()) >= UnloadUnusedAssetCallViewCount)
        AssetBundleSpawner::UnloadUnusedAssets();
    // The first pass with everything ready ends here; later ones find the flag set and answer by
    // the delay alone.
    return false;
}

bool View::IsLoadDelayFinished() const
{
    // With a delay of 2 and a start at 10.0, this is false at 11.5 and true from 12.0. The default
    // of 0 adds no wait.
    return Time::RealSinceStartup() - loadStartTime >= loadFinishDelay;
}

void View::TouchWaitingLayers()
{
    for (const std::string& layerName : Reversed(waitingsLayerNames)) {
        // Until the bulk is claimed the instantiator holds the layers; afterwards they are in this
        // view's own list.
        const Handle<Layer> layer = bulkId ? screen->Layers().GetWaitingLayer(*bulkId, layerName)
                                           : FindEquals(LiveLayers(), &Layer::ObjectName, layerName);
        if (layer) {
            RemoveFirst(waitingsLayerNames, layerName);
            TakeOver(*layer);
        }
    }
}

void View::TakeOver(Layer& layer)
{
    for (const Handle<ILayerContentLoader>& loader : layer.GetComponentsInChildren<ILayerContentLoader>())
        RunGuarded(name, [&] { layerContentLoaders.emplace_back(loader)->OnLoadStart(layer); });
    SetLayerSortingOrder(layer);
    // A layer without such a script is allowed, and adds nothing to wait for. One that has it
    // learns its view before the layer is activated below.
    if (const Handle<ViewLayer> script = layer.GetComponent<ViewLayer>())
        viewLayers.emplace_back(script)->SetView(RefTo(this));
    layer.ActivateInHiding();
}

void View::SetLayersActive(bool isActive)
{
    for (const Handle<Layer>& layer : LiveLayers())
        layer->SetActive(isActive);
}

void View::Play(std::string_view tag)
{
    for (const Handle<Layer>& layer : LiveLayers())
        RunGuarded(name, [&] { UIAnimator::PlayAnimation(*layer, tag, true); });
}

Routine View::WaitForAnimations(std::function<void()> callback)
{
    // The wait for a prefix returns at once when nothing plays, so this frame keeps the callback
    // from running inside the call that started the animations.
    co_await NextFrame();
    // Awaited in turn while all of them play: 0.3 seconds on one layer and 0.5 on the next take
    // about 0.5 together, not 0.8.
    for (const Handle<Layer>& layer : LiveLayers())
        co_await UIAnimator::WaitForAnimationsByPrefix(layer, "Layer");
    if (callback)
        callback();
}

void View::AfterAnimations(std::function<void()> callback)
{
    // With no screen to host the routine, the callback is dropped, not run.
    if (screen)
        screen->StartRoutine(WaitForAnimations(std::move(callback)));
}

void View::OnEnter()
{
    if (contentLoader)
        contentLoader->OnFinished(*this);
    for (const Handle<ILayerContentLoader>& loader : layerContentLoaders) {
        if (loader)
            RunGuarded(name, [&] { loader->OnFinished(); });
    }
    for (const Handle<Layer>& layer : LiveLayers())
        SetLayerSortingOrder(*layer);
    // Must precede Play, which passes over animations on inactive nodes unless they act there.
    SetLayersActive(true);

    Announce<ViewEnter>();
    TellLayers<LayerEnter>();
    Play(EnterAnimationTag);
    for (const Handle<Layer>& layer : LiveLayers())
        layer->SetRuntimeRenderModeIfNeeded();

    State = ViewState::Animated;
    AfterAnimations([this] { FinishEnter(); });
}

void View::FinishEnter()
{
    TellLayers<FinishEnterAnimation>();
    // Another view may have come on top during the animation, and then the delayed message is not
    // sent. The captured reference keeps this view alive for the frame between.
    if (IsTopView())
        RunNextFrame(screen, [self = RefTo(this)] { self->PublishMessageToLayers(DelayFinishEnterAnimation{}); });
    State = ViewState::Active;
}

void View::OnResume()
{
    State = ViewState::Animated;
    SetLayersActive(true);
    Announce<ViewResume>();
    TellLayers<LayerResume>();
    Play(ResumeAnimationTag);
    // Layers that were built anew hear this as well as LayerResume, not in its place.
    if (IsRestore)
        TellLayers<LayerRestore>();

    AfterAnimations([this] {
        TellLayers<FinishResumeAnimation>();
        State = ViewState::Active;
    });
}

template <class ToAll, class ToLayers>
void View::Disappear(Disappearance kind)
{
    if (!screen)
        return;
    State = ViewState::Animated;
    Announce<ToAll>();
    TellLayers<ToLayers>();

    const bool isExit = kind == Disappearance::Exit;
    // Either the view was told to delay, or some layer has a delay tag of its own for this kind.
    const bool isHeldBack =
        wantsToDelayDisappearAnimation || Any(LiveLayers(), [&](const Handle<Layer>& layer) {
            return UIAnimator::HasAnimation(*layer, isExit ? DelayExitAnimationTag : DelayPauseAnimationTag);
        });
    if (isHeldBack)
        heldBack = kind;
    if (isHeldBack && isExit) {
        // Settled at once, though the layers live on until FinishDisappearing. A pause held back
        // stays Animated until then.
        State = ViewState::Terminated;
        // Off the stack, it stays on the screen until its exit plays: a popup opened meanwhile, as when one closes
        // and the next follows, shows behind it what lies under this one, not a still of it.
        LeaveOutOfCaptures(layers);
    }

    // When only a layer's delay tag holds the view back, the ordinary tag still plays now and just
    // the finish waits.
    if (!wantsToDelayDisappearAnimation)
        Play(isExit ? ExitAnimationTag : PauseAnimationTag);
    if (!isHeldBack)
        AfterAnimations([this, kind] { FinishDisappearing(kind); });
}

// OnPause and OnExit call this template from the header, while its body is seen only here; without
// these two lines other files that use them would not link.
template void View::Disappear<ViewPause, LayerPause>(Disappearance);
template void View::Disappear<ViewExit, LayerExit>(Disappearance);

void View::PlayHeldBackAnimation()
{
    if (!heldBack)
        return;
    // Emptied as it is read, so a second call finds nothing to play.
    const Disappearance kind = *std::exchange(heldBack, std::nullopt);
    const bool isExit = kind == Disappearance::Exit;
    if (wantsToDelayDisappearAnimation)
        Play(isExit ? ExitAnimationTag : PauseAnimationTag);
    Play(isExit ? DelayExitAnimationTag : DelayPauseAnimationTag);
    AfterAnimations([this, kind] { FinishDisappearing(kind); });
}

void View::FinishDisappearing(Disappearance kind)
{
    if (kind == Disappearance::Exit) {
        // Sent before the layers are destroyed, since only live layers are told. A pause merely
        // hides them, ready for OnResume.
        TellLayers<FinishExitAnimation>();
        DestroyLayers();
        State = ViewState::Terminated;
    } else {
        TellLayers<FinishPauseAnimation>();
        SetLayersActive(false);
        State = ViewState::Paused;
    }
}

void View::OnTerminate()
{
    DestroyLayers();
    Announce<ViewTerminate>();
}

void View::DestroyLayers()
{
    for (const Handle<Layer>& layer : Reversed(LiveLayers()))
        Destroy(layer->GetObject());
    layers.clear();
    layerContentLoaders.clear();
    viewLayers.clear();
    // Makes IsNeedsLoad true, so a view that gave up its layers counts as one to load again.
    areLayersLoaded = false;
}

void View::OnTransitionEnter(const TransitionMessage& transition)
{
    if (transition.View.Get() == this)
        Broker::Publish(TransitionEnter{transition});
}

void View::OnTransitionExit(const TransitionMessage& transition, const Ref<Orvel::Properties>& result)
{
    const bool isPop = transition.OperationType == ViewOperationType::PopResume;
    // On a pop, the uncovered view tells its layers who left and with what result, and stops
    // there; the leaving view publishes the TransitionExit.
    if (isPop && transition.ToView.Get() == this)
        return PublishMessageToLayers(LayerResumeFrom{{transition.View}, result});
    if (transition.View.Get() != this)
        return;

    Broker::Publish(TransitionExit{transition});
    // The popped view holds its delayed animation until those of the uncovered view have ended; in
    // other operations it plays at once. The reference keeps the view alive meanwhile, as it may
    // have left the stack.
    if (isPop)
        transition.ToView->AfterAnimations([self = RefTo(this)] { self->PlayHeldBackAnimation(); });
    else
        PlayHeldBackAnimation();
}

void View::SetVisibled(bool isVisibled)
{
    Play(isVisibled ? ShowResidentOnlyAnimationTag : HideResidentOnlyAnimationTag);
}

void ResidentView::AddToDirector(ViewDirector& owner)
{
    // No order is assigned and no covered view is unloaded, as a resident takes no place in the
    // stack.
    owner.Add(RefTo(this), ViewDirector::Place::BesideStack);
}

template <class Message>
void ResidentView::Follow(const TransitionMessage& transition, bool changesTo)
{
    const bool isVisible = IsNextVisible(transition.ToView);
    // A start passes true for changesTo and an end false. A shown resident that the next view
    // hides is left alone at the start, where false differs from true, and hidden at the end. The
    // first change, which is always to visible, is let through at either moment.
    if (isVisible != visibled && (isVisible == changesTo || isFirst)) {
        isFirst = false;
        visibled = isVisible;
        SetVisibled(isVisible);
    }
    for (size_t count = Layers().size(); count > 0; --count)
        Broker::Publish(Message{transition});
}

void ResidentView::OnTransitionEnter(const TransitionMessage& transition)
{
    Follow<TransitionEnter>(transition, true);
}

void ResidentView::OnTransitionExit(const TransitionMessage& transition, const Ref<Orvel::Properties>&)
{
    Follow<TransitionExit>(transition, false);
}

ScreenTransitionType PopupView::ScreenTransition() const
{
    // Needs an index entry, which Create ensures by making a popup only for an entry of that type.
    return GetIndexEntry()->IsDisableBlur ? ScreenTransitionType::Fade : ScreenTransitionType::Blur;
}

void PopupView::SetLayerSortingOrder(Layer& layer)
{
    // The second layer of a popup third in the stack gets 3 * 10 + 1 = 31, and a fourth popup
    // starts at 40, so up to ten layers fit without overlap. A layer whose name is not listed
    // keeps the layout's order.
    if (const int index = IndexOf(LayerNames(), layer.ObjectName()); index >= 0)
        layer.CanvasPanel()->SetSortingOrder(Order() * Offset + index);
}

} // namespace Orvel
