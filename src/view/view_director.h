#pragma once

#include "engine/routine/routine.h"
#include "view/view.h"
#include "view/view_names.h"

namespace Orvel {

/// A view on its way to the stack, to hear how it is left.
///
///     Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
///         if (answer.ClickButtonType() == ViewButtonType::Primary)
///             Leave();
///     });
class PushedView {
public:
    explicit PushedView(Ref<View> view) : view(std::move(view)) {}

    /// As `View::OnResult`.
    template <class T = void, class Handler>
    const PushedView& OnResult(Owner owner, Handler handler) const
    {
        view->OnResult<T>(owner, std::move(handler));
        return *this;
    }

    /// For a routine of `owner`'s own, which waits here for the answer, read as a `T`: empty where the view leaves
    /// without one (as when another takes its place, or a pop takes it away from under another). One that gives way to
    /// a view that answers in its place (`ViewDirector::ReplaceAnswering`) is waited through, to that one's answer.
    ///
    ///     const auto answer = co_await Director().Push(name, box).Answer<PopCommonDialogProperties>(this);
    template <class T>
    RoutineOf<Ref<T>> Answer(Owner owner) const
    {
        return AwaitAnswer<T>(view, owner);
    }

private:
    template <class T>
    static RoutineOf<Ref<T>> AwaitAnswer(Ref<View> view, Owner owner)
    {
        const auto answer = std::make_shared<Ref<T>>();
        // The handler goes once it has been called or dropped uncalled, wherever the views that answer have taken it.
        auto heard = std::make_shared<char>();
        const std::weak_ptr<char> isListening = heard;
        view->OnResult<T>(owner, [answer, heard = std::move(heard)](const T& result) { *answer = New<T>(result); });
        co_await WaitUntil([answer, isListening] { return *answer || isListening.expired(); });
        co_return *answer;
    }

    Ref<View> view;
};

/// The stack of views, and the only way to change it.
///
/// Nothing changes at once. Each call records a transaction, or joins the one between `Begin` and `Commit`;
/// transactions run in turn, each when every view has settled. Depths are counted on the stack as it is at the call.
///
/// A segment is a view's name, which "@" and a query text for its bag may follow.
class ViewDirector : public Component {
public:
    static constexpr float DelayTransitionSeconds = 0.05f;

    /// The scene's own, made if it has none.
    static ViewDirector& Current();

    void Begin();
    void Commit();

    /// A bag takes the place of the segment's query.
    PushedView Push(std::string_view segment, Ref<Properties> properties = {})
    {
        return Push(CreateView(segment, properties));
    }
    PushedView Push(Ref<View> view)
    {
        Record(0, {view});
        return PushedView(std::move(view));
    }
    /// Of those that go on the stack, only the last loads.
    void PushAll(const std::vector<std::string_view>& segments);

    /// The popped view hands the result to its `OnResult` handlers, and then the view that is uncovered hears of it in
    /// `OnLayerResumeFrom`. Of several that one pop takes, only the lowest has handlers to call.
    void Pop(Ref<Properties> result = {}) { Record(1, {}, result); }
    void PopAll(Ref<Properties> result = {}) { Record(Depth(), {}, result); }
    /// Pops `view` itself, as a dialog whose frame has closed does. When its turn comes and another stands over it
    /// (what an answer brought while the frame was closing), that one is left alone, and this pop follows as soon as
    /// a pop uncovers the view: before the uncovering view's answer is heard, so that what the answer opens goes over
    /// the view beneath. A view that has left the stack by then is not popped again.
    void PopOwn(Ref<View> view, Ref<Properties> result = {});
    /// Down to the highest view of that name, and with `includes` that one too. Answers whether there is one. The view
    /// it comes down to hears `result` by `View::OnPoppedTo`, as well as in `OnLayerResumeFrom`.
    bool PopTo(std::string_view viewName, bool includes, Ref<Properties> result = {});
    void PopToDepth(int depth) { Record(Depth() - depth, {}); }

