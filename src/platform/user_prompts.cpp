/*
 * Routes every prompt through one installed IUserPrompts held in an atomic pointer, falling back
 * to a stderr printer that answers with the default button. PromptText keeps its file-name spans
 * in step with its bytes through concatenation, and RecordingPrompts installs itself to log
 * requests and replay scripted answers under a mutex.
 */
#include "platform/user_prompts.h"

#include <atomic>
#include <cstdio>

namespace {

// With no window system yet (or none at all) a prompt goes to stderr and takes the default.
class StderrPrompts : public IUserPrompts {
 public:
  int Show(const PromptRequest& request) override {
    if (request.caption.empty())
      std::fprintf(stderr, "%s\n", request.text.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return DefaultPromptAnswer(request.buttons);
  }
};

StderrPrompts g_stderrPrompts;
std::atomic<IUserPrompts*> g_prompts{nullptr};

}  // namespace

IUserPrompts& GetUserPrompts() {
  // Acquire pairs with the release store in SetUserPrompts, so an implementation installed on one
  // thread is seen fully built on another; null means the stderr default.
  IUserPrompts* p = g_prompts.load(std::memory_order_acquire);
  return p ? *p : g_stderrPrompts;
}

void SetUserPrompts(IUserPrompts* prompts) { g_prompts.store(prompts, std::memory_order_release); }

PromptText& PromptText::operator+=(const PromptText& more) {
  for (const TextSpan& name : more.m_fileNames)
    m_fileNames.push_back({m_text.size() + name.offset, name.length});
  m_text += more.m_text;
  return *this;
}

PromptText PromptFileName(std::string name) {
  PromptText text(std::move(name));
  // An empty name marks no span, so FileNames never holds a zero-length stretch.
  if (!text.m_text.empty()) text.m_fileNames.push_back({0, text.m_text.size()});
  return text;
}

int ShowPrompt(const PromptText& text, PromptIcon icon, PromptButtons buttons,
               const std::string& caption, bool stayOnTop) {
  return GetUserPrompts().Show(
      PromptRequest{text.Text(), caption, icon, buttons, stayOnTop, text.FileNames()});
}

int IUserPrompts::ShowUnlessStopped(const PromptRequest& request, std::stop_token stop) {
  // The stop is checked once, before Show is called.
  if (stop.stop_requested()) return IDCANCEL;
  return Show(request);
}

int ShowPromptUnlessStopped(const PromptRequest& request, std::stop_token stop) {
  return GetUserPrompts().ShowUnlessStopped(request, std::move(stop));
}

int DefaultPromptAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel: return IDOK;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel: return IDYES;
    case PromptButtons::RetryCancel: return IDCANCEL;
  }
  return IDOK;
}

// Saves whatever was installed, possibly null for the stderr default, so the destructor can put it
// back; nested recorders therefore have to end in reverse order.
RecordingPrompts::RecordingPrompts() : m_previous(g_prompts.load()) { SetUserPrompts(this); }

RecordingPrompts::~RecordingPrompts() { SetUserPrompts(m_previous); }

int RecordingPrompts::Show(const PromptRequest& request) {
  std::lock_guard lock(m_mutex);
  m_requests.push_back(request);
  // Once the scripted answers run out, each box gets its default answer.
  if (m_answers.empty()) return DefaultPromptAnswer(request.buttons);
  int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

void RecordingPrompts::QueueAnswer(int answer) {
  std::lock_guard lock(m_mutex);
  m_answers.push_back(answer);
}

std::vector<PromptRequest> RecordingPrompts::Requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::vector<std::string> RecordingPrompts::Texts() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> texts;
  for (const auto& r : m_requests) texts.push_back(r.text);
  return texts;
}

void RecordingPrompts::Clear() {
  std::lock_guard lock(m_mutex);
  m_requests.clear();
  m_answers.clear();
}
