/*
 * Turns calls that change the view stack into recorded transactions and plays them one after
 * another as routines. Begin, Merge and Commit gather pops and pushes; the outermost Commit starts
 * ExecuteTransition, which waits for its turn and for settled views, then pops, pushes or resumes,
 * answers the views that left and announces the end. Two lists are shared along the way: views is
 * the stack, while allViews also holds views beside it and popped ones until they are swept. The
 * State that a view's hook leaves behind decides when the next step may go on.
 */
#include "view/view_director.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "view/effects/blurred_capture.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel {
namespace {

// Popped views stay in allViews this long after a transition ends, so that IsViewLeaving can still
// see an exit that plays on. A transition that starts sooner sweeps them itself.
constexpr float SweepSeconds = 3;

/// A name, and its query if it has one. A leading "@" is part of the name.
std::pair<std::string_view, std::optional<std::string_view>> SplitSegment(std::string_view segment)
{
    const size_t at = segment.find('@');
    if (at == std::string_view::npos || at == 0)
        return {segment, std::nullopt};
    // Only the first "@" splits: "Shop@a@b" gives the name "Shop" and the query "a@b", and "Shop@"
    // gives an empty query rather than none.
    return {segment.substr(0, at), segment.substr(at + 1)};
}

/// The same text for segments that differ only in how their queries are written.
std::string Canonical(std::string_view segment)
{
    const auto [name, query] = SplitSegment(segment);
    if (!query)
        return std::string(name);
    Properties bag;
    bag.Parse(*query);
    return fmt::format("{}@{}", name, bag.ToString());
}

bool IsSettled(const Ref<View>& view)
{
    // Loading and Animated are not among these, so a view in either state holds back the next
    // transaction through IsFree.
    return view->State == ViewState::Active || view->State == ViewState::Paused || view->State == ViewState::Terminated;
}

/// A view whose load throws is taken as it stands, since nothing else could open while it hung.
bool HasLoadedOrFailed(View& view)
{
    // Stays true if HasLoaded throws before the assignment, which lets the failed view go on to
    // OnEnter or OnResume.
    bool hasLoaded = true;
    RunGuarded(view.Name(), [&] { hasLoaded = view.HasLoaded(); });
    return hasLoaded;
}

/// Moves a view to a state and calls the hook that goes with it, whatever becomes of that.
void Drive(View& view, ViewState state, void (View::*hook)())
{
    view.State = state;
    // A hook may set Animated and then throw, leaving PopPhase and IsFree to wait on an animation
    // that may never end. An exit is then taken as finished, and any other hook falls back to the
    // state asked for.
    if (!RunGuarded(view.Name(), [&] { (view.*hook)(); }) && view.State == ViewState::Animated)
        view.State = hook == &View::OnExit ? ViewState::Terminated : state;
}

} // namespace

ViewDirector& ViewDirector::Current()
{
    return *ComponentLocator::Get<ViewDirector>();
}

Ref<View> ViewDirector::CreateView(std::string_view segment, Ref<Properties> properties)
{
    const auto [name, query] = SplitSegment(segment);
    const Ref<View> view = View::Create(name);
    if (properties)
        view->Properties = properties;
    else if (query)
        view->Properties->Parse(*query);
    return view;
}

// Pops are applied before this call's own pushes. With A and B already recorded, a merge of three
// pops removes both and leaves one for the stack itself.
void ViewDirector::ViewTransition::Merge(int pops, const std::vector<Ref<View>>& pushes,
                                         const Ref<Properties>& properties)
{
    // What joins a view's own pop makes it a plain one.
    ownView = nullptr;
    // A pop takes back the latest push of the same transaction.
    for (; pops > 0 && !pushViews.empty(); --pops)
        pushViews.pop_back();
    // A negative count, as from a PopToDepth deeper than the stack, adds nothing.
    popCount += std::max(0, pops);
    Append(pushViews, pushes);

    if (result)
        result->Merge(properties);
    else
        result = properties;
}

void ViewDirector::Begin()
{
    static int lastId = 0;
    ++commitDepth;
    if (!transition)
        transition = ViewTransition{.id = ++lastId};
}

void ViewDirector::Commit()
{
    // A Record inside an open Begin takes the depth from 1 to 2 and back to 1, so its changes stay
    // recorded until the outer Commit reaches 0.
    if (--commitDepth > 0)
        return;
    if (commitDepth < 0)
        LogWarning("unbalanced transactionDepth: {0}", std::exchange(commitDepth, 0));
    if (!transition)
        return LogWarning("transition is null");

    // The member is emptied before the routine starts, so that whatever a hook records from there
    // on opens a new transaction instead of joining this one.
    ViewTransition transaction = *std::exchange(transition, std::nullopt);
    if (IsBlockTransition)
        LogInfo("ExecuteTransition Blocked.");
    else
        RunRoutine(this, ExecuteTransition(std::move(transaction)));
}

