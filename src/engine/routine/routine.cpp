/*
 * Runs coroutines step by step over frames. RunRoutine wraps a routine in a shared run, hands it
 * to the owner, makes its first step and lists it; two frame hooks then step the listed runs that
 * are due. A run keeps a stack of nested routines and resumes the innermost. Awaiters resume
 * nothing themselves: they tell the current run to enter a routine or to wait, so they need a step
 * in progress. Errors stay in the finished frame until the awaiting routine fetches them.
 */
#include "engine/routine/routine.h"

#include "base/log.h"
#include "engine/routine/routine_error.h"
#include "engine/scene/engine.h"

namespace Orvel {
namespace Detail {

/// A started routine and the routines nested in it. Each of them suspends back to `Resume`, so nesting takes no stack.
class RoutineRun final : public Binding {
public:
    explicit RoutineRun(RoutineBase&& routine) : root(std::move(routine)), nesting{&root} {}

    /// The one being stepped.
    static RoutineRun& Current() { return *current; }

    void Enter(RoutineBase& nested) { nesting.push_back(&nested); }
    void WaitFor(Wait& condition) { wait = &condition; }
    void WaitForEndOfFrame() { waitsForEndOfFrame = true; }

    bool IsDue(FramePhase phase) const
    {
        if (phase == FramePhase::EndOfFrame)
            return waitsForEndOfFrame;
        // In this phase a run already stepped in frame 10, by RunRoutine for instance, is not due
        // again before frame 11.
        return !waitsForEndOfFrame && lastFrame != Time::FrameCount();
    }

    void Step()
    {
        // A routine may call RunRoutine, which steps another run inside this step, so the outer
        // one is put back afterwards.
        RoutineRun* const outer = std::exchange(current, this);
        lastFrame = Time::FrameCount();
        waitsForEndOfFrame = false;
        stepping = true;
        while (!IsDropped() && Resume()) {
        }
        stepping = false;
        current = outer;
        // OnDropped does nothing during a step, since destroying a coroutine that is executing is
        // undefined behaviour. A drop made meanwhile is carried out here.
        if (IsDropped())
            OnDropped();
    }

private:
    /// Answers whether there is more to run in this step.
    bool Resume()
    {
        if (EndOrphans())
            return true;

        // Refers to the coroutine's own frame, not to an element of nesting, which resuming may
        // push onto and reallocate.
        RoutineFrame& frame = *nesting.back()->frame;
        if (wait) {
            try {
                if (wait->KeepWaiting())
                    return false;
                wait = nullptr;
            } catch (...) {
                // A wait that throws here ends the routine awaiting it without resuming it; the
                // next one out gets the error through await_resume.
                frame.error = std::current_exception();
                Leave();
            }
            return true;
        }

        frame.coroutine.resume();
        if (frame.coroutine.done())
            Leave();
        // With neither set, a nested routine was entered or one has ended, and the loop goes on in
        // the same step.
        return !wait && !waitsForEndOfFrame;
    }

    /// Goes back to the routine that awaits the innermost one.
    void Leave()
    {
        wait = nullptr;
        nesting.pop_back();
        if (!nesting.empty())
            return;
        if (root && root.frame->error)
            RunGuarded(fmt::format("The routine {}", root.frame->name),
                       [this] { std::rethrow_exception(root.frame->error); });
        Drop();
    }

    /// Cuts short the outermost member routine whose object is gone.
    bool EndOrphans()
    {
        for (size_t depth = 0; depth < nesting.size(); ++depth) {
            const auto& selfAlive = nesting[depth]->frame->selfAlive;
            if (selfAlive && !selfAlive->IsActive()) {
                // With A awaiting B awaiting C and B's object gone, depth is 1: C's pointer is
                // removed, destroying B's coroutine destroys C, which lives in its frame, and A
                // goes on.
                nesting.resize(depth + 1);
                *nesting.back() = RoutineBase();
                Leave();
                return true;
            }
        }
        return false;
    }

    void OnDropped() override
    {
        if (!stepping)
            root = RoutineBase();
    }

    static inline RoutineRun* current = nullptr;

