/*
 * Runs game code later: operations called by name once due, and coroutines resumed when their wait
 * is over. Owners are held as ids, so work whose owner is gone is dropped. An awaited wait reaches
 * Suspend, which records it on the task that Resume has made current, and RunRoutines or
 * RunEndOfFrame picks it up from there. While game code runs, calls and tasks are flagged, not
 * erased; RunDueCalls and Sweep remove them afterwards.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {

namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()> condition) {
    World::Current().scheduler().Suspend(h, kind, seconds, std::move(condition));
}
}  // namespace detail

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

// ---- delayed calls ------------------------------------------------------------------

void Scheduler::Invoke(Component* owner, std::string_view op, double delay, double repeatRate) {
    // A negative delay counts as zero. A call made by an operation inside RunDueCalls waits for
    // the next pass, since the due list is already built.
    calls_.push_back(
        {owner->id(), std::string(op), world_.time() + std::max(0.0, delay), repeatRate});
}

void Scheduler::Cancel(Component* owner, std::string_view op) {
    for (Call& c : calls_)
        if (c.owner == owner->id() && (op.empty() || c.op == op)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view op) const {
    for (const Call& c : calls_)
        if (!c.cancelled && c.owner == owner->id() && c.op == op) return true;
    return false;
}

void Scheduler::RunDueCalls() {
    double now = world_.time() + 1e-9;
    // Due calls run in order of their due time, then in the order they were made.
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
    std::stable_sort(due.begin(), due.end(),
                     [&](size_t a, size_t b) { return calls_[a].due < calls_[b].due; });
    for (size_t i : due) {
        if (calls_[i].cancelled) continue;  // cancelled by an earlier call this frame
        // Copied because the operation may call Invoke, which can reallocate calls_; the indices
        // in due still hold, as erasing waits until after the loop.
        Call call = calls_[i];
        // The entry is settled before the operation runs, so the operation can cancel its own
        // repeat or queue itself anew. A repeating call runs at most once per pass: due at 1.0
        // with repeat 0.5 and now at 2.2, it runs once, moves to 1.5 and runs again on the next
        // pass. The floor of 1e-6 keeps a zero repeat moving forward.
        if (call.repeat >= 0)
            calls_[i].due += std::max(call.repeat, 1e-6);
        else
            calls_[i].cancelled = true;
        auto* owner = static_cast<Component*>(world_.Resolve(call.owner));
        if (!owner) {
            calls_[i].cancelled = true;
            continue;
        }
        const OpInfo* op = owner->GetType().FindOp(call.op);
        if (!op) {
            Log::Error("Delayed call " + call.op + " on " + owner->GetType().name + " (" +
                       owner->gameObject()->GetPath() + "): no such operation");
            // Drops the owner's other calls of this name too, so a repeating call does not log the
            // error on each pass.
            Cancel(owner, call.op);
            continue;
        }
        world_.Guard(owner, op->name.c_str(), [&] { op->call(owner, Value()); });
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
}

// ---- routines -----------------------------------------------------------------------

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    // The routine parameter still owns its frame here, so returning early destroys it unrun.
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning("Routine not started: " + owner->gameObject()->GetPath() + " is inactive");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->id = nextTaskId_++;
    task->owner = owner->id();
    task->root = routine.Release();
    task->leaf = task->root;
    Task* t = task.get();
    tasks_.push_back(std::move(task));
    RoutineHandle handle{t->id};
    if (t->root)
        Resume(*t);  // runs to its first wait at once
    else
        t->finished = true;
    return handle;
}

void Scheduler::Resume(Task& task) {
    Task* previous = current_;
    current_ = &task;
    // Cleared first, so that None after the resume means the routine suspended without calling
    // Suspend.
    task.wait = WaitKind::None;
    task.leaf.resume();
    current_ = previous;
    if (task.root.done()) {
        task.finished = true;
        // Only the root needs checking: a child's exception is rethrown in its awaiting parent by
        // await_resume.
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                World::LogFault(static_cast<Component*>(world_.Resolve(task.owner)), "routine",
                                e.what());
            } catch (...) {
                World::LogFault(static_cast<Component*>(world_.Resolve(task.owner)), "routine",
                                "unknown fault");
            }
        }
    } else if (task.wait == WaitKind::None) {
        task.wait = WaitKind::NextFrame;  // awaited something foreign; look again next frame
        task.frame = world_.frameCount();
    }
}

void Scheduler::Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds,
                        std::function<bool()> condition) {
    assert(current_ && "wait awaited outside a routine started with StartRoutine");
    // The handle may be the frame of an awaited child, so the next resume enters the innermost
    // routine, and its parent continues through FinalAwaiter when it ends.
    current_->leaf = h;
    current_->wait = kind;
    current_->frame = world_.frameCount();
    current_->condition = std::move(condition);
    if (kind == WaitKind::GameTime) current_->until = world_.time() + seconds;
    if (kind == WaitKind::RealTime) current_->until = world_.realTime() + seconds;
}

bool Scheduler::Ready(const Task& t) const {
    switch (t.wait) {
        case WaitKind::GameTime:
            return world_.time() + 1e-9 >= t.until;
        case WaitKind::RealTime:
            return world_.realTime() + 1e-9 >= t.until;
        case WaitKind::NextFrame:
            return world_.frameCount() > t.frame;
        case WaitKind::Condition:
            return t.condition && t.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::RunRoutines() {
    // Makes Stop and StopAll only flag tasks, so no index shifts and no frame is destroyed during
    // the loop.
    running_ = true;
    size_t n = tasks_.size();  // routines started now wait for their next check
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished) continue;
        auto* owner = static_cast<Component*>(world_.Resolve(t.owner));
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            t.finished = true;
            continue;
        }
        bool ready = false;
        world_.Guard(owner, "routine wait", [&] { ready = Ready(t); });
        if (ready) Resume(t);
    }
    running_ = false;
    Sweep();
}

void Scheduler::RunEndOfFrame() {
    running_ = true;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.finished || t.wait != WaitKind::EndOfFrame) continue;
        if (!world_.Resolve(t.owner)) {
            t.finished = true;
            continue;
        }
        Resume(t);
    }
    running_ = false;
    Sweep();
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id) t->finished = true;
    // Inside a routine only the flag is set: a routine that stops itself runs on to its next wait
    // and is not resumed from there.
    if (!running_ && !current_) Sweep();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner->id()) t->finished = true;
    if (!running_ && !current_) Sweep();
}

size_t Scheduler::routineCount() const {
    size_t n = 0;
    for (auto& t : tasks_) n += !t->finished;
    return n;
}

void Scheduler::Sweep() {
    // A finished routine's frame is destroyed here, never while it runs.
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<Task>& t) {
        if (!t->finished) return false;
        // A child awaited as a temporary lives in its parent's frame, so destroying the root frees
        // it too.
        if (t->root) t->root.destroy();
        t->root = nullptr;
        return true;
    });
    tasks_.erase(it, tasks_.end());
}

}  // namespace town
