#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct AsyncOperation;

// Waits a routine can co_await. Bind a predicate to a named local before co_await (g++ 12 and temporaries).
struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// Counts the seconds down by each later frame's scaled time, without running the routine, and goes on
// at the frame the count reaches zero or less; co_await gives what is left.
struct WaitCountdown {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

enum class RoutineWait {
    None,
    NextFrame,
    ScaledTime,
    RealTime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Child,
    Operation,
    Countdown
};

// A game routine: a C++20 coroutine owned by a component (Component::StartCoroutine). It starts at once and
// runs up to its first wait; the frame loop resumes it. `co_await` of another Routine runs that one as a
// child (started at once) and continues when it ends. Move-only; the frame dies with the Routine unless
// started. Member routines keep `this`: they end with their object. Take parameters by value.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0;
        int waitFrame = 0;
        long long waitFixedStep = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::shared_ptr<AsyncOperation> operation;
        std::exception_ptr error;
        float countdown = 0;

        struct CountdownAwaiter {
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            float await_resume() const noexcept { return promise->countdown; }
        };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(const WaitForSeconds& w);
        std::suspend_always await_transform(const WaitForSecondsRealtime& w);
        CountdownAwaiter await_transform(const WaitCountdown& w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(const WaitUntil& w);
        std::suspend_always await_transform(const WaitWhile& w);
        std::suspend_always await_transform(Routine&& child);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> operation);

      private:
        void Begin(RoutineWait kind);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the frame (the runner takes it).
    Handle Release() { return std::exchange(handle_, nullptr); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
