#pragma once

#include "engine/reactive/event.h"
#include "view/layer.h"
#include "view/view_index.h"
#include "view/view_messages.h"

namespace Orvel {

class UIScreen;
class ViewDirector;
class ViewLayer;

namespace Detail {

/// The class of bag that a result handler takes: its parameter's, or a plain bag for one that takes nothing.
template <class Handler>
struct AnswerOf : AnswerOf<decltype(&Handler::operator())> {};
template <class Handler, class Result, class Answer>
struct AnswerOf<Result (Handler::*)(Answer) const> {
    using Type = std::remove_cvref_t<Answer>;
};
template <class Handler, class Result, class Answer>
struct AnswerOf<Result (Handler::*)(Answer)> : AnswerOf<Result (Handler::*)(Answer) const> {};
template <class Handler, class Result>
struct AnswerOf<Result (Handler::*)() const> {
    using Type = Properties;
};
template <class Handler, class Result>
struct AnswerOf<Result (Handler::*)()> : AnswerOf<Result (Handler::*)() const> {};

template <class T, class Handler>
struct AnswerType {
    using Type = T;
};
template <class Handler>
struct AnswerType<void, Handler> : AnswerOf<Handler> {};

} // namespace Detail

/// A view is settled when it is `Active`, `Paused` or `Terminated`.
NAMED_ENUM(ViewState, Initial, Loading, Active, Paused, Terminated, Animated);

NAMED_ENUM(ScreenTransitionType, None, Fade, Blur);

/// One named screen, made of layer scenes. The director drives it through the calls below; it plays its layers' tagged
/// animations and tells them, by messages, what is happening.
class View : public Shared {
public:
    /// Only so many views at the top of the stack keep their layers.
    static constexpr size_t MaxViewCountInHierarchy = 3;
    /// From this many views on the stack, a view that has loaded has the unused assets released.
    static constexpr int UnloadUnusedAssetCallViewCount = 3;

    static constexpr std::string_view EnterAnimationTag = "Layer@Enter";
    static constexpr std::string_view PauseAnimationTag = "Layer@Pause";
    static constexpr std::string_view ResumeAnimationTag = "Layer@Resume";
    static constexpr std::string_view ExitAnimationTag = "Layer@Exit";
    /// A layer with one of these two stays in sight until the next view has arrived, and plays it then.
    static constexpr std::string_view DelayPauseAnimationTag = "Layer@DelayPause";
    static constexpr std::string_view DelayExitAnimationTag = "Layer@DelayExit";
    static constexpr std::string_view ShowResidentOnlyAnimationTag = "Layer@Show";
    static constexpr std::string_view HideResidentOnlyAnimationTag = "Layer@Hide";

    /// Of the class that the view index asks for. A name that it lacks gives a general view with no layers.
    static Ref<View> Create(std::string_view name);

    explicit View(std::string_view name);

    const std::string& Name() const { return name; }
    /// Null for a name that is not registered.
    const IndexEntry* GetIndexEntry() const { return entry; }
    bool Is(ViewType type) const { return entry && entry->Type == type; }
    bool IsTopView() const;
    /// Its place in the stack when it was added, from 1.
    int Order() const { return order; }
    virtual ScreenTransitionType ScreenTransition() const { return ScreenTransitionType::Fade; }
    bool IsDisableDisappearAnimation() const { return entry && entry->IsDisableDisappearAnimation; }
    /// Whether this view has the resident view of that name hide.
    bool Hides(std::string_view residentName) const;

    ViewState State = ViewState::Initial;
    Ref<Orvel::Properties> Properties = New<Orvel::Properties>();
    /// It has just loaded its layers again, to come back to the top.
    bool IsRestore = false;

    const std::vector<std::string>& LayerNames();
    void SetLayerNames(std::vector<std::string> names) { layerNames = std::move(names); }
    const std::vector<Handle<Layer>>& Layers() const { return layers; }

