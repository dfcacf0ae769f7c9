// The method object: copying (with its name voice) and its record in a collection file.

#include "methods/method.h"

#include <utility>

#include "methods/lead_changer.h"
#include "methods/method_voices.h"
#include "platform/bell_chars.h"
#include "platform/byte_archive.h"

CMethod::CMethod() = default;

CMethod::CMethod(const CMethod& other) {
  CopyFieldsFrom(other);
  m_strVoiceFile = other.m_strVoiceFile;
}

CMethod::CMethod(CMethod&& other) noexcept {
  CopyFieldsFrom(other);
  m_strVoiceFile = std::move(other.m_strVoiceFile);
  m_bVoiceLoaded = std::exchange(other.m_bVoiceLoaded, 0);
}

CMethod::~CMethod() {
  if (m_bVoiceLoaded != 0) GetMethodVoices().FreeNamedVoice(*this);
}

CMethod& CMethod::operator=(const CMethod& other) {
  if (this == &other) return *this;
  CopyFieldsFrom(other);
  if (m_strVoiceFile != other.m_strVoiceFile) {
    if (m_bVoiceLoaded != 0) {
      GetMethodVoices().FreeNamedVoice(*this);
      m_strVoiceFile = other.m_strVoiceFile;
      GetMethodVoices().LoadNamedVoice(*this);
    } else {
      m_strVoiceFile = other.m_strVoiceFile;
    }
  }
  return *this;
}

CMethod& CMethod::operator=(CMethod&& other) noexcept {
  if (this == &other) return *this;
  if (m_bVoiceLoaded != 0) GetMethodVoices().FreeNamedVoice(*this);
  CopyFieldsFrom(other);
  m_strVoiceFile = std::move(other.m_strVoiceFile);
  m_bVoiceLoaded = std::exchange(other.m_bVoiceLoaded, 0);
  return *this;
}

void CMethod::CopyFieldsFrom(const CMethod& o) {
  m_nMethodID = o.m_nMethodID;
  m_strName = o.m_strName;
  m_strShortName = o.m_strShortName;
  m_nBells = o.m_nBells;
  m_nCallStyle = o.m_nCallStyle;
  m_strNotation = o.m_strNotation;
  m_strNotationExp = o.m_strNotationExp;
  m_strLeadHead = o.m_strLeadHead;
  m_strBob = o.m_strBob;
  m_strBobExp = o.m_strBobExp;
  m_nBobStart = o.m_nBobStart;
  m_nBobEvery = o.m_nBobEvery;
  m_strBobLeadHead = o.m_strBobLeadHead;
  m_strSingle = o.m_strSingle;
  m_strSingleExp = o.m_strSingleExp;
  m_nSingleStart = o.m_nSingleStart;
  m_nSingleEvery = o.m_nSingleEvery;
  m_strSingleLeadHead = o.m_strSingleLeadHead;
  m_strCallX = o.m_strCallX;
  m_strCallXExp = o.m_strCallXExp;
  m_nCallXStart = o.m_nCallXStart;
  m_nCallXEvery = o.m_nCallXEvery;
  m_strCallXLeadHead = o.m_strCallXLeadHead;
  m_strCallY = o.m_strCallY;
  m_strCallYExp = o.m_strCallYExp;
  m_nCallYStart = o.m_nCallYStart;
  m_nCallYEvery = o.m_nCallYEvery;
  m_strCallYLeadHead = o.m_strCallYLeadHead;
}

void CMethod::Serialize(CArchive& ar, bool hasCallStyle) {
  if (ar.IsStoring()) {
    ar.WriteInt(m_nMethodID);
    ar.WriteString(m_strName);
    ar.WriteString(m_strShortName);
    ar.WriteInt(m_nBells);
    ar.WriteString(m_strNotation);
    ar.WriteString(m_strBob);
    ar.WriteInt(m_nBobStart);
    ar.WriteInt(m_nBobEvery);
    ar.WriteString(m_strSingle);
    ar.WriteInt(m_nSingleStart);
    ar.WriteInt(m_nSingleEvery);
    ar.WriteString(m_strCallX);
    ar.WriteInt(m_nCallXStart);
    ar.WriteInt(m_nCallXEvery);
    ar.WriteString(m_strCallY);
    ar.WriteInt(m_nCallYStart);
    ar.WriteInt(m_nCallYEvery);
    ar.WriteString(m_strVoiceFile);
    ar.WriteInt(m_nCallStyle);
    return;
  }

  // Read the whole record before touching this method, so that a damaged one changes nothing.
  CMethod in;
  in.m_nMethodID = ar.ReadInt();
  in.m_strName = ar.ReadString();
  in.m_strShortName = ar.ReadString();
  in.m_nBells = ar.ReadInt();
  in.m_strNotation = ar.ReadString();
  in.m_strBob = ar.ReadString();
  in.m_nBobStart = ar.ReadInt();
  in.m_nBobEvery = ar.ReadInt();
  in.m_strSingle = ar.ReadString();
  in.m_nSingleStart = ar.ReadInt();
  in.m_nSingleEvery = ar.ReadInt();
  in.m_strCallX = ar.ReadString();
  in.m_nCallXStart = ar.ReadInt();
  in.m_nCallXEvery = ar.ReadInt();
  in.m_strCallY = ar.ReadString();
  in.m_nCallYStart = ar.ReadInt();
  in.m_nCallYEvery = ar.ReadInt();
  in.m_strVoiceFile = ar.ReadString();
  in.m_nCallStyle = hasCallStyle ? ar.ReadInt() : 1;
  if (in.m_nBells < kMinBells || in.m_nBells > kMaxBells)
    throw CArchiveException(CArchiveException::badFormat, "method with an impossible number of bells");
  // No real lead needs anything like this much notation; a file that holds more is damaged,
  // and ringing it through to its lead heads would hold the program up for minutes.
  for (const std::string* typed :
       {&in.m_strNotation, &in.m_strBob, &in.m_strSingle, &in.m_strCallX, &in.m_strCallY})
    if (typed->size() > kMaxStoredNotation)
      throw CArchiveException(CArchiveException::badFormat, "method notation too long");

  // Derived data is never stored: expand each notation and ring the five kinds of lead. A
  // notation that fails to expand (its messages shown) is left empty rather than typed: the
  // engine would ring typed text such as "b &" as cross changes. An empty plain lead cannot be
  // rung, and an empty call is no call.
  const std::pair<const std::string*, std::string*> notations[] = {
      {&in.m_strNotation, &in.m_strNotationExp}, {&in.m_strBob, &in.m_strBobExp},
      {&in.m_strSingle, &in.m_strSingleExp},     {&in.m_strCallX, &in.m_strCallXExp},
      {&in.m_strCallY, &in.m_strCallYExp},
  };
  for (const auto& [typed, expanded] : notations) {
    *expanded = *typed;
    if (!in.ExpandNotation(*expanded)) expanded->clear();
  }
  WorkOutLeadHeads(in);

  *this = std::move(in);  // frees any voice this method held; the new one has none
}
