#include "platform/ParallelWork.h"

#include <QRunnable>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>

struct TBesideTask::TState {
    // What the pool runs; the task keeps it, so that it can be taken back before it starts.
    class TRunner : public QRunnable {
    public:
        explicit TRunner(TState& state) : state_(state) { setAutoDelete(false); }
        void run() override { state_.Run(); }

    private:
        TState& state_;
    };

    explicit TState(std::function<void()> work) : Work(std::move(work)), Runner(*this) {}

    void Run() {
        try {
            Work();
        } catch (...) {
            Error = std::current_exception();
        }
        std::lock_guard guard(Lock);
        Done = true;
        Ended.notify_all();
    }

    // Waits for the work, or runs it here when the pool has not begun it.
    void Join() {
        if (QThreadPool::globalInstance()->tryTake(&Runner)) {
            Run();
            return;
        }
        std::unique_lock guard(Lock);
        Ended.wait(guard, [this] { return Done; });
    }

    std::function<void()> Work;
    TRunner Runner;
    std::exception_ptr Error;
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
};

TBesideTask::TBesideTask(std::function<void()> work) : state_(std::make_shared<TState>(std::move(work))) {
    QThreadPool::globalInstance()->start(&state_->Runner);
}

TBesideTask::~TBesideTask() {
    if (state_) state_->Join();
}

TBesideTask& TBesideTask::operator=(TBesideTask&& other) noexcept {
    if (this != &other) {
        if (state_) state_->Join();
        state_ = std::move(other.state_);
    }
    return *this;
}

void TBesideTask::Wait() {
    if (!state_) return;
    const std::shared_ptr<TState> state = std::move(state_);
    state->Join();
    if (state->Error) std::rethrow_exception(state->Error);
}

size_t PartsFor(size_t count, size_t from) {
    if (count < 2 || count < from) return 1;
    // From `from` items on, every thread of the pool takes a part: the caller's thread is one of
    // the machine's cores, and the pool has one thread a core.
    const auto threads = static_cast<size_t>(std::max(QThreadPool::globalInstance()->maxThreadCount(), 2));
    return std::min(count, threads);
}