    template <class T>
    Handle<T> GetLayerComponentOrNull() const
    {
        for (const Handle<Layer>& layer : layers) {
            if (const Handle<T> component = layer ? layer->GetComponent<T>() : nullptr)
                return component;
        }
        return nullptr;
    }
    /// Throws when no layer has one.
    template <class T>
    T& GetLayerComponent() const
    {
        return *GetLayerComponentOrNull<T>();
    }

    bool AreLayersLoaded() const { return areLayersLoaded; }
    bool IsNeedsLoad() { return !areLayersLoaded || LayerNames().size() != layers.size(); }
    /// Makes a load last at least that many real seconds.
    void DelayLoadFinish(float seconds) { loadFinishDelay = seconds; }
    bool IsLoadDelayFinished() const;

    /// From now on it keeps its pause and exit animations until the end of the transition.
    void DelayDisappearAnimation() { wantsToDelayDisappearAnimation = true; }
    bool WantsToDelayDisappearAnimation() const { return wantsToDelayDisappearAnimation; }

    /// Calls `handler` once, when a pop takes this view off the stack, with the pop's result read as a `T`: a result of
    /// another class gives its entries, and none gives an empty `T`. `T` is the handler's parameter unless named, as
    /// it must be for one that takes `auto`; a handler may also take nothing.
    ///
    /// No one is called for a view that leaves in a transaction that pushes another (as by `Replace`), that is dropped
    /// unshown, or that a pop takes away from under another (as by `PopTo`), since whoever asked it goes too. Nor is a
    /// handler called once its owner has gone. A view that comes by `ViewDirector::ReplaceAnswering` takes over the
    /// handlers of the one it replaces, and calls them, after its own, when it is popped.
    template <class T = void, class Handler>
    View& OnResult(Owner owner, Handler handler)
    {
        using Answer = typename Detail::AnswerType<T, Handler>::Type;
        resultHandlers->Subscribe(owner, [handler = std::move(handler)](const Ref<Orvel::Properties>& result) mutable {
            if constexpr (std::is_invocable_v<Handler&, Answer&>)
                handler(*PropertiesAs<Answer>(result));
            else
                handler();
        });
        return *this;
    }
    /// Calls `handler` whenever a `ViewDirector::PopTo` comes down to this view with a result that is a `T`, after the
    /// answers of the views it took and before this one hears `OnLayerResumeFrom`. It is for a view that a screen above
    /// sends back to by name, over views that this one did not open and so cannot hear: the VIP dialog has the shop
    /// under it select the VIP menu. What a view that it opened answers is heard by `OnResult` on its push instead.
    /// The handler goes with its owner, or once this view has left the stack.
    template <class T, class Handler>
    View& OnPoppedTo(Owner owner, Handler handler)
    {
        poppedToHandlers->Subscribe(owner,
                                    [handler = std::move(handler)](const Ref<Orvel::Properties>& result) mutable {
                                        if (const Ref<T> typed = result.As<T>())
                                            handler(*typed);
                                    });
        return *this;
    }
    /// For the director, when a `PopTo` has come down to this view with `result`.
    void ReachByPopTo(const Ref<Orvel::Properties>& result) { poppedToHandlers->Invoke(result); }

    /// Has the view that this one uncovers as it leaves read itself again (`ViewLayer::OnRefreshRequested`), as after
    /// an error whose box leaves what the screen under it shows out of date.
    void RefreshTheViewUnder() { isRefreshingTheViewUnder = true; }
    bool IsRefreshingTheViewUnder() const { return isRefreshingTheViewUnder; }

    /// Someone waits for this view's answer (`OnResult`, or those of the views it replaced).
    bool IsAnswerAwaited() const;

    /// For the director, when this view has left the stack: `result` is the pop's, or empty with `isPopped` false.
    void Answer(bool isPopped, const Ref<Orvel::Properties>& result);
    /// For the director, when this view takes the place of `replaced` and answers whoever asked for that one.
    void TakeOverAnswersOf(View& replaced);

    /// Waits a frame, and then for each layer's animations to end.
    Routine WaitForAnimations(std::function<void()> callback = {});

