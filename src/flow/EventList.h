// Event lists of design data (a component's "OnAcceptPolicy" and the like): listeners
// written exactly as a button's "onClick" ones, run in order when the component invokes
// the list. Each listener runs guarded, so one fault does not stop the next.
#pragma once

#include <vector>

#include "platform/Button.h"
#include "platform/Result.h"

namespace town {

// Checks a list against the type table at load; the error names the list and the entry.
Status CheckEventList(const std::vector<ButtonListener>& listeners, const char* field);
// Runs every listener of the list for `owner` (named in fault messages).
void InvokeEventList(Component* owner, const std::vector<ButtonListener>& listeners,
                     const char* field);

}  // namespace town