    RoutineBase root;
    /// Outermost first. All but the first live in the frame of the one before.
    std::vector<RoutineBase*> nesting;
    Wait* wait = nullptr;
    int32_t lastFrame = 0;
    bool waitsForEndOfFrame = false;
    bool stepping = false;
};

RoutineFrame::RoutineFrame() = default;
RoutineFrame::~RoutineFrame() = default;

void RoutineFrame::unhandled_exception() noexcept
{
    error = std::current_exception();
}

void RoutineFrame::EndWith(const Lifetime& self)
{
    selfAlive = Owner(self).Watch();
}

void RoutineFrame::KeepAlive(const Shared& self)
{
    keptAlive = self.weak_from_this().lock();
}

RoutineBase::RoutineBase(RoutineBase&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}

RoutineBase& RoutineBase::operator=(RoutineBase&& other) noexcept
{
    // The new frame is in place before the old one is destroyed at the end of the scope. Moving
    // onto itself keeps the frame.
    const RoutineBase replaced(std::exchange(frame, std::exchange(other.frame, nullptr)));
    return *this;
}

RoutineBase::~RoutineBase()
{
    if (frame)
        frame->coroutine.destroy();
}

void NestedRoutine::await_suspend(std::coroutine_handle<>)
{
    RoutineRun::Current().Enter(*this);
}

void NestedRoutine::await_resume() const
{
    if (frame && frame->error)
        std::rethrow_exception(frame->error);
}

RoutineFrame& NestedRoutine::FinishedFrame() const
{
    // The routine's own exception comes first. An empty frame means that EndOrphans destroyed it
    // or that there was no routine to begin with.
    await_resume();
    if (!frame)
        throw RoutineCutShort();
    return *frame;
}

} // namespace Detail

namespace {

using Detail::RoutineRun;

[[clang::no_destroy]] constinit std::vector<std::shared_ptr<RoutineRun>> runs;

void StepRuns(FramePhase phase)
{
    std::erase_if(runs, [](const auto& run) { return run->IsDropped(); });
    // A step may start routines, which append to runs and can reallocate it, hence the index. The
    // count is fixed beforehand because new ones have already had their first step.
    for (size_t i = 0, count = runs.size(); i < count; ++i) {
        if (runs[i]->IsDue(phase))
            runs[i]->Step();
    }
}

const FrameHook stepRoutines(FramePhase::Routines, [] { StepRuns(FramePhase::Routines); });
const FrameHook stepAtEndOfFrame(FramePhase::EndOfFrame, [] { StepRuns(FramePhase::EndOfFrame); });

const ShutdownHook stopRoutines([] {
    for (const auto& run : std::exchange(runs, {}))
        run->Drop();
});

} // namespace

Routine Routine::promise_type::get_return_object()
{
    coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
    return Routine(this);
}

RoutineHandle RunRoutine(Owner owner, Routine routine)
{
    if (!routine)
        return {};
    const auto run = std::make_shared<RoutineRun>(std::move(routine));
    const Subscription subscription = owner.Adopt(run);
    run->Step();
    if (!run->IsDropped())
        runs.push_back(run);
    return RoutineHandle(subscription);
}

void Wait::await_suspend(std::coroutine_handle<>)
{
    RoutineRun::Current().WaitFor(*this);
}

void EndOfFrame::await_suspend(std::coroutine_handle<>)
{
    RoutineRun::Current().WaitForEndOfFrame();
}

// Counts from construction, not from the await: WaitFrames(3) made in frame 10 holds through frame
// 12 and lets go in 13. Zero or less doesn't suspend.
WaitFrames::WaitFrames(int32_t count) : lastFrame(Time::FrameCount() + count) {}

bool WaitFrames::KeepWaiting()
{
    return Time::FrameCount() < lastFrame;
}

WaitWhile::WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
WaitWhile::~WaitWhile() = default;

bool WaitWhile::KeepWaiting()
{
    return condition();
}

WaitUntil::WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
WaitUntil::~WaitUntil() = default;

bool WaitUntil::KeepWaiting()
{
    return !condition();
}

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnCompleted(Owner owner, std::function<void()> callback)
{
    if (done)
        callback();
    else
        callbacks.emplace_back(owner.Guard(std::move(callback)));
}

void AsyncOperation::Complete()
{
    // Set before the callbacks run, so that one calling OnCompleted is answered at once rather
    // than added to the list.
    done = true;
    progress = 1;
    for (const auto& callback : std::exchange(callbacks, {}))
        RunGuarded("An operation's completion", callback);
}

} // namespace Orvel