    void Replace(Ref<View> view) { Replace(Depth() - 1, view); }
    void Replace(int toDepth, Ref<View> view) { Record(Depth() - toDepth, {view}); }
    void Replace(std::string_view segment, Ref<Properties> properties = {})
    {
        Replace(Depth() - 1, segment, properties);
    }
    void Replace(int toDepth, std::string_view segment, Ref<Properties> properties = {});
    /// Replaces the top view with one that answers, when it is popped, whoever asked for the one it replaced (see
    /// `View::OnResult`): as a preparation that gives way to its battle, or a dialog that hands over to another.
    PushedView ReplaceAnswering(Ref<View> view);
    PushedView ReplaceAnswering(std::string_view segment, Ref<Properties> properties = {})
    {
        return ReplaceAnswering(CreateView(segment, properties));
    }

    /// The stack as a path, such as "/TownHome/TownShopTop@tab=2".
    std::string Url() const;
    /// Keeps the views that the path starts with, pops the others and pushes the rest. With "@+" in it, pops nothing.
    void Go(std::string_view url);

    static Ref<View> CreateView(std::string_view segment, Ref<Properties> properties = {});

    /// Bottom first.
    const std::vector<Ref<View>>& Views() const { return views; }
    /// Also the resident views, and those that have been popped but not swept up.
    const std::vector<Ref<View>>& AllViews() const { return allViews; }
    /// Empty when the stack is.
    Ref<View> TopView() const { return views.empty() ? nullptr : views.back(); }
    bool IsCurrentHome() const;
    bool IsTransitionRunning() const { return isTransitionRunning; }
    /// Its own pop waits for the views over it to go (`PopOwn`).
    bool IsWaitingToLeave(const View& view) const;
    /// A view that has left the stack still shows while its exit, held back for the view beneath, plays.
    bool IsViewLeaving() const;
    bool AreViewsLoading() const;
    /// No transaction runs or waits, and every view has settled.
    bool IsIdle() const { return waitingCount == 0 && IsFree(); }

    /// What is pushed whenever the stack would be left empty, unless this is.
    std::optional<std::string> HomeViewName;
    /// While set, whatever is committed is dropped.
    bool IsBlockTransition = false;
    /// Leaves a moment between announcing a transition and running it, for the screen to be covered.
    bool IsDelayTransition = true;

    enum class Place { OnStack, BesideStack };
    /// For a view to call, from `AddToDirector`.
    void Add(Ref<View> view, Place place);

    void OnDestroy() override;

private:
    /// One transaction.
    struct ViewTransition {
        int id = 0;
        int popCount = 0;
        std::vector<Ref<View>> pushViews;
        Ref<Properties> result;
        /// The lowest view pushed takes over the answers of the lowest one popped.
        bool handsOnAnswers = false;
        /// The view uncovered hears the result by `View::OnPoppedTo`.
        bool isPopTo = false;
        /// The one view that the pop may take (`PopOwn`).
        Ref<View> ownView;

        void Merge(int pops, const std::vector<Ref<View>>& pushes, const Ref<Properties>& properties);
    };

    int Depth() const { return static_cast<int>(views.size()); }
    bool IsFree() const;
    void Record(int pops, const std::vector<Ref<View>>& pushes, const Ref<Properties>& result = {});
    TransitionMessage Initialize(ViewTransition& transaction) const;
    Routine ExecuteTransition(ViewTransition transaction);
    Routine PopPhase(ViewTransition transaction);
    Routine PushPhase(std::vector<Ref<View>> pushViews);
    Routine ResumeTopView();
    /// A `PopOwn` whose view is not on top is held here until it is.
    bool HoldsOwnPop(const ViewTransition& transaction);
    void PopUncoveredOwnView();
    void RemoveTerminatedViews();

    std::vector<Ref<View>> views;
    std::vector<Ref<View>> allViews;
    /// Covered views that wait to be popped with their results.
    std::vector<std::pair<Ref<View>, Ref<Properties>>> ownPopsWhenUncovered;
    /// The one being recorded.
    std::optional<ViewTransition> transition;
    int commitDepth = 0;
    /// Committed transactions are served by ticket.
    int nextTicket = 0;
    int waitingCount = 0;
    bool isTransitionRunning = false;
};

} // namespace Orvel