void ViewDirector::Record(int pops, const std::vector<Ref<View>>& pushes, const Ref<Properties>& result)
{
    Begin();
    transition->Merge(pops, pushes, result);
    Commit();
}

void ViewDirector::PushAll(const std::vector<std::string_view>& segments)
{
    Record(0, Select(segments, [](std::string_view segment) { return CreateView(segment); }));
}

bool ViewDirector::PopTo(std::string_view viewName, bool includes, Ref<Properties> result)
{
    // Searching from the top makes the index equal to the number of views above the match. In
    // Home, Shop, Item, the name Home gives 2, so two views are popped, or three with includes.
    const int above = FindIndex(Reversed(views), [&](const Ref<View>& view) { return view->Name() == viewName; });
    if (above < 0)
        return false;
    // The outer Begin keeps the transaction open past Record's own Commit, so that the flag and
    // the pop travel together.
    Begin();
    transition->isPopTo = true;
    Record(above + (includes ? 1 : 0), {}, result);
    Commit();
    return true;
}

void ViewDirector::Replace(int toDepth, std::string_view segment, Ref<Properties> properties)
{
    // The properties serve twice: as the new view's bag and as the transaction's result, which
    // OnTransitionExit passes on.
    Record(Depth() - toDepth, {CreateView(segment, properties)}, properties);
}

void ViewDirector::PopOwn(Ref<View> view, Ref<Properties> result)
{
    Begin();
    // Must be read before Record adds its pop. If other changes share the transaction, ownView
    // stays empty and this becomes a plain pop of the top.
    const bool isAlone = transition->popCount == 0 && transition->pushViews.empty() && !transition->isPopTo;
    Record(1, {}, result);
    // Set after Record, because Merge clears it. A change that joins later clears it again.
    if (isAlone)
        transition->ownView = std::move(view);
    Commit();
}

PushedView ViewDirector::ReplaceAnswering(Ref<View> view)
{
    Begin();
    transition->handsOnAnswers = true;
    Replace(view);
    Commit();
    return PushedView(std::move(view));
}

std::string ViewDirector::Url() const
{
    std::string url;
    for (const Ref<View>& view : views) {
        const std::string query = view->Properties ? view->Properties->ToString() : "";
        url += "/" + view->Name() + (query.empty() ? "" : "@" + query);
    }
    return url.empty() ? "/" : url;
}

void ViewDirector::Go(std::string_view url)
{
    const std::vector<std::string> current = Split(Url(), '/', SplitOptions::RemoveEmptyEntries);
    const std::vector<std::string> target =
        Split(Orvel::Replace(url, "@+", "@"), '/', SplitOptions::RemoveEmptyEntries);

    size_t kept = 0;
    while (kept < current.size() && kept < target.size() && Canonical(current[kept]) == Canonical(target[kept]))
        ++kept;
    // With /Home/Shop open, going to /Home/Item keeps one view, so one is popped and Item is
    // pushed.
    const int pops = ContainsText(url, "@+") ? 0 : Depth() - static_cast<int>(kept);
    Record(pops, Select(Skip(target, kept), [](const std::string& segment) { return CreateView(segment); }));
}

bool ViewDirector::IsCurrentHome() const
{
    return views.empty() ? !HomeViewName : views.back()->Name() == HomeViewName;
}

bool ViewDirector::AreViewsLoading() const
{
    return AnyEquals(views, &View::State, ViewState::Loading);
}

bool ViewDirector::IsFree() const
{
    // Looks at allViews rather than the stack, so views beside it and popped ones still animating
    // also hold the queue.
    return !isTransitionRunning && All(allViews, &IsSettled);
}

bool ViewDirector::IsViewLeaving() const
{
    return Any(allViews,
               [](const Ref<View>& view) { return view->State == ViewState::Terminated && view->AreLayersLoaded(); });
}

void ViewDirector::Add(Ref<View> view, Place place)
{
    if (place == Place::OnStack)
        views.push_back(view);
    allViews.push_back(view);
}

void ViewDirector::OnDestroy()
{
    // What a handler holds goes now, even if something else still holds its view.
    for (const Ref<View>& view : allViews)
        view->Answer(false, nullptr);
}

