// The finger for the interface and input tests (tests/Finger.h).
#pragma once

#include "Finger.h"

namespace town::testing {

using testkit::Finger;
using testkit::kFrame;

}  // namespace town::testing
