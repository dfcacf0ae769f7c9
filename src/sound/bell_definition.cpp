/*
 * Reads bell-definition files and lists the ones a folder holds. NextBdfToken splits a file into
 * tokens through one shared buffer, g_bsToken, so each token must be used before the next call.
 * ReadBdf and ScanBdfFolder both expect "BDF" as the first token and a descriptive second one.
 * ReadBdf then reads records of a wave file name and three numbers into the global g_bsSamples
 * table, which EmptyBdfSamples clears. ScanBdfFolder fills g_bsBdfList with each valid file's path
 * and description.
 */
#include "sound/bell_definition.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "platform/user_prompts.h"
#include "sound/bell_sound_codes.h"

namespace fs = std::filesystem;

BS_SAMPLE g_bsSamples[BS_MAX_SAMPLES];
BS_SAMPLE* g_bsSampleSet = nullptr;
BS_BDF_ENTRY g_bsBdfList[BS_MAX_BDFS];
char g_bsToken[256];

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads one character as a text-mode stream would: CR LF comes back as one LF.
int GetTextChar(std::FILE* file) {
  int c = std::getc(file);
  if (c != '\r') return c;
  int next = std::getc(file);
  if (next == '\n') return '\n';
  if (next != EOF) std::ungetc(next, file);
  return c;
}

// These are the characters allowed after a token's first. A space continues a token, so a file
// name may hold spaces, and the fields of a record must be split by a comma, tab or newline.
bool ContinuesToken(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == ':' || c == ' ';
}

// The number is held within int's range before the cast.
int ReadPitch(const char* token) {
  return static_cast<int>(std::clamp<long long>(LeadingInt(token), INT_MIN, INT_MAX));
}

bool EndsWithBdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (auto& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == ".bdf";
}

// A case-blind order with byte order breaking ties, so "Bells.bdf" comes before "bells.bdf". This
// gives std::sort a strict order even for names that differ only in case.
bool LessNoCase(const std::string& a, const std::string& b) {
  auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [&](char x, char y) { return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y)); });
  const bool greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(),
      [&](char x, char y) { return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y)); });
  return less || (!greater && a < b);
}

void EmptySample(BS_SAMPLE& s) { s = BS_SAMPLE{}; }

}  // namespace

void SkipToChar(int c, std::FILE* file) {
  for (int ch = GetTextChar(file); ch != EOF && ch != c; ch = GetTextChar(file)) {
  }
}

const char* NextBdfToken(std::FILE* file) {
  int c = GetTextChar(file);
  // Leading tabs, newlines, spaces and commas are skipped, and a '#' drops the rest of its line.
  for (;;) {
    if (c == EOF) return nullptr;
    if (c == '#') {
      SkipToChar('\n', file);
      c = GetTextChar(file);
      continue;
    }
    if (c == '\t' || c == '\n' || c == ' ' || c == ',') {
      c = GetTextChar(file);
      continue;
    }
    break;
  }
  // A token too long for the buffer is cut; the rest of it is read and dropped.
  size_t n = 0;
  g_bsToken[n++] = static_cast<char>(c);
  for (c = GetTextChar(file); ContinuesToken(c); c = GetTextChar(file))
    if (n < sizeof(g_bsToken) - 1) g_bsToken[n++] = static_cast<char>(c);
  // The character that ended the token (or the end of the file) is consumed.
  g_bsToken[n] = '\0';
  return g_bsToken;
}

void EmptyBdfSamples() {
  for (auto& s : g_bsSamples) EmptySample(s);
}

