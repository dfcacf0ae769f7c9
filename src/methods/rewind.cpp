/*
 * Keeps the first kInnerRecords records inline and allocates each later record on the heap at its
 * first write. A bitmask per record marks which fields were stored. Access goes through Find or
 * FindOrAllocate, which map record 1500 to m_outer[0] and 29999 to m_outer[28499]. Each field's
 * type is checked by its number: 0 is int64, 3 a string, every other field an int.
 */
#include "methods/rewind.h"

namespace {

bool IsIntField(int field) {
  return field >= 0 && field < kRewindFieldCount && field != kRewindElapsed && field != kRewindRow;
}

}  // namespace

CRewind::CRewind() : m_outer(kRecords - kInnerRecords) {}

CRewind::~CRewind() = default;

const RewindRecord* CRewind::Find(int record) const {
  if (record < 0 || record >= kRecords) return nullptr;
  if (record < kInnerRecords) return &m_inner[record];
  // A later record that was never written is a null slot, so every read of it fails.
  return m_outer[record - kInnerRecords].get();
}

RewindRecord* CRewind::FindOrAllocate(int record, bool* allocated) {
  *allocated = false;
  if (record < 0 || record >= kRecords) return nullptr;
  if (record < kInnerRecords) return &m_inner[record];
  auto& slot = m_outer[record - kInnerRecords];
  if (!slot) {
    slot = std::make_unique<RewindRecord>();
    *allocated = true;
  }
  return slot.get();
}

bool CRewind::IsWritten(int record, int field) const {
  const RewindRecord* r = Find(record);
  // The field is checked to be below 19 before the bit is tested, so the shift stays inside the
  // 32-bit mask.
  return r && field >= 0 && field < kRewindFieldCount && (r->written & (1u << field)) != 0;
}

bool CRewind::GetField(int record, int field, int64_t* out) const {
  if (field != kRewindElapsed || !IsWritten(record, field)) return false;
  *out = Find(record)->elapsed;
  return true;
}

bool CRewind::GetField(int record, int field, std::string* out) const {
  if (field != kRewindRow || !IsWritten(record, field)) return false;
  *out = Find(record)->row;
  return true;
}

bool CRewind::GetField(int record, int field, int* out) const {
  if (!IsIntField(field) || !IsWritten(record, field)) return false;
  *out = Find(record)->ints[field];
  return true;
}

// Every write to a record allocates it when it is absent, whatever the field: the result says
// whether it did. Only a field of the right number and type is stored.
bool CRewind::SetField(int record, int field, int64_t in) {
  bool allocated;
  RewindRecord* r = FindOrAllocate(record, &allocated);
  if (!r || field != kRewindElapsed) return allocated;
  r->elapsed = in;
  r->written |= 1u << field;
  return allocated;
}

bool CRewind::SetField(int record, int field, const std::string& in) {
  bool allocated;
  RewindRecord* r = FindOrAllocate(record, &allocated);
  if (!r || field != kRewindRow) return allocated;
  r->row = in;
  r->written |= 1u << field;
  return allocated;
}

bool CRewind::SetField(int record, int field, int in) {
  // An int for field 0 is widened and stored through the int64 overload. That overload does its
  // own allocation, so the record is allocated only once.
  if (field == kRewindElapsed) return SetField(record, field, static_cast<int64_t>(in));
  bool allocated;
  RewindRecord* r = FindOrAllocate(record, &allocated);
  if (!r || !IsIntField(field)) return allocated;
  r->ints[field] = in;
  r->written |= 1u << field;
  return allocated;
}
