/*
 * CheckEventList and InvokeEventList resolve a listener the same way: type name, then operation,
 * then a component of that type on the target. The check stops at the first problem and returns
 * it, while the invocation logs a fault and goes on to the next listener. The invocation repeats
 * the lookups because a target can disappear after the check.
 */
#include "flow/EventList.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {

Status CheckEventList(const std::vector<ButtonListener>& listeners, const char* field) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        const ButtonListener& l = listeners[i];
        // Prefix for the messages: the second entry of "OnAcceptPolicy" with no target reads
        // "OnAcceptPolicy[1].target: missing".
        std::string at = std::string(field) + "[" + std::to_string(i) + "].";
        const TypeInfo* type = TypeRegistry::Find(l.type);
        if (!type) return Error{at + "type: unknown component type \"" + l.type + "\""};
        const OpInfo* op = type->FindOp(l.op);
        if (!op) return Error{at + "op: " + l.type + " has no operation \"" + l.op + "\""};
        GameObject* target = l.target.Get();
        if (!target) return Error{at + "target: missing"};
        if (!FindComponentOfType(target, *type))
            return Error{at + "target: the object \"" + target->name + "\" has no " + l.type};
        // Operations that take an Object skip this test, and so do listeners without an argument;
        // for these a failed conversion shows up only at the call.
        if (l.hasArg && op->argument != ValueType::Object &&
            !Value::String(l.arg).ConvertTo(op->argument))
            return Error{at + "arg: \"" + l.arg + "\" does not convert to " +
                         ValueTypeName(op->argument)};
    }
    return {};
}

void InvokeEventList(Component* owner, const std::vector<ButtonListener>& listeners,
                     const char* field) {
    std::vector<ButtonListener> copy = listeners;  // a listener may change the list
    for (const ButtonListener& l : copy) {
        auto fail = [&](const std::string& what) {
            World::LogFault(owner, field, (l.type + "." + l.op + ": " + what).c_str());
        };
        GameObject* target = l.target.Get();
        if (!target) {
            fail("the target object is gone");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(l.type);
        const OpInfo* op = type ? type->FindOp(l.op) : nullptr;
        // With an unknown type or operation the receiver stays null, so one test below covers all
        // three failures, and `type` is not dereferenced when null.
        Component* receiver = op ? FindComponentOfType(target, *type) : nullptr;
        if (!receiver) {
            fail("no such operation on " + target->GetPath());
            continue;
        }
        // A listener without an argument converts an empty Value, so `call` gets the operation's
        // own argument type in either case.
        std::optional<Value> arg =
            (l.hasArg ? Value::String(l.arg) : Value()).ConvertTo(op->argument);
        if (!arg) {
            fail("the argument \"" + l.arg + "\" does not convert");
            continue;
        }
        World::Current().Guard(receiver, field, [&] { op->call(receiver, *arg); });
    }
}

}  // namespace town
