// The fault guard of the ads-and-flow kit (the classes whose names end in _KZ). Each of the
// kit's operations runs its body through KitRun: a fault inside is caught and handed to the
// kit's exception hook, GeneralScript::SendExceptionEmail (which does nothing), so the
// button, the frame or the routine that called it goes on as if nothing happened. Tests
// may watch what was caught with SetHook.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "device/GeneralScript.h"

namespace town {

class KitGuard {
  public:
    using Hook = std::function<void(const std::exception&)>;

    // Replaces the hook; an empty one goes back to doing nothing.
    static void SetHook(Hook hook) { HookSlot() = std::move(hook); }
    // Hands a caught fault to the hook.
    static void Report(const std::exception& fault) {
        GeneralScript::SendExceptionEmail(fault.what(), "function not set");
        if (HookSlot()) HookSlot()(fault);
    }

  private:
    static Hook& HookSlot() {
        static Hook hook;
        return hook;
    }
};

// Runs `body`; a fault is reported to the kit's hook and does not escape. Returns whether
// the body ran to its end, so a routine can stop at a failed step.
template <class F>
bool KitRun(F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const std::exception& fault) {
        KitGuard::Report(fault);
        return false;
    }
}

}  // namespace town
