#pragma once
// The most-recently-used file list of the File menu: up to a fixed number of full paths, the
// latest first, kept in the profile as section "Recent File List", keys "File1", "File2", ...
// A path already in the list moves to the top; names are compared ignoring ASCII case, as the
// stored paths may come from a file system that does.

#include <string>
#include <vector>

class CProfile;

class CRecentFileList {
 public:
  explicit CRecentFileList(int size = 4) : m_nSize(size) {}

  // Reads the list from the profile; empty entries and gaps are skipped.
  void ReadList(const CProfile& profile);
  // Writes every entry and removes the keys of entries no longer held.
  void WriteList(CProfile& profile) const;

  void Add(const std::string& path);
  void Remove(int index);  // out of range does nothing
  void RemoveFile(const std::string& path);  // a path not listed does nothing

  int GetSize() const { return m_nSize; }
  const std::vector<std::string>& GetFiles() const { return m_files; }
  // Entry i (from 0), empty when there is none.
  std::string GetFile(int index) const;

 private:
  int m_nSize;
  std::vector<std::string> m_files;
};

inline constexpr const char* kRecentFileSection = "Recent File List";

// The program's one list (four entries): read at start-up, added to by whatever opens or saves
// a collection, written back at the end of the run.
CRecentFileList& GetRecentFileList();
