#pragma once
// The per-user initialisation file (vesk.ini): sections of key=value lines, read and written
// with the semantics of the classic profile functions. Section and key names are compared
// ignoring ASCII case; values are kept verbatim (backslashes are ordinary characters);
// integers may be negative; a missing file, section or key gives the caller's default.
// Every write rewrites the file atomically.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CProfile {
 public:
  CProfile() = default;
  explicit CProfile(std::string path);

  // Points the profile at a file and reads it (a missing file is an empty profile).
  void SetPath(const std::string& path);
  const std::string& GetPath() const { return m_path; }
  // Reads the file again (changes made by someone else).
  void Reload();

  int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) const;
  std::string GetProfileString(const std::string& section, const std::string& key,
                               const std::string& defaultValue = "") const;
  // Return false when the file could not be written (the value is still held in memory).
  bool WriteProfileInt(const std::string& section, const std::string& key, int value);
  bool WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& value);
  // Removes a key; true when the file is as asked.
  bool DeleteProfileKey(const std::string& section, const std::string& key);

 private:
  struct Entry {
    std::string key, value;
  };
  // Entries keep their file order for writing; the maps, keyed by lower-cased names, find
  // them in constant time so that reading a long file stays linear.
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byKey;
  };
  const Entry* Find(const std::string& section, const std::string& key) const;
  Section& SectionFor(const std::string& name);
  static void SetEntry(Section& section, const std::string& key, std::string value);
  bool Save() const;

  mutable std::mutex m_mutex;
  std::string m_path;
  std::vector<Section> m_sections;
  std::unordered_map<std::string, std::size_t> m_bySection;
};

// The program's profile; the start-up code points it at vesk.ini in the user data folder.
CProfile& GetProfile();
