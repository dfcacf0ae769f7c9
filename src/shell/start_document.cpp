/*
 * Turns a stored collection name into a path, then loads that file and installs it as the
 * document's collection. The document is touched only after the load succeeds.
 */
#include "shell/start_document.h"

#include <memory>

#include "methods/meth_comp.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/recent_file_list.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

std::string CollectionPath(const std::string& stored) {
  // A leading '/' marks the name as absolute.
  if (!stored.empty() && stored[0] == '/') return NativePath(stored);
  return JoinPath(g_strMethodsRoot, NativePath(stored, g_strMethodsRoot));
}

bool OpenStartCollection(CVesk3Doc& doc, const std::string& stored) {
  if (stored.empty()) return false;
  auto coll = std::make_unique<CMethComp>();
  if (!LoadMethodsFile(CollectionPath(stored), *coll)) return false;
  // The first composition is chosen, and the bells are set for it.
  const bool previousRoundsStop = doc.m_changer.m_pComp != nullptr && doc.m_changer.HasRoundsStop();
  doc.SetComposition(coll.get(), -1, previousRoundsStop);
  // SetComposition was given the raw pointer. Moving the unique_ptr afterwards keeps that object
  // alive and now owned by the document.
  doc.m_pMethComp = std::move(coll);
  doc.SelectComposition(-1);
  doc.SetModifiedFlag(false);
  doc.UpdateAllViews(nullptr, HINT_SELECTION_CHANGED);
  // The recent-file list gets the stored name, not the resolved path.
  GetRecentFileList().Add(stored);
  return true;
}
