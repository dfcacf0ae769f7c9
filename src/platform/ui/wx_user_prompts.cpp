#include "platform/ui/wx_user_prompts.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>

#include <future>

#include "platform/ui_poster.h"

namespace {

int ShowOnUiThread(const PromptRequest& r) {
  long style = 0;
  switch (r.buttons) {
    case PromptButtons::Ok: style |= wxOK; break;
    case PromptButtons::OkCancel: style |= wxOK | wxCANCEL; break;
    case PromptButtons::YesNo: style |= wxYES_NO; break;
    case PromptButtons::YesNoCancel: style |= wxYES_NO | wxCANCEL; break;
    case PromptButtons::RetryCancel: style |= wxOK | wxCANCEL; break;
  }
  switch (r.icon) {
    case PromptIcon::None: break;
    case PromptIcon::Error: style |= wxICON_ERROR; break;
    case PromptIcon::Warning: style |= wxICON_WARNING; break;
    case PromptIcon::Information: style |= wxICON_INFORMATION; break;
    case PromptIcon::Question: style |= wxICON_QUESTION; break;
  }
  if (r.stayOnTop) style |= wxSTAY_ON_TOP;
  wxMessageDialog dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, FromCp1252(r.text),
                      FromCp1252(r.caption), style);
  if (r.buttons == PromptButtons::RetryCancel) dlg.SetOKCancelLabels("&Retry", "Cancel");
  switch (dlg.ShowModal()) {
    case wxID_OK: return r.buttons == PromptButtons::RetryCancel ? IDRETRY : IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDCANCEL;
  }
}

}  // namespace

int WxUserPrompts::Show(const PromptRequest& request) {
  if (!wxTheApp) return DefaultPromptAnswer(request.buttons);
  if (IsUiThread()) return ShowOnUiThread(request);
  auto promise = std::make_shared<std::promise<int>>();
  auto answer = promise->get_future();
  wxTheApp->CallAfter([promise, request] { promise->set_value(ShowOnUiThread(request)); });
  return answer.get();
}

wxString FromCp1252(const std::string& bytes) {
  static wxCSConv conv(wxFONTENCODING_CP1252);
  return wxString(bytes.data(), conv, bytes.size());
}

std::string ToCp1252(const wxString& text) {
  static wxCSConv conv(wxFONTENCODING_CP1252);
  auto buf = text.mb_str(conv);
  return buf.data() ? std::string(buf.data(), buf.length()) : std::string();
}
