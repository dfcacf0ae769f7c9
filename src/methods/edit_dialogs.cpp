/*
 * Keeps one process-wide pointer to the Edit dialogs; it starts at a set whose every dialog
 * returns false, meaning cancelled, and a nullptr passed to the setter points it back there.
 */
#include "methods/edit_dialogs.h"

namespace {

class NullMethodEditDialogs : public IMethodEditDialogs {
 public:
  bool AddMethods(CMethComp&, int, int*) override { return false; }
  bool EditMethod(CMethComp&, int) override { return false; }
  bool AddComposition(CMethComp&, bool, int*) override { return false; }
  bool EditComposition(CMethComp&, CComp&) override { return false; }
};

NullMethodEditDialogs g_nullDialogs;
IMethodEditDialogs* g_pDialogs = &g_nullDialogs;

}  // namespace

IMethodEditDialogs& GetMethodEditDialogs() { return *g_pDialogs; }
void SetMethodEditDialogs(IMethodEditDialogs* dialogs) {
  g_pDialogs = dialogs ? dialogs : &g_nullDialogs;
}