void ViewDirector::RemoveTerminatedViews()
{
    std::erase_if(allViews, [](const Ref<View>& view) { return view->State == ViewState::Terminated; });
    // A held pop is pointless once its view has left the stack by another way, so it goes too.
    std::erase_if(ownPopsWhenUncovered, [this](const auto& held) { return !Contains(views, held.first); });
}

// True means that the transaction must not run now. A covered view is noted once, with the result
// of its first request; one that is no longer on the stack is not noted, and its pop is dropped.
bool ViewDirector::HoldsOwnPop(const ViewTransition& transaction)
{
    if (!transaction.ownView || transaction.ownView == TopView())
        return false;
    if (Contains(views, transaction.ownView) &&
        !Any(ownPopsWhenUncovered, [&](const auto& held) { return held.first == transaction.ownView; }))
        ownPopsWhenUncovered.emplace_back(transaction.ownView, transaction.result);
    return true;
}

bool ViewDirector::IsWaitingToLeave(const View& view) const
{
    return Any(ownPopsWhenUncovered, [&](const auto& held) { return held.first.Get() == &view; });
}

void ViewDirector::PopUncoveredOwnView()
{
    const auto held =
        std::ranges::find_if(ownPopsWhenUncovered, [this](const auto& entry) { return entry.first == TopView(); });
    if (held == ownPopsWhenUncovered.end())
        return;
    // Copied out before the erase, which invalidates the iterator.
    const auto [view, result] = *held;
    ownPopsWhenUncovered.erase(held);
    // Queues a new transaction, which cannot start inside the current one. HoldsOwnPop tests it
    // again on its turn, in case an earlier one has covered the view once more.
    PopOwn(view, result);
}

TransitionMessage ViewDirector::Initialize(ViewTransition& transaction) const
{
    // Needs the stack as it was before PopPhase. Popping five from a depth of two leaves 0, not
    // -3.
    const int remaining = std::max(0, Depth() - transaction.popCount);
    // This adds to the caller's transaction, so the later phases treat emptying the stack as a
    // replacement by the home view.
    if (remaining == 0 && transaction.pushViews.empty() && !HomeViewName.value_or("").empty())
        transaction.pushViews.push_back(CreateView(*HomeViewName));

    TransitionMessage message{{views.empty() ? CreateView("") : views.back()}, transaction.id};
    if (!transaction.pushViews.empty()) {
        message.ToView = transaction.pushViews.back();
        message.OperationType = ViewOperationType::PushEnter;
    } else if (remaining == 0) {
        message.ToView = CreateView("");
        message.OperationType = ViewOperationType::PopEmpty;
    } else {
        message.ToView = views[remaining - 1];
        // With neither pops nor pushes, the top view is its own destination, and the message says
        // Prepare.
        message.OperationType = transaction.popCount > 0 ? ViewOperationType::PopResume : ViewOperationType::Prepare;
    }
    return message;
}

