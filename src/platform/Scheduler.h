// Delayed calls by operation name and the routines of every component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace town {

class Component;
class World;

class Scheduler {
  public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    // Delayed calls. The operation is looked up by name on the component's type when due.
    void Invoke(Component* owner, std::string_view op, double delay, double repeatRate = -1);
    void Cancel(Component* owner, std::string_view op);  // empty op: all of the owner's
    bool IsInvoking(const Component* owner, std::string_view op) const;
    void RunDueCalls();  // step 6 of the frame, first half

    // Routines.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void RunRoutines();    // step 6, second half: waits on time, frames and conditions
    void RunEndOfFrame();  // step 8
    size_t routineCount() const;

    // Used by the wait awaiters of the routine being resumed.
    void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds,
                 std::function<bool()> condition);

  private:
    struct Call {
        ObjectId owner;
        std::string op;
        double due;
        double repeat;  // < 0: once
        bool cancelled = false;
    };
    struct Task {
        uint32_t id;
        ObjectId owner;
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        WaitKind wait = WaitKind::None;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> condition;
        bool finished = false;
    };
    void Resume(Task& task);
    bool Ready(const Task& task) const;
    void Sweep();

    World& world_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Task>> tasks_;
    uint32_t nextTaskId_ = 1;
    Task* current_ = nullptr;
    bool running_ = false;
};

}  // namespace town
