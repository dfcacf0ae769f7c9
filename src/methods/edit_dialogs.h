#pragma once
// The dialogs that change a method collection, as the Edit commands reach them. The window
// side installs the real dialogs while it exists; until then (and in tests that script the
// answers) a null one stands in, which cancels every dialog.

class CComp;
class CMethComp;

class IMethodEditDialogs {
 public:
  virtual ~IMethodEditDialogs() = default;
  // Add Method: true when at least one method was added; *lastMethodID the last one's ID.
  virtual bool AddMethods(CMethComp& methComp, int bells, int* lastMethodID) = 0;
  // Edit Method on the method at that index: true when it was replaced.
  virtual bool EditMethod(CMethComp& methComp, int methodIndex) = 0;
  // Add Method Composition / Add Call Change Composition: true when one was added.
  virtual bool AddComposition(CMethComp& methComp, bool callChanges, int* newCompID) = 0;
  // Edit Composition on a copy: true when the copy passed the checks and is to be stored.
  virtual bool EditComposition(CMethComp& methComp, CComp& copy) = 0;
};

IMethodEditDialogs& GetMethodEditDialogs();
void SetMethodEditDialogs(IMethodEditDialogs* dialogs);  // nullptr restores the null one
