/*
 * Decides with stat and access whether a save must leave a path alone, and tells the user so with
 * a warning box; a path with nothing there is never protected.
 */
#include "platform/write_protected.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/user_prompts.h"

bool IsWriteProtected(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;  // nothing there to keep
  if (!S_ISREG(st.st_mode)) return true;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool RefuseWriteProtected(const std::string& path) {
  if (!IsWriteProtected(path)) return false;
  ShowPrompt(kCannotWriteFile, PromptIcon::Warning, PromptButtons::Ok, "Warning");
  return true;
}
