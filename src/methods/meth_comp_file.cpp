// The method-collection file: the version, the ID counters, then every method and every
// composition record. A file someone sends is untrusted: it is read whole into fresh arrays
// and checked before the collection takes it, so a bad one changes nothing.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <utility>

#include "methods/meth_comp.h"
#include "platform/atomic_file.h"
#include "platform/bell_chars.h"
#include "platform/byte_archive.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "platform/user_prompts.h"

namespace {

constexpr const char* kNotValidMessage = "Sorry, that's not a valid Vesk methods file.";

// The fewest bytes a record can take: this bounds a count before anything is allocated.
constexpr std::size_t kMinMethodRecordBytes = 4 + 1 + 1 + 4 + 1 + 4 * (1 + 4 + 4) + 1;
constexpr std::size_t kMinCompRecordBytes = 1 + 4 * kCompMaxMethods + 1 + 4 + 1;

// Each composition may compile to a long touch (up to a million leads); together they may take
// two million, a thousand times a long peal's leads. A file whose compiled touches pass this is
// refused as damaged: no collection comes near it, and a small hostile file cannot keep the
// reader writing out leads for long.
constexpr std::size_t kMaxCollectionCompiledLetters = 2'000'000;
// Far above any real collection: a larger file is not read into memory at all.
constexpr std::size_t kMaxMethodsFileBytes = std::size_t{64} << 20;

bool IsKnownVersion(int version) {
  return version >= kMethodsFileOldest && version <= kMethodsFileNewest;
}

// The entries of a composition's method list, up to its first -1.
int ListLength(const CComp& comp) {
  int n = 0;
  while (n < kCompMaxMethods && comp.m_nMethodIDs[n] != -1) ++n;
  return n;
}

// While a file loads, its methods and touches may each have a fault to show: the first few
// boxes are shown, then one that counts the rest, so a file of thousands of bad records cannot
// bury the user in boxes. Questions are always asked (their answers change what loads).
class LoadMessageLimit : public IUserPrompts {
 public:
  LoadMessageLimit() : m_previous(&GetUserPrompts()) { SetUserPrompts(this); }
  ~LoadMessageLimit() override {
    SetUserPrompts(m_previous);
    if (m_further > 0)
      ShowPrompt(std::to_string(m_further) + (m_further == 1 ? " further fault was" : " further faults were") +
                 " found in this methods file.");
  }
  LoadMessageLimit(const LoadMessageLimit&) = delete;
  LoadMessageLimit& operator=(const LoadMessageLimit&) = delete;
  int Show(const PromptRequest& request) override {
    if (request.buttons != PromptButtons::Ok) return m_previous->Show(request);
    if (m_shown < kMaxBoxesPerLoad) {
      ++m_shown;
      return m_previous->Show(request);
    }
    ++m_further;
    return IDOK;
  }

 private:
  static constexpr int kMaxBoxesPerLoad = 5;
  IUserPrompts* m_previous;
  int m_shown = 0;
  int m_further = 0;
};

}  // namespace

bool CMethComp::IsConsistent(const std::vector<CMethod>& methods, const std::vector<CComp>& comps) {
  std::set<int> ids;
  for (const CMethod& m : methods)
    if (!ids.insert(m.m_nMethodID).second) return false;  // two methods with one ID
  for (const CComp& c : comps) {
    if (c.m_bCallChanges) {
      // Bells and whole pulls head the text as numbers.
      if (c.m_strText.size() < 2) return false;
      const int bells = static_cast<unsigned char>(c.m_strText[0]);
      const int pulls = static_cast<unsigned char>(c.m_strText[1]);
      if (bells < kMinBells || bells > kMaxBells || pulls < 1 || pulls > 99) return false;
      continue;
    }
    const int listed = ListLength(c);
    for (char ch : c.m_strText)
      if (IsMethodCode(ch) && MethodCodeEntry(ch) >= listed) return false;
  }
  return true;
}

