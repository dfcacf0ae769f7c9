#pragma once
// Replacing a user's file safely: the new contents go to a temporary file in the same folder,
// are flushed, checked and synced, and only then renamed over the target. Any failure leaves
// the old file exactly as it was and is reported to the caller.

#include <string>
#include <string_view>

// Returns true when the target now holds `contents`. On failure returns false, leaves the
// target untouched, removes the temporary file and, when `error` is given, says why.
bool AtomicReplaceFile(const std::string& path, std::string_view contents,
                       std::string* error = nullptr);

// Test hook: make the next replace fail at the given step.
enum class AtomicWriteFault { None, Open, Write, Sync, Rename };
void InjectAtomicWriteFault(AtomicWriteFault fault);