int ReadBdf(const char* path, BS_SAMPLE** sampleSet) {
  if (!path) return BS_E_BAD_BDF;
  const std::string native = NativePath(path);
  // Only a regular file: a folder, FIFO or device named as the bell set cannot hold us up.
  FilePtr file(OpenRegularFileStream(native));
  if (!file) return BS_E_BAD_BDF;

  std::error_code ec;
  const std::string full = fs::absolute(native, ec).string();
  if (ec || full.size() > 256) return BS_E_BAD_DIR;
  // The folder keeps its final '/', so a sample token is appended directly. With no '/', npos + 1
  // wraps to 0 and the folder is empty.
  const std::string folder = full.substr(0, full.find_last_of('/') + 1);

  // The old table is released first, and *sampleSet stays null unless at least one sample is read.
  EmptyBdfSamples();
  *sampleSet = nullptr;
  const char* token = NextBdfToken(file.get());
  // An empty file falls through to the count check below and gives BS_E_BAD_BDF. The token after
  // "BDF" is the description, not a sample.
  if (token && std::strcmp(token, "BDF") == 0) {
    token = NextBdfToken(file.get());
    if (!token) return BS_E_BAD_BDF;
  } else if (token) {
    return BS_E_BAD_BDF;
  }

  int complete = 0;
  // Each record is the wave file's name, then its pitch, highest and lowest in that order, e.g.
  // "ten.wav, 60, 72, 48". At most BS_MAX_SAMPLES records are read.
  while (token && complete < BS_MAX_SAMPLES) {
    token = NextBdfToken(file.get());
    if (!token) break;
    BS_SAMPLE& s = g_bsSamples[complete];
    // Built before the next token is read, since that read overwrites g_bsToken.
    const std::string samplePath = folder + token;
    if (samplePath.size() > 255) return BS_E_BAD_WAV;
    if (wav_load_file(NativePath(samplePath), &s.dwDataLength, &s.pFormat, &s.pData) != 0) {
      EmptySample(s);
      return BS_E_BAD_WAV;
    }
    int fields[3];
    int got = 0;
    for (; got < 3; ++got) {
      token = NextBdfToken(file.get());
      if (!token) break;
      fields[got] = ReadPitch(token);
    }
    // A record cut short by the end of the file is dropped, but the whole records before it are
    // kept.
    if (got < 3) {
      EmptySample(s);
      break;
    }
    s.nPitch = fields[0];
    s.nHighest = fields[1];
    s.nLowest = fields[2];
    ++complete;
  }

  if (complete == 0) return BS_E_BAD_BDF;
  *sampleSet = g_bsSamples;
  return 0;
}

// A missing or unreadable folder ends the scan with 0 rather than BS_E_BAD_DIR, which only a null
// folder gives.
int ScanBdfFolder(const char* folder, BS_BDF_ENTRY** list) {
  std::memset(g_bsBdfList, 0, sizeof(g_bsBdfList));
  if (!folder) return BS_E_BAD_DIR;

  // Directory order is arbitrary on Linux; the list is shown sorted by name.
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (EndsWithBdf(name) && it->is_regular_file(ec)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessNoCase);

  int count = 0;
  for (const auto& name : names) {
    const std::string path = std::string(folder) + "/" + name;
    if (path.size() > 255) continue;  // would not fit the entry; a cut path names another file
    FilePtr file(OpenRegularFileStream(NativePath(path)));
    if (!file) continue;
    const char* token = NextBdfToken(file.get());
    if (!token || std::strcmp(token, "BDF") != 0) continue;
    token = NextBdfToken(file.get());
    if (!token) continue;
    if (count == BS_MAX_BDFS) {
      // Only now is a valid file really left out.
      ShowPrompt("Too many mcf files; excess ignored.", PromptIcon::Warning, PromptButtons::Ok,
                 kDefaultCaption, false);
      break;
    }
    BS_BDF_ENTRY& e = g_bsBdfList[count++];
    std::memcpy(e.szPath, path.c_str(), path.size() + 1);
    // The memset above leaves the last byte zero, so a description cut at 99 characters is still
    // terminated.
    std::strncpy(e.szDescription, token, sizeof(e.szDescription) - 1);
  }
  if (count > 0) *list = g_bsBdfList;
  return count;
}

int bs_list_bdfs(const char* folder, BS_BDF_ENTRY** list) { return ScanBdfFolder(folder, list); }
