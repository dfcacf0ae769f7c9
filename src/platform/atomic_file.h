#pragma once
// Replacing a user's file safely: the new contents go to a temporary file in the same folder,
// are flushed, checked and synced, and only then renamed over the target. Any failure leaves
// the old file exactly as it was and is reported to the caller. A symbolic link stays a link:
// the file at the end of its chain is the one replaced (and made, when the link dangles), with
// the temporary file beside it so that the rename stays on one file system.

#include <string>
#include <string_view>

// Returns true when the target now holds `contents`. On failure returns false, leaves the
// target untouched, removes the temporary file and, when `error` is given, says why.
bool AtomicReplaceFile(const std::string& path, std::string_view contents,
                       std::string* error = nullptr);

// Test hook: make the next replace fail at the given step.
enum class AtomicWriteFault { None, Open, Write, Sync, Rename };
void InjectAtomicWriteFault(AtomicWriteFault fault);
