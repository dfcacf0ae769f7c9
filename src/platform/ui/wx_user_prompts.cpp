/*
 * Shows PromptRequests as wx message boxes and turns the pressed button into an ID* answer. Show
 * runs the box on the calling UI thread. From another thread, it queues the box with CallAfter and
 * blocks on a promise for the answer. ShowUnlessStopped waits the same way, but it can give up on
 * a stop request through a shared Pending record. The record tells the queued call to skip the
 * box. The rest converts Windows-1252 program text to and from wx strings and builds a box's
 * message and caption.
 */
#include "platform/ui/wx_user_prompts.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

#include "platform/ui/wx_file_names.h"
#include "platform/ui_poster.h"

namespace {

int ShowOnUiThread(const PromptRequest& r) {
  long style = 0;
  switch (r.buttons) {
    case PromptButtons::Ok: style |= wxOK; break;
    case PromptButtons::OkCancel: style |= wxOK | wxCANCEL; break;
    case PromptButtons::YesNo: style |= wxYES_NO; break;
    case PromptButtons::YesNoCancel: style |= wxYES_NO | wxCANCEL; break;
    // Retry uses the OK button, relabelled below, and OK is then answered as IDRETRY.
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
  // The box belongs to the application's top window when there is one.
  wxMessageDialog dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, PromptMessage(r),
                      PromptCaption(r), style);
  if (r.buttons == PromptButtons::RetryCancel) dlg.SetOKCancelLabels("&Retry", "Cancel");
  switch (dlg.ShowModal()) {
    case wxID_OK: return r.buttons == PromptButtons::RetryCancel ? IDRETRY : IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    // Any other result, wxID_CANCEL included, is IDCANCEL.
    default: return IDCANCEL;
  }
}

}  // namespace

int WxUserPrompts::Show(const PromptRequest& request) {
  // With no application object, no box is shown and the default answer for these buttons comes
  // back.
  if (!wxTheApp) return DefaultPromptAnswer(request.buttons);
  if (IsUiThread()) return ShowBox(request);
  auto promise = std::make_shared<std::promise<int>>();
  auto answer = promise->get_future();
  // The promise is shared, so it lives until the UI thread sets it; get() blocks the worker until
  // then.
  wxTheApp->CallAfter([this, promise, request] { promise->set_value(ShowBox(request)); });
  return answer.get();
}

int WxUserPrompts::ShowUnlessStopped(const PromptRequest& request, std::stop_token stop) {
  if (stop.stop_requested()) return IDCANCEL;
  if (!wxTheApp || IsUiThread()) return Show(request);
  struct Pending {
    std::mutex mutex;
    std::condition_variable_any answered;
    std::optional<int> answer;
    bool abandoned = false;
  };
  auto pending = std::make_shared<Pending>();
  wxTheApp->CallAfter([this, pending, request] {
    {
      std::lock_guard lock(pending->mutex);
      // Checked under the lock before the box comes up, so a worker that gave up never gets one
      // shown.
      if (pending->abandoned) return;
    }
    const int answer = ShowBox(request);
    std::lock_guard lock(pending->mutex);
    pending->answer = answer;
    pending->answered.notify_all();
  });
  std::unique_lock lock(pending->mutex);
  // The wait ends early on a stop request and then returns false unless the answer is already
  // there. The lock is still held while abandoned is set, so the UI side sees the flag before
  // showing or has its answer dropped.
  if (pending->answered.wait(lock, stop, [&] { return pending->answer.has_value(); }))
    return *pending->answer;
  pending->abandoned = true;
  return IDCANCEL;
}

int WxUserPrompts::ShowBox(const PromptRequest& request) { return ShowOnUiThread(request); }

wxString FromCp1252(const std::string& bytes) {
  // Each converter is made once, on the first call.
  static wxCSConv conv(wxFONTENCODING_CP1252);
  // Exactly bytes.size() bytes are converted, so embedded NUL bytes are kept.
  return wxString(bytes.data(), conv, bytes.size());
}

std::string ToCp1252(const wxString& text) {
  static wxCSConv conv(wxFONTENCODING_CP1252);
  auto buf = text.mb_str(conv);
  // A failed conversion leaves the buffer null, and an empty string comes back.
  return buf.data() ? std::string(buf.data(), buf.length()) : std::string();
}

wxString PromptMessage(const PromptRequest& request) {
  const std::string& text = request.text;
  wxString shown;
  std::size_t at = 0;
  for (const TextSpan& name : request.fileNames) {
    // Spans are taken in order. One that starts before text already used, or past the end, is
    // skipped. The length is clipped to the text, so in 10 bytes a span at 6 of length 8 takes
    // bytes 6 to 9.
    if (name.offset < at || name.offset > text.size()) continue;
    const std::size_t length = std::min(name.length, text.size() - name.offset);
    shown += FromCp1252(text.substr(at, name.offset - at));
    shown += FromFileName(text.substr(name.offset, length));
    at = name.offset + length;
  }
  // The text after the last span used.
  return shown + FromCp1252(text.substr(at));
}

wxString PromptCaption(const PromptRequest& request) {
  // An empty caption falls back to wx's default message box title.
  return request.caption.empty() ? wxString(wxMessageBoxCaptionStr) : FromCp1252(request.caption);
}
