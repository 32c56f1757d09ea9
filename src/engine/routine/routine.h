#pragma once

#include "base/ref.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>

namespace Orvel {

class Routine;

namespace Detail {

class RoutineRun;

/// The state that every routine's coroutine has, whatever its result.
class RoutineFrame {
public:
    RoutineFrame();
    RoutineFrame(const RoutineFrame&) = delete;
    ~RoutineFrame();

    /// A member routine sees its object here. It ends with a `Lifetime`, and keeps a `Shared` alive.
    template <class Self, class... Arguments>
    explicit RoutineFrame(Self& self, Arguments&...) : RoutineFrame()
    {
        if constexpr (std::is_convertible_v<Self*, const Lifetime*>)
            EndWith(self);
        if constexpr (std::is_convertible_v<Self*, const Shared*>)
            KeepAlive(self);
    }

    std::suspend_always initial_suspend(const char* caller = __builtin_FUNCTION()) noexcept
    {
        name = caller;
        return {};
    }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept;

protected:
    std::coroutine_handle<> coroutine;

private:
    friend class NestedRoutine;
    friend class RoutineBase;
    friend class RoutineRun;

    void EndWith(const Lifetime& self);
    void KeepAlive(const Shared& self);

    const char* name = "";
    std::exception_ptr error;
    std::shared_ptr<const Shared> keptAlive;
    std::shared_ptr<const Subscription> selfAlive;
};

/// Owns a coroutine.
class RoutineBase {
public:
    RoutineBase() = default;
    explicit RoutineBase(RoutineFrame* frame) : frame(frame) {}
    RoutineBase(RoutineBase&& other) noexcept;
    RoutineBase& operator=(RoutineBase&& other) noexcept;
    ~RoutineBase();

    explicit operator bool() const { return frame != nullptr; }

private:
    friend class NestedRoutine;
    friend class RoutineRun;

    RoutineFrame* frame = nullptr;
};

/// A routine while another awaits it.
class NestedRoutine : public RoutineBase {
public:
    explicit NestedRoutine(RoutineBase&& routine) : RoutineBase(std::move(routine)) {}

    bool await_ready() const { return !*this; }
    void await_suspend(std::coroutine_handle<>);
    /// Throws what the routine threw.
    void await_resume() const;

protected:
    /// Also throws when the routine was cut short, and so has no result.
    RoutineFrame& FinishedFrame() const;
};

} // namespace Detail

/// Work that is spread over frames. Nothing of it runs until it is started, or awaited by another routine, which then
/// also gets what it throws. An empty one ends at once.
///
/// A routine takes its arguments by value and is never a capturing lambda. A member routine ends when its component, or
/// other `Lifetime`, is gone, whoever runs it; and it keeps a `Shared` object alive.
class [[nodiscard]] Routine : public Detail::RoutineBase {
public:
    using RoutineBase::RoutineBase;

    struct promise_type : Detail::RoutineFrame {
        using RoutineFrame::RoutineFrame;
        Routine get_return_object();
        void return_void() {}
    };

    Detail::NestedRoutine operator co_await() { return Detail::NestedRoutine(std::move(*this)); }
};

/// A routine that ends with `co_return value`, which `co_await` hands to the caller.
template <class T>
class [[nodiscard]] RoutineOf : public Detail::RoutineBase {
public:
    using RoutineBase::RoutineBase;

    struct promise_type : Detail::RoutineFrame {
        using RoutineFrame::RoutineFrame;
        RoutineOf get_return_object()
        {
            coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
            return RoutineOf(this);
        }
        void return_value(T value) { result.emplace(std::move(value)); }

        std::optional<T> result;
    };

    struct Nested : Detail::NestedRoutine {
        using NestedRoutine::NestedRoutine;
        T await_resume() const { return std::move(*static_cast<promise_type&>(FinishedFrame()).result); }
    };

    Nested operator co_await() { return Nested(std::move(*this)); }
};

/// Anything that a routine can `co_await`, by value or through a `Ref`. It is asked at once, then once a frame.
class Wait {
public:
    virtual ~Wait() = default;
    virtual bool KeepWaiting() = 0;

    bool await_ready() { return !KeepWaiting(); }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const {}
};

/// Refers to a routine that was started. Awaiting it waits until that has ended, in whatever way.
class RoutineHandle final : public Wait {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Subscription run) : run(std::move(run)) {}

    bool IsRunning() const { return run.IsActive(); }
    /// Safe when empty or over. From inside the routine it takes effect at the next `co_await`.
    void Stop() const { run.Dispose(); }

    bool KeepWaiting() override { return IsRunning(); }

private:
    Subscription run;
};

/// Runs the first step now, and one in each later frame until the routine ends or `owner` goes. What it throws is
/// logged.
RoutineHandle RunRoutine(Owner owner, Routine routine);

class WaitFrames : public Wait {
public:
    explicit WaitFrames(int32_t count);
    bool KeepWaiting() override;

private:
    int32_t lastFrame;
};

class NextFrame final : public WaitFrames {
public:
    NextFrame() : WaitFrames(1) {}
};

/// Until this frame has been drawn, or the next if that is past.
class EndOfFrame {
public:
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const {}
};

/// In scaled time, and at least until the next frame.
class WaitSeconds : public Wait {
public:
    explicit WaitSeconds(double seconds, TimeMode mode = TimeMode::Scaled) : deadline(seconds, mode) {}
    bool KeepWaiting() override { return !deadline.HasPassed(); }

private:
    Deadline deadline;
};

class WaitRealSeconds final : public WaitSeconds {
public:
    explicit WaitRealSeconds(double seconds) : WaitSeconds(seconds, TimeMode::Real) {}
};

class WaitWhile final : public Wait {
public:
    explicit WaitWhile(std::function<bool()> condition);
    ~WaitWhile() override;
    bool KeepWaiting() override;

private:
    std::function<bool()> condition;
};

class WaitUntil final : public Wait {
public:
    explicit WaitUntil(std::function<bool()> condition);
    ~WaitUntil() override;
    bool KeepWaiting() override;

private:
    std::function<bool()> condition;
};

/// Work that the engine does over several frames, such as a load. Await it, poll it or ask to be called.
class AsyncOperation : public Wait {
public:
    AsyncOperation();
    ~AsyncOperation() override;

    bool IsDone() const { return done; }
    /// From 0 to 1.
    float Progress() const { return progress; }
    /// Calls at once if it is already done.
    void OnCompleted(Owner owner, std::function<void()> callback);

    /// For whoever does the work.
    void SetProgress(float value) { progress = value; }
    void Complete();

    bool KeepWaiting() override { return !done; }

private:
    std::vector<std::function<void()>> callbacks;
    float progress = 0;
    bool done = false;
};

namespace Detail {

class SharedWait final : public Wait {
public:
    explicit SharedWait(Ref<Wait> wait) : wait(std::move(wait)) {}
    bool KeepWaiting() override { return wait->KeepWaiting(); }

private:
    Ref<Wait> wait;
};

} // namespace Detail

template <class T>
    requires std::is_base_of_v<Wait, T>
Detail::SharedWait operator co_await(const Ref<T>& wait)
{
    return Detail::SharedWait(wait);
}

} // namespace Orvel