Routine ViewDirector::ExecuteTransition(ViewTransition transaction)
{
    // A busy mark that is up as a change begins, as when an answer opens the next screen, stays up until the change
    // is over, rather than blink out and back in for a screen that loads for longer.
    std::optional<BusyMark> carried;
    if (const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
        overlays && overlays->IsIndicatorShowing())
        carried.emplace();
    const int ticket = nextTicket++;
    ++waitingCount;
    // The difference is the oldest ticket still waiting. With tickets 0, 1 and 2 waiting it is 3 -
    // 3 = 0; once 0 has gone it is 3 - 2 = 1. This keeps transactions in the order of their
    // tickets.
    while (ticket != nextTicket - waitingCount || !IsFree())
        co_await NextFrame();
    --waitingCount;

    RemoveTerminatedViews();
    if (HoldsOwnPop(transaction))
        co_return;
    // Nothing suspends between the end of the wait and this line, so two transactions cannot both
    // get through.
    isTransitionRunning = true;
    const TransitionMessage message = Initialize(transaction);
    // The views that another takes the place of are on their way off: a popup that replaces them floats over what
    // they floated over, not over a still of them.
    if (!transaction.pushViews.empty())
        for (const Ref<View>& view : Take(Reversed(views), transaction.popCount))
            LeaveOutOfCapturesButTheStill(view->Layers());
    // Works on a copy, as a hook may change allViews while it is being walked.
    for (const Ref<View>& view : ToList(allViews))
        RunGuarded(view->Name(), [&] { view->OnTransitionEnter(message); });
    if (IsDelayTransition)
        co_await WaitSeconds(DelayTransitionSeconds);

    // Taken before PopPhase removes them, top first, so back() is the lowest view popped.
    const std::vector<Ref<View>> leaving(views.rbegin(), views.rbegin() + std::min(transaction.popCount, Depth()));
    co_await PopPhase(transaction);
    if (!transaction.pushViews.empty())
        co_await PushPhase(transaction.pushViews);
    else if (transaction.popCount > 0 && !views.empty())
        co_await ResumeTopView();
    if (transaction.popCount > 0 && transaction.pushViews.empty())
        PopUncoveredOwnView();
    // The result answers the view that stood on the one uncovered. Those above it go with whoever asked them, and a
    // view that another takes the place of answers no one, unless it hands its answers on to that one.
    if (transaction.handsOnAnswers && !leaving.empty() && !transaction.pushViews.empty())
        transaction.pushViews.front()->TakeOverAnswersOf(*leaving.back());
    // Comes after the handover above, so the replacing view has the handlers before the old one is
    // told that it answers no one.
    for (const Ref<View>& view : leaving)
        view->Answer(view == leaving.back() && transaction.pushViews.empty(), transaction.result);
    if (transaction.isPopTo && transaction.result && !leaving.empty() && transaction.pushViews.empty() &&
        !views.empty())
        views.back()->ReachByPopTo(transaction.result);

    for (const Ref<View>& view : ToList(allViews))
        RunGuarded(view->Name(), [&] { view->OnTransitionExit(message, transaction.result); });
    isTransitionRunning = false;

    // A transition that is running by then still has an end to announce to the views that it popped.
    RunAfter(this, SweepSeconds, [this] {
        if (!isTransitionRunning)
            RemoveTerminatedViews();
    });
}

Routine ViewDirector::PopPhase(ViewTransition transaction)
{
    // With pops there is nothing to pause here: the old top leaves, and the views beneath were
    // covered already.
    if (transaction.popCount == 0 && !transaction.pushViews.empty() && !views.empty())
        Drive(*views.back(), ViewState::Paused, &View::OnPause);

    for (int popped = 0; popped < transaction.popCount && !views.empty(); ++popped) {
        const Ref<View> view = views.back();
        views.pop_back();
        // Only the top view gets an exit, and it keeps its state unless OnExit changes it. Those
        // beneath are terminated outright.
        if (popped == 0)
            Drive(*view, view->State, &View::OnExit);
        else
            Drive(*view, ViewState::Terminated, &View::OnTerminate);
        // One exit has to finish before the next view is taken off, and before anything is pushed
        // or resumed.
        while (view->State == ViewState::Animated)
            co_await NextFrame();
    }
    if (transaction.popCount > 0)
        ResourceDisposableManager::RequestUnload();
}

Routine ViewDirector::PushPhase(std::vector<Ref<View>> pushViews)
{
    // The whole batch is added first, so that the test against TopView below sees the final stack.
    for (const Ref<View>& view : pushViews) {
        view->AddToDirector(*this);
        Drive(*view, ViewState::Paused, &View::OnWait);
    }

    std::vector<Ref<View>> loading;
    for (const Ref<View>& view : pushViews) {
        // Views pushed beneath the new top stay Paused without loading, until ResumeTopView loads
        // them on being uncovered. Those that AddToDirector put beside the stack load now.
        if ((view == TopView() || !Contains(views, view)) && view->IsNeedsLoad()) {
            loading.push_back(view);
            Drive(*view, ViewState::Loading, &View::OnLoadStart);
        }
    }

    // Each view enters as soon as it is ready, without waiting for the rest, but the phase ends
    // only when none is left.
    while (true) {
        for (const Ref<View>& view : Reversed(loading)) {
            if (HasLoadedOrFailed(*view)) {
                RemoveFirst(loading, view);
                Drive(*view, ViewState::Active, &View::OnEnter);
            }
        }
        if (loading.empty())
            co_return;
        co_await NextFrame();
    }
}

// Needs a stack that is not empty, which ExecuteTransition checks.
Routine ViewDirector::ResumeTopView()
{
    const Ref<View> view = views.back();
    view->IsRestore = false;
    if (view->IsNeedsLoad()) {
        Drive(*view, ViewState::Loading, &View::OnLoadStart);
        while (!HasLoadedOrFailed(*view))
            co_await NextFrame();
        // Tells OnResume that the view had to be loaded again, so it has to be set before that
        // hook runs.
        view->IsRestore = true;
    }
    Drive(*view, ViewState::Active, &View::OnResume);
}

REGISTER_COMPONENT(ViewDirector);

} // namespace Orvel
