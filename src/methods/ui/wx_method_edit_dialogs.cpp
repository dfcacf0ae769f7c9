/*
 * Implements IMethodEditDialogs with modal dialogs over the app's top window. Each method returns
 * false on cancel, leaving its out value untouched. On OK it copies the result out: the last added
 * method id, the new composition id, or the edited composition into copy. Call-change compositions
 * use CAddEditCCCompDialog with the call-change mode option; the others use CAddEditCompDialog.
 */
#include "methods/ui/wx_method_edit_dialogs.h"

#include <wx/app.h>

#include "methods/meth_comp.h"
#include "methods/ui/add_edit_cc_comp_dialog.h"
#include "methods/ui/add_edit_comp_dialog.h"
#include "methods/ui/method_dialog.h"

namespace {

// With no application object, the dialogs get no parent.
wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

bool WxMethodEditDialogs::AddMethods(CMethComp& methComp, int bells, int* lastMethodID) {
  CAddMethodDialog dialog(MainWindow(), methComp, bells);
  if (dialog.ShowModal() != wxID_OK) return false;
  *lastMethodID = dialog.Model().m_nLastMethodID;
  return true;
}

bool WxMethodEditDialogs::EditMethod(CMethComp& methComp, int methodIndex) {
  CEditMethodDialog dialog(MainWindow(), methComp, methodIndex);
  return dialog.ShowModal() == wxID_OK;
}

bool WxMethodEditDialogs::AddComposition(CMethComp& methComp, bool callChanges, int* newCompID) {
  if (callChanges) {
    CAddEditCCCompDialog dialog(MainWindow(), methComp, nullptr, GetCallChangeModeOption());
    if (dialog.ShowModal() != wxID_OK) return false;
    *newCompID = dialog.Model().m_nNewCompID;
    return true;
  }
  CAddEditCompDialog dialog(MainWindow(), methComp, nullptr);
  if (dialog.ShowModal() != wxID_OK) return false;
  *newCompID = dialog.Model().m_nNewCompID;
  return true;
}

bool WxMethodEditDialogs::EditComposition(CMethComp& methComp, CComp& copy) {
  // The kind of dialog follows the composition's own flag.
  if (copy.m_bCallChanges) {
    CAddEditCCCompDialog dialog(MainWindow(), methComp, &copy, GetCallChangeModeOption());
    if (dialog.ShowModal() != wxID_OK) return false;
    copy = dialog.Model().m_comp;
    return true;
  }
  CAddEditCompDialog dialog(MainWindow(), methComp, &copy);
  if (dialog.ShowModal() != wxID_OK) return false;
  copy = dialog.Model().m_comp;
  return true;
}
