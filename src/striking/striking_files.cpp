/*
 * Chooses a file format from the path's extension, builds the complete text in memory, and writes
 * it with AtomicReplaceFile. The record's saved or Lowndes marks move only after that write
 * succeeds. Opening reads a size-limited file, parses it completely with ParseStkFile, and commits
 * only a valid result. The Lowndes key flushes the striking buffer and checks that there is enough
 * ringing. It then writes a file named by the same stamp that the file's header records.
 */
#include "striking/striking_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "striking/sp_striking_buffer.h"

namespace {

void WriteLowndesHeader(std::string& out, const std::string& stamp) {
  out += "#. Lowndes: Version 2\r\n";
  out += "#. Creator: Vesk\r\n";
  out += "#. Recording Date: " + stamp + "\r\n";
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so both are adjusted. The 14 digits fit easily in 64
// bytes.
std::string StrikingStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return stamp;
}

std::string GetStrikingFolder() { return JoinPath(GetDocumentsDir(), "Quillop/Striking"); }

bool MakeStrikingFolder(PromptIcon icon) {
  const std::string folder = GetStrikingFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // create_directories reports no error when the folder already exists. The is_directory test
  // catches the case where the path exists as something other than a folder.
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  ShowPrompt("Cannot create directory " + PromptFileName(folder), icon);
  return false;
}

StrikingFileFormat StrikingFormatOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  // Only the file name is searched, so dots in folder names are ignored. "a.tar.csv" gives "csv",
  // and a name with no dot falls through to Stk.
  const std::size_t dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (ext == "csv") return StrikingFileFormat::Csv;
  if (ext == "txt") return StrikingFileFormat::Lowndes;
  return StrikingFileFormat::Stk;
}

std::string StrikingSaveFilter(CStrikingStats& stats) {
  return stats.CanSaveLowndes(false) ? kStrikingSaveFilterLowndes : kStrikingSaveFilter;
}

std::string StkFileText(const CStrikingStats& stats, const StrikingLineStyles& styles) {
  std::string text;
  WriteStkHeader(text, styles);
  stats.WriteStk(text);
  return text;
}

std::string CsvFileText(const CStrikingStats& stats) {
  std::string text;
  stats.WriteCsv(text);
  return text;
}

std::string LowndesFileText(const CStrikingStats& stats, const std::string& stamp) {
  std::string text;
  WriteLowndesHeader(text, stamp);
  stats.WriteLowndes(text);
  return text;
}

bool SaveStrikingFile(CStrikingStats& stats, const std::string& path, const std::string& stamp,
                      const StrikingLineStyles& styles) {
  const StrikingFileFormat format = StrikingFormatOf(path);
  std::string text;
  switch (format) {
    case StrikingFileFormat::Csv:
      text = CsvFileText(stats);
      break;
    case StrikingFileFormat::Lowndes:
      text = LowndesFileText(stats, stamp);
      break;
    case StrikingFileFormat::Stk:
      text = StkFileText(stats, styles);
      break;
  }
  // The switch covers every enumerator, so text is always filled in before this write.
  if (!AtomicReplaceFile(path, text)) {
    ShowPrompt("Sorry, cannot open that file.");
    return false;
  }
  if (format == StrikingFileFormat::Stk) stats.m_bSaved = true;
  if (format == StrikingFileFormat::Lowndes) stats.MarkLowndesWritten();
  return true;
}

std::optional<StkContents> LoadStrikingFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadRegularFile(path, kMaxStkFileBytes);
  if (!bytes) {
    ShowPrompt("Sorry, cannot open that file.");
    return std::nullopt;
  }
  StkContents contents;
  if (!ParseStkFile(*bytes, contents)) {
    ShowPrompt("Sorry, " + PromptFileName(path) + " is not a valid striking file.");
    return std::nullopt;
  }
  return contents;
}

bool RestoreStrikingFile(CStrikingStats& stats, const std::string& path,
                         StrikingLineStyles* styles, const std::function<void()>& beforeChange) {
  const std::optional<StkContents> contents = LoadStrikingFile(path);
  if (!contents) return false;
  // Called only after the file has parsed, so a bad file does not stop a running replay.
  if (beforeChange) beforeChange();
  CommitStk(stats, *contents, styles);
  return true;
}

bool SaveLowndesNow(CStrikingStats& stats, CSPStrikingBuffer* buffer, std::time_t now) {
  // Flushed first so that rows still held in the buffer count towards CanSaveLowndes.
  if (buffer) buffer->Flush(kFlushAll);
  if (!stats.CanSaveLowndes(true)) return false;
  if (!MakeStrikingFolder(PromptIcon::Error)) return false;
  const std::string stamp = StrikingStamp(now);
  const std::string path = JoinPath(GetStrikingFolder(), stamp + ".txt");
  if (!AtomicReplaceFile(path, LowndesFileText(stats, stamp))) {
    ShowPrompt("Sorry, cannot create striking file.");
    return false;
  }
  stats.MarkLowndesWritten();
  ShowPrompt("Striking file " + stamp + " saved", PromptIcon::Information);
  return true;
}
