// The composition record of a method-collection file.

#include "methods/comp.h"

#include <utility>
#include "platform/byte_archive.h"

void CComp::Serialize(CArchive& ar, bool hasRandom, bool hasStopAtRounds, bool hasCallChanges) {
  if (ar.IsStoring()) {
    ar.WriteString(m_strName);
    for (int id : m_nMethodIDs) ar.WriteInt(id);
    ar.WriteString(m_strText);
    ar.WriteDWord(m_bCallPlace ? 1 : 0);
    ar.WriteByte(m_nObsBell);
    ar.WriteDWord(m_bRandom ? 1 : 0);
    ar.WriteInt(m_nStopAtRounds);
    ar.WriteDWord(m_bCallChanges ? 1 : 0);
    return;
  }
  // Read into a fresh record so that a record cut short leaves this one as it was.
  CComp loaded;
  loaded.m_nCompID = m_nCompID;
  loaded.m_strName = ar.ReadString();
  for (int& id : loaded.m_nMethodIDs) id = ar.ReadInt();
  loaded.m_strText = ar.ReadString();
  loaded.m_bCallPlace = ar.ReadDWord() != 0;
  loaded.m_nObsBell = ar.ReadByte();
  if (hasRandom) loaded.m_bRandom = ar.ReadDWord() != 0;
  if (hasStopAtRounds) loaded.m_nStopAtRounds = ar.ReadInt();
  if (hasCallChanges) loaded.m_bCallChanges = ar.ReadDWord() != 0;

  m_nObsBell = loaded.m_nObsBell;
  *this = std::move(loaded);
  // The compiled text is never stored: it is made again from the text.
  if (m_bCallChanges) {
    BuildCallChangeText();
    return;
  }
  m_strCompiled = m_strText;
  m_bLoading = true;
  if (!Compile(m_strCompiled)) m_strCompiled.clear();
  m_bLoading = false;
}
