// The main-thread dispatcher: code running on another thread (an ad network's callback)
// hands work to the main thread here, and the work runs in the dispatcher's Update, in the
// order it was queued.
//
//     ThreadDispatcher::Instance();                       // main thread, once, early
//     ...
//     ThreadDispatcher::Enqueue([ref] { if (ref) ref->SendMessage("VideoWatches"); });
//
// Each action runs as a short routine of the dispatcher: the action at once, then a wait of
// one frame. A failing action logs "Dispatcher : " and its message, and the next action
// still runs. Actions that an action queues run in the same frame.
//
// Enqueue may be called from any thread, also before the dispatcher exists (the queue is a
// static of its own); the work then waits until Instance has made the dispatcher. Instance
// itself makes a scene object and so belongs to the main thread: the ad start-up calls it
// before any network can answer. Scene objects are only ever touched inside the actions,
// that is on the main thread, so an action holds references (Ref), never raw pointers.
#pragma once

#include <functional>

#include "device/DispatchQueue.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace town {

class ThreadDispatcher : public Component {
    TOWN_COMPONENT(ThreadDispatcher, Component)
  public:
    // The dispatcher; on first use (or once its object is gone) a new object
    // "Thread Dispatcher" that survives place loads. Main thread only.
    static ThreadDispatcher& Instance();
    // The live dispatcher, absent until Instance made one.
    static inline Ref<ThreadDispatcher> m_Instance;

    // Queues an action; any thread.
    static void Enqueue(std::function<void()> action);
    // Queues a routine, made and started on the main thread; any thread.
    static void EnqueueRoutine(std::function<Routine()> makeRoutine);

    // Work waiting for the next frame (tests).
    static size_t Pending() { return Queue().size(); }

    void Update() override;
    void OnDestroy() override;

  private:
    static DispatchQueue& Queue();
    Routine RunAction(std::function<void()> action);
};

}  // namespace town
