#pragma once
// Striking files on disk: the striking folder, the date-and-time names, writing the record as a
// .stk, .csv or Lowndes file, and opening a .stk file again. The review's Save As and Open and
// the document's Lowndes key call these; they tell the user about every failure themselves.
//
// Every file is written through the atomic replace: a failed write leaves any old file as it was
// and changes nothing in the record. A .stk file is checked whole before the record changes.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "platform/user_prompts.h"
#include "striking/stk_file.h"
#include "striking/striking_stats.h"

class CSPStrikingBuffer;

// File-type lists of the review's dialogs.
inline constexpr const char* kStrikingSaveFilterLowndes =
    "Striking Files (*.stk)|*.stk|CSV Files (*.csv)|*.csv|Lowndes Files (*.txt)|*.txt|"
    "All Files (*.*)|*.*||";
inline constexpr const char* kStrikingSaveFilter =
    "Striking Files (*.stk)|*.stk|CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||";
inline constexpr const char* kStrikingOpenFilter =
    "Striking Files (*.stk)|*.stk|All Files (*.*)|*.*||";
inline constexpr const char* kStrikingDefaultExt = "stk";
// Asked by Open while the record has not been saved as a .stk file.
inline constexpr const char* kStrikingNotSavedQuestion =
    "You haven't saved the current striking records \n in restorable stk format. Do you want to?";

// "yyyymmddhhmmss" of the local time `when`: the default name of striking files.
std::string StrikingStamp(std::time_t when);

// The user's documents folder, then Quillop/Striking.
std::string GetStrikingFolder();
// Makes each missing level of the striking folder. When it cannot, says "Cannot create
// directory ..." with the given icon and returns false.
bool MakeStrikingFolder(PromptIcon icon);

enum class StrikingFileFormat { Stk, Csv, Lowndes };
// By the path's extension, compared exactly: "csv", "txt", anything else a .stk file.
StrikingFileFormat StrikingFormatOf(const std::string& path);

// The Save As dialog's file types: the Lowndes type only when there is enough for one.
std::string StrikingSaveFilter(CStrikingStats& stats);

// The three file texts, header included.
std::string StkFileText(const CStrikingStats& stats, const StrikingLineStyles& styles);
std::string CsvFileText(const CStrikingStats& stats);
std::string LowndesFileText(const CStrikingStats& stats, const std::string& stamp);

// Save As, once a path is chosen: writes the file in the format its extension names. A .stk
// file marks the record saved and a Lowndes file moves the Lowndes mark on, both only once the
// file is safely written. Failure: "Sorry, cannot open that file."; false.
bool SaveStrikingFile(CStrikingStats& stats, const std::string& path, const std::string& stamp,
                      const StrikingLineStyles& styles);

// Open, once a path is chosen: reads and checks the whole file. Failures get their messages
// ("Sorry, cannot open that file." or "Sorry, <path> is not a valid striking file.") and
// nullopt.
std::optional<StkContents> LoadStrikingFile(const std::string& path);

// Open, whole: loads the file, then calls beforeChange (the review stops its replay) and
// replaces the record and the line styles of the slots read. False, changing nothing, on
// failure.
bool RestoreStrikingFile(CStrikingStats& stats, const std::string& path,
                         StrikingLineStyles* styles, const std::function<void()>& beforeChange = {});

// The document's Lowndes key: hands on the rows held, then, when there is enough ringing, writes
// a Lowndes file named by the stamp of `now` into the striking folder and says so. True when a
// file was written.
bool SaveLowndesNow(CStrikingStats& stats, CSPStrikingBuffer* buffer, std::time_t now);

// The largest .stk file read: a full record takes about 30 MB.
inline constexpr std::size_t kMaxStkFileBytes = std::size_t{64} << 20;
