#pragma once
// Message boxes: the one way the program tells the user about a failure or asks a question.

#include <cstddef>
#include <deque>
#include <mutex>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

enum class PromptIcon { None, Error, Warning, Information, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

// The button pressed, with the classic numbering that stored code and callers compare against.
enum PromptResult { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

// The caption of a box that names none of its own: the window toolkit then shows its default.
inline const std::string kDefaultCaption;

// A stretch of a box's text, in bytes.
struct TextSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// The text of a box as it is put together. The program's own words (and what it read from its
// own files) are Windows-1252 bytes, but a name from the file system is spelt as the file system
// spells it (UTF-8): such names are marked, so that each part can be shown as it is meant.
class PromptText {
 public:
  PromptText() = default;
  PromptText(std::string text) : m_text(std::move(text)) {}
  PromptText(const char* text) : m_text(text) {}

  const std::string& Text() const { return m_text; }
  const std::vector<TextSpan>& FileNames() const { return m_fileNames; }

  PromptText& operator+=(const PromptText& more);
  friend PromptText operator+(PromptText text, const PromptText& more) {
    text += more;
    return text;
  }

 private:
  friend PromptText PromptFileName(std::string name);
  std::string m_text;
  std::vector<TextSpan> m_fileNames;  // in order, apart
};

// A path or file name as the file system spells it, or a system message about one.
PromptText PromptFileName(std::string name);

struct PromptRequest {
  std::string text;  // Windows-1252 bytes but for the file names; "\n" breaks a line
  std::string caption = "Vesk";  // kDefaultCaption (empty): the toolkit's own
  PromptIcon icon = PromptIcon::Error;
  PromptButtons buttons = PromptButtons::Ok;
  bool stayOnTop = true;
  std::vector<TextSpan> fileNames = {};  // the stretches of text that are file names, in order
};

class IUserPrompts {
 public:
  virtual ~IUserPrompts() = default;
  // Shows the box and returns the button pressed. Implementations called from a thread other
  // than the UI thread have the UI thread show it while the caller waits.
  virtual int Show(const PromptRequest& request) = 0;
  // For a worker thread that may be stopped while it waits for the answer: a stop request
  // ends the wait at once with IDCANCEL, and a box not shown yet is never shown. By default
  // (prompts that answer at once) the same as Show unless already stopped.
  virtual int ShowUnlessStopped(const PromptRequest& request, std::stop_token stop);
};

IUserPrompts& GetUserPrompts();
void SetUserPrompts(IUserPrompts* prompts);  // nullptr restores the default (stderr) one

// Shorthands for the usual cases.
int ShowPrompt(const PromptText& text, PromptIcon icon = PromptIcon::Error,
               PromptButtons buttons = PromptButtons::Ok, const std::string& caption = "Vesk",
               bool stayOnTop = true);

int ShowPromptUnlessStopped(const PromptRequest& request, std::stop_token stop);

// The answer given when nobody chooses: OK, Yes, or Cancel for Retry/Cancel (so that a retry
// loop with no-one to answer ends).
int DefaultPromptAnswer(PromptButtons buttons);

// Keeps every request and answers from a script (then with the default answer). For tests;
// installs itself for its lifetime.
class RecordingPrompts : public IUserPrompts {
 public:
  RecordingPrompts();
  ~RecordingPrompts() override;
  int Show(const PromptRequest& request) override;

  void QueueAnswer(int answer);
  std::vector<PromptRequest> Requests() const;
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  IUserPrompts* m_previous;
  mutable std::mutex m_mutex;
  std::vector<PromptRequest> m_requests;
  std::deque<int> m_answers;
};
