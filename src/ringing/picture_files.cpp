/*
 * Turns a stored picture path into one under the install folder and reads it as a bitmap within a
 * size limit. Failures are sorted into cannot-open and cannot-read, so callers, or
 * ReadPictureOrReport, can show the matching message.
 */
#include "ringing/picture_files.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/user_prompts.h"

std::string PictureRoot() { return g_strInstallDir.empty() ? "." : g_strInstallDir; }

namespace {

// A stored path that ResolveUnder turns down gives no path, and callers treat that as a file they
// cannot open.
std::optional<std::string> Native(const std::string& stored) {
  return ResolveUnder(PictureRoot(), stored);
}

}  // namespace

bool CanOpenPicture(const std::string& stored) {
  auto path = Native(stored);
  return path && IsRegularFileOfAtMost(*path, kMaxDibFileBytes);
}

PictureRead ReadPicture(const std::string& stored, CDib& dib) {
  dib.Clear();
  auto path = Native(stored);
  if (!path) return PictureRead::CannotOpen;
  RegularFileError why = RegularFileError::None;
  auto bytes = ReadRegularFile(*path, kMaxDibFileBytes, &why);
  // No regular file at all cannot be opened; one too large or unreadable cannot be read.
  if (!bytes)
    return why == RegularFileError::Missing || why == RegularFileError::NotRegular
               ? PictureRead::CannotOpen
               : PictureRead::CannotRead;
  // A file that is read whole but that ReadBmp does not accept counts as unreadable; dib was
  // already cleared at the start.
  return dib.ReadBmp(*bytes) ? PictureRead::Ok : PictureRead::CannotRead;
}

void ReportCannotOpen(const std::string& stored) {
  ShowPrompt("Cannot open picture file " + PromptFileName(stored) + ".", PromptIcon::Error);
}

void ReportCannotRead(const std::string& stored) {
  ShowPrompt("Cannot read " + PromptFileName(stored) + ".", PromptIcon::Error);
}

bool ReadPictureOrReport(const std::string& stored, CDib& dib) {
  switch (ReadPicture(stored, dib)) {
    case PictureRead::Ok: return true;
    case PictureRead::CannotOpen: ReportCannotOpen(stored); return false;
    case PictureRead::CannotRead: ReportCannotRead(stored); return false;
  }
  // Reached only if ReadPicture returns a value outside its three enumerators.
  return false;
}
