#pragma once
// A collection file of one composition, named so that a test can tell which file it opened.

#include <filesystem>
#include <string>

#include "methods/meth_comp.h"

// Saves, at path (making its folder), a collection whose one composition is called compName;
// true when it was written.
inline bool WriteOneCompCollection(const std::string& path, const std::string& compName) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  CMethComp collection;
  CComp comp;
  comp.m_strName = compName;
  comp.m_strText = comp.m_strCompiled = "p";
  collection.AddComp(comp);
  return SaveMethodsFile(path, collection);
}