    virtual void AddToDirector(ViewDirector& owner);
    virtual void Unload() { DestroyLayers(); }
    void OnWait();
    void OnLoadStart();
    /// Asked once a frame during a load, which it also moves along.
    bool HasLoaded();
    void OnEnter();
    void OnPause() { Disappear<ViewPause, LayerPause>(Disappearance::Pause); }
    void OnResume();
    void OnExit() { Disappear<ViewExit, LayerExit>(Disappearance::Exit); }
    /// For a view that is popped from under another, and so goes with no animation.
    void OnTerminate();
    virtual void OnTransitionEnter(const TransitionMessage& transition);
    virtual void OnTransitionExit(const TransitionMessage& transition, const Ref<Orvel::Properties>& result);
    void SetVisibled(bool isVisibled);

protected:
    /// The layout's own order stands, unless this says otherwise.
    virtual void SetLayerSortingOrder(Layer&) {}

private:
    enum class Disappearance { Pause, Exit };

    template <class Message>
    void Announce();
    template <class Message>
    void PublishMessageToLayers(Message message);
    template <class Message>
    void TellLayers();
    template <class ToAll, class ToLayers>
    void Disappear(Disappearance kind);

    std::vector<Handle<Layer>> LiveLayers() const;
    void TouchWaitingLayers();
    void TakeOver(Layer& layer);
    void SetLayersActive(bool isActive);
    void Play(std::string_view tag);
    void AfterAnimations(std::function<void()> callback);
    void FinishEnter();
    void FinishDisappearing(Disappearance kind);
    void PlayHeldBackAnimation();
    void DestroyLayers();

    std::string name;
    const IndexEntry* entry;
    Handle<UIScreen> screen;
    Handle<ViewDirector> director;
    int order = 0;

    std::optional<std::vector<std::string>> layerNames;
    std::vector<Handle<Layer>> layers;
    bool areLayersLoaded = false;

    /// Of the load under way.
    std::optional<int> bulkId;
    std::vector<std::string> waitingsLayerNames;
    Ref<IContentLoader> contentLoader;
    std::vector<Handle<ILayerContentLoader>> layerContentLoaders;
    std::vector<Handle<ViewLayer>> viewLayers;
    double loadStartTime = 0;
    float loadFinishDelay = 0;

    using ResultHandlers = Event<Ref<Orvel::Properties>>;
    std::unique_ptr<ResultHandlers> resultHandlers = std::make_unique<ResultHandlers>();
    /// Those of the views that this one replaced, asked for by `ReplaceAnswering`.
    std::vector<std::unique_ptr<ResultHandlers>> takenOverHandlers;
    std::unique_ptr<ResultHandlers> poppedToHandlers = std::make_unique<ResultHandlers>();
    bool wantsToDelayDisappearAnimation = false;
    bool isRefreshingTheViewUnder = false;
    /// What waits for the end of the transition.
    std::optional<Disappearance> heldBack;
};

/// A view that stays loaded beside the stack, and shows or hides as the view on top asks.
class ResidentView final : public View {
public:
    using View::View;

    bool IsNextVisible(const Ref<View>& toView) const { return !toView || !toView->Hides(Name()); }

    void AddToDirector(ViewDirector& owner) override;
    void OnTransitionEnter(const TransitionMessage& transition) override;
    void OnTransitionExit(const TransitionMessage& transition, const Ref<Orvel::Properties>&) override;

private:
    /// It shows as a transition starts, and hides only as one ends.
    template <class Message>
    void Follow(const TransitionMessage& transition, bool changesTo);

    bool visibled = false;
    bool isFirst = true;
};

/// A view that floats over a blurred picture of the one below, and keeps its layers however deep it lies.
class PopupView final : public View {
public:
    /// Sorting orders from one popup to the next.
    static constexpr int Offset = 10;

    using View::View;

    ScreenTransitionType ScreenTransition() const override;
    void Unload() override {}

private:
    void SetLayerSortingOrder(Layer& layer) override;
};

} // namespace Orvel
