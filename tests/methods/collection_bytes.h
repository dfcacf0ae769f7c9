#pragma once
// A methods collection to and from the bytes of its file, with no file in between.

#include <string>

#include "methods/meth_comp.h"
#include "platform/byte_archive.h"

// What a file that is not a methods collection gets.
inline constexpr const char* kNotAMethodsFile = "Sorry, that's not a valid Vesk methods file.";

inline std::string StoreCollection(CMethComp& mc) {
  CArchive ar;
  mc.Serialize(ar);
  return ar.GetBytes();
}

// Loads bytes into mc; true when the collection took them.
inline bool LoadCollection(CMethComp& mc, const std::string& bytes) {
  CArchive ar(bytes);
  try {
    mc.Serialize(ar);
    return true;
  } catch (const CArchiveException&) {
    return false;
  }
}
