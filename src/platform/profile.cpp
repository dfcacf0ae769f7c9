/*
 * Parses the file into sections of key=value entries, each with an index map keyed by the
 * lower-cased name, so lookups ignore ASCII case while the first spelling seen is kept for
 * writing. SetPath stores the path and calls Reload, which rebuilds everything under the mutex.
 * Every write or delete changes memory first and then rewrites the whole file through Save. Public
 * methods take m_mutex; Find, SectionFor, SetEntry and Save do not, and are only called with it
 * already held.
 */
#include "platform/profile.h"

#include "platform/ascii.h"
#include "platform/text_file.h"

namespace {

// The size of a profile no one would write by hand or by program; a bigger file is not read.
constexpr std::size_t kMaxProfileBytes = std::size_t{16} << 20;

// Only spaces and tabs are stripped.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = LowerAscii(c);
  return folded;
}

}  // namespace

CProfile::CProfile(std::string path) { SetPath(path); }

void CProfile::SetPath(const std::string& path) {
  {
    std::lock_guard lock(m_mutex);
    m_path = path;
  }
  Reload();
}

CProfile::Section& CProfile::SectionFor(const std::string& name) {
  // The new index is the size before the push, so a header repeated in any case reuses the first
  // section and keeps its first spelling.
  auto [it, added] = m_bySection.try_emplace(Folded(name), m_sections.size());
  if (added) m_sections.push_back(Section{name, {}, {}});
  return m_sections[it->second];
}

void CProfile::SetEntry(Section& section, const std::string& key, std::string value) {
  // A repeated key keeps the spelling of its first appearance.
  auto [it, added] = section.byKey.try_emplace(Folded(key), section.entries.size());
  if (added)
    section.entries.push_back(Entry{key, std::move(value)});
  else
    section.entries[it->second].value = std::move(value);  // the last of duplicate keys wins
}

void CProfile::Reload() {
  std::lock_guard lock(m_mutex);
  // Cleared before reading, so a file that cannot be read leaves an empty profile.
  m_sections.clear();
  m_bySection.clear();
  // A folder, FIFO or device in place of the file reads as no file: every key its default.
  auto bytes = ReadFileBytes(m_path, kMaxProfileBytes);
  if (!bytes) return;
  Section* current = nullptr;
  for (const std::string& raw : SplitTextLines(*bytes)) {
    const std::string_view line = Trim(raw);
    // Lines starting with a semicolon are comments.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // Without a closing bracket find gives npos and the rest of the line is the name, so
      // "[Bells" reads as "Bells".
      const std::string_view inside = line.substr(1, line.find(']') - 1);
      current = &SectionFor(std::string(Trim(inside)));
      continue;
    }
    // Entries before the first header belong to no section and are dropped.
    if (!current) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // Split at the first '=', so "a = b=c" gives key "a" and value "b=c".
    SetEntry(*current, std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1))));
  }
}

const CProfile::Entry* CProfile::Find(const std::string& section, const std::string& key) const {
  const auto s = m_bySection.find(Folded(section));
  if (s == m_bySection.end()) return nullptr;
  const Section& found = m_sections[s->second];
  const auto e = found.byKey.find(Folded(key));
  return e == found.byKey.end() ? nullptr : &found.entries[e->second];
}

int CProfile::GetProfileInt(const std::string& section, const std::string& key,
                            int defaultValue) const {
  std::lock_guard lock(m_mutex);
  const Entry* e = Find(section, key);
  if (!e) return defaultValue;
  // The parsed value is narrowed to int.
  return static_cast<int>(LeadingInt(e->value));
}

std::string CProfile::GetProfileString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const {
  std::lock_guard lock(m_mutex);
  const Entry* e = Find(section, key);
  return e ? e->value : defaultValue;
}

bool CProfile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
  // Stored as decimal text, so it reads back through GetProfileInt.
  return WriteProfileString(section, key, std::to_string(value));
}

bool CProfile::WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& value) {
  std::lock_guard lock(m_mutex);
  // A line break in a value would split the entry in two on reading.
  std::string clean;
  for (char c : value)
    if (c != '\r' && c != '\n') clean += c;
  SetEntry(SectionFor(section), key, std::move(clean));
  return Save();
}

bool CProfile::DeleteProfileKey(const std::string& section, const std::string& key) {
  std::lock_guard lock(m_mutex);
  const auto s = m_bySection.find(Folded(section));
  if (s != m_bySection.end()) {
    Section& found = m_sections[s->second];
    // Every entry whose key matches ignoring case goes, and byKey is rebuilt because erasing
    // shifts the indices it holds.
    std::erase_if(found.entries, [&](const Entry& e) { return EqualsNoCaseAscii(e.key, key); });
    found.byKey.clear();
    for (std::size_t i = 0; i < found.entries.size(); ++i)
      found.byKey.emplace(Folded(found.entries[i].key), i);
  }
  // The file is rewritten even when the section is absent.
  return Save();
}

bool CProfile::Save() const {
  // With no path nothing is written and false comes back, though memory keeps the change.
  if (m_path.empty()) return false;
  std::vector<std::string> lines;
  for (const auto& s : m_sections) {
    // A section with no entries is still written as a header, and a blank line follows each
    // section.
    lines.push_back("[" + s.name + "]");
    for (const auto& e : s.entries) lines.push_back(e.key + "=" + e.value);
    lines.push_back("");
  }
  return WriteTextFile(m_path, lines);
}

CProfile& GetProfile() {
  // Starts with an empty path, so every Save fails until SetPath is called.
  static CProfile profile;
  return profile;
}
