#pragma once
// The methods the benchmarks ring, with their notation expanded. A notation that does not
// expand ends the benchmark with a message.

#include "methods/method.h"

// Plain lead 135264; a Bob (14) at the lead end.
CMethod PlainBobMinor();
// A Bob (14) at the lead end, every 48 changes.
CMethod CambridgeSurpriseMaximus();
