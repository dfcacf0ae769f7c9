#pragma once
// The Edit commands' dialogs on screen, over the program's main window.

#include "methods/edit_dialogs.h"

class WxMethodEditDialogs : public IMethodEditDialogs {
 public:
  bool AddMethods(CMethComp& methComp, int bells, int* lastMethodID) override;
  bool EditMethod(CMethComp& methComp, int methodIndex) override;
  bool AddComposition(CMethComp& methComp, bool callChanges, int* newCompID) override;
  bool EditComposition(CMethComp& methComp, CComp& copy) override;
};
