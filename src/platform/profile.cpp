#include "platform/profile.h"

#include "platform/ascii.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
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

void CProfile::Reload() {
  std::lock_guard lock(m_mutex);
  m_sections.clear();
  auto lines = ReadTextFile(m_path);
  if (!lines) return;
  Section* current = nullptr;
  for (const auto& raw : *lines) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      auto close = line.find(']');
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      current = nullptr;
      for (auto& s : m_sections)
        if (EqualsNoCaseAscii(s.name, name)) current = &s;
      if (!current) {
        m_sections.push_back(Section{name, {}});
        current = &m_sections.back();
      }
      continue;
    }
    if (!current) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    bool replaced = false;
    for (auto& e : current->entries)
      if (EqualsNoCaseAscii(e.key, key)) {
        e.value = value;  // the last of duplicate keys wins
        replaced = true;
      }
    if (!replaced) current->entries.push_back(Entry{key, value});
  }
}

const CProfile::Entry* CProfile::Find(const std::string& section, const std::string& key) const {
  for (const auto& s : m_sections) {
    if (!EqualsNoCaseAscii(s.name, section)) continue;
    for (const auto& e : s.entries)
      if (EqualsNoCaseAscii(e.key, key)) return &e;
  }
  return nullptr;
}

int CProfile::GetProfileInt(const std::string& section, const std::string& key,
                            int defaultValue) const {
  std::lock_guard lock(m_mutex);
  const Entry* e = Find(section, key);
  if (!e) return defaultValue;
  return static_cast<int>(LeadingInt(e->value));
}

std::string CProfile::GetProfileString(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) const {
  std::lock_guard lock(m_mutex);
  const Entry* e = Find(section, key);
  return e ? e->value : defaultValue;
}

bool CProfile::WriteProfileInt(const std::string& section, const std::string& key, int value) {
  return WriteProfileString(section, key, std::to_string(value));
}

bool CProfile::WriteProfileString(const std::string& section, const std::string& key,
                                  const std::string& value) {
  std::lock_guard lock(m_mutex);
  Section* target = nullptr;
  for (auto& s : m_sections)
    if (EqualsNoCaseAscii(s.name, section)) target = &s;
  if (!target) {
    m_sections.push_back(Section{section, {}});
    target = &m_sections.back();
  }
  // A line break in a value would split the entry in two on reading.
  std::string clean;
  for (char c : value)
    if (c != '\r' && c != '\n') clean += c;
  bool found = false;
  for (auto& e : target->entries)
    if (EqualsNoCaseAscii(e.key, key)) {
      e.value = clean;
      found = true;
    }
  if (!found) target->entries.push_back(Entry{key, clean});
  return Save();
}

bool CProfile::DeleteProfileKey(const std::string& section, const std::string& key) {
  std::lock_guard lock(m_mutex);
  for (auto& s : m_sections) {
    if (!EqualsNoCaseAscii(s.name, section)) continue;
    std::erase_if(s.entries, [&](const Entry& e) { return EqualsNoCaseAscii(e.key, key); });
  }
  return Save();
}

bool CProfile::Save() const {
  if (m_path.empty()) return false;
  std::vector<std::string> lines;
  for (const auto& s : m_sections) {
    lines.push_back("[" + s.name + "]");
    for (const auto& e : s.entries) lines.push_back(e.key + "=" + e.value);
    lines.push_back("");
  }
  return WriteTextFile(m_path, lines);
}

CProfile& GetProfile() {
  static CProfile profile;
  return profile;
}