void CMethComp::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt(kMethodsFileVersion);
    ar.WriteInt(m_nNextMethodID);
    ar.WriteInt(m_nCurMethodID);
    ar.WriteCount(static_cast<uint32_t>(m_Methods.size()));
    for (CMethod& method : m_Methods) method.Serialize(ar, true);
    ar.WriteCount(static_cast<uint32_t>(m_Comps.size()));
    for (CComp& comp : m_Comps) comp.Serialize(ar, true, true, true);
    return;
  }

  std::vector<CMethod> methods;
  std::vector<CComp> comps;
  int nextMethodID = 0, curMethodID = -1;
  try {
    LoadMessageLimit limit;
    const int version = ar.ReadInt();
    if (!IsKnownVersion(version))
      throw CArchiveException(CArchiveException::badFormat, "unknown methods file version");
    nextMethodID = ar.ReadInt();
    curMethodID = ar.ReadInt();
    const uint32_t nMethods = ar.ReadCount(kMinMethodRecordBytes);
    methods.reserve(nMethods);
    for (uint32_t i = 0; i < nMethods; ++i) {
      CMethod method;
      method.Serialize(ar, version >= 1007);
      methods.push_back(std::move(method));
    }
    const uint32_t nComps = ar.ReadCount(kMinCompRecordBytes);
    comps.reserve(nComps);
    std::size_t compiledLetters = 0;
    for (uint32_t i = 0; i < nComps; ++i) {
      CComp comp;
      comp.m_nCompID = static_cast<int>(i);  // CompIDs are given afresh at every load
      comp.Serialize(ar, version >= 1004, version >= 1005, version >= 1006);
      compiledLetters += comp.m_strCompiled.size();
      if (compiledLetters > kMaxCollectionCompiledLetters)
        throw CArchiveException(CArchiveException::badFormat, "compiled touches too long");
      comps.push_back(std::move(comp));
    }
    if (!IsConsistent(methods, comps))
      throw CArchiveException(CArchiveException::badFormat, "inconsistent methods file");
  } catch (const CArchiveException&) {
    ShowPrompt(kNotValidMessage);
    throw;
  }

  // A composition that lists a method the file does not hold cannot be rung.
  std::set<int> ids;
  int highestID = -1;
  for (const CMethod& m : methods) {
    ids.insert(m.m_nMethodID);
    highestID = std::max(highestID, m.m_nMethodID);
  }
  for (CComp& comp : comps)
    for (int e = 0; e < ListLength(comp) && !comp.m_bCallChanges; ++e)
      if (!ids.count(comp.m_nMethodIDs[e])) {
        comp.m_strCompiled.clear();
        break;
      }

  DeselectComp();
  m_Methods = std::move(methods);
  m_Comps = std::move(comps);
  m_nCurCompID = -1;
  m_nNextCompID = static_cast<int>(m_Comps.size());
  // MethodIDs are never given twice, whatever counter the file holds.
  m_nNextMethodID = std::max(nextMethodID, highestID + 1);
  m_nCurMethodID = ids.count(curMethodID) ? curMethodID
                   : m_Methods.empty()    ? -1
                                          : m_Methods.front().m_nMethodID;
}

bool CMethComp::IsValidMethodsFile(const std::string& path) {
  RegularFileError why = RegularFileError::None;
  const int fd = OpenRegularFile(path, &why);
  if (fd < 0 && why == RegularFileError::Missing) {
    ShowPrompt("Method File " + PromptFileName(path) + " does not exist.");
    return false;
  }
  // Only the version is needed; a folder or a FIFO is no methods file either.
  std::string head(4, '\0');
  ssize_t got = -1;
  if (fd >= 0) {
    do {
      got = ::read(fd, head.data(), head.size());
    } while (got < 0 && errno == EINTR);
    ::close(fd);
  }
  if (got == 4) {
    CArchive ar(std::move(head));
    if (IsKnownVersion(ar.ReadInt())) return true;
  }
  ShowPrompt("Invalid Method File " + PromptFileName(path) + ".");
  return false;
}

bool LoadMethodsFile(const std::string& path, CMethComp& methComp) {
  auto bytes = ReadFileBytes(path, kMaxMethodsFileBytes);
  if (!bytes) {
    ShowPrompt(kNotValidMessage);
    return false;
  }
  CArchive ar(std::move(*bytes));
  try {
    methComp.Serialize(ar);
  } catch (const CArchiveException&) {
    return false;  // shown already; the collection is as it was
  }
  return true;
}

bool SaveMethodsFile(const std::string& path, CMethComp& methComp, std::string* error) {
  CArchive ar;
  methComp.Serialize(ar);
  return AtomicReplaceFile(path, ar.GetBytes(), error);
}
