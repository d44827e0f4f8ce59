#include "device/ThreadDispatcher.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace town {

TOWN_REGISTER(ThreadDispatcher)

DispatchQueue& ThreadDispatcher::Queue() {
    static DispatchQueue queue;
    return queue;
}

ThreadDispatcher& ThreadDispatcher::Instance() {
    if (ThreadDispatcher* live = m_Instance.Get()) return *live;
    GameObject* object = GameObject::Create("Thread Dispatcher");
    DontDestroyOnLoad(object);
    ThreadDispatcher* dispatcher = object->AddComponent<ThreadDispatcher>();
    m_Instance = dispatcher;
    return *dispatcher;
}

void ThreadDispatcher::Enqueue(std::function<void()> action) {
    Queue().Push([action = std::move(action)] {
        if (ThreadDispatcher* d = m_Instance.Get()) d->StartRoutine(d->RunAction(action));
    });
}

void ThreadDispatcher::EnqueueRoutine(std::function<Routine()> makeRoutine) {
    Queue().Push([make = std::move(makeRoutine)] {
        if (ThreadDispatcher* d = m_Instance.Get()) d->StartRoutine(make());
    });
}

void ThreadDispatcher::Update() {
    // Only the live dispatcher drains, so a stray second one cannot run work twice.
    if (m_Instance.Get() == this) Queue().RunAll();
}

void ThreadDispatcher::OnDestroy() {
    // The work queued for this world's objects has nobody to run it any more.
    if (m_Instance.Get() == this) {
        Queue().Clear();
        m_Instance = nullptr;
    }
}

Routine ThreadDispatcher::RunAction(std::function<void()> action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("Dispatcher : ") + e.what());
    }
    co_await NextFrame();
}

}  // namespace town
