// A message box wanted by a worker thread is shown by the UI thread while the worker waits;
// a worker that is stopped stops waiting at once and answers Cancel.

#include "platform/ui/wx_user_prompts.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../../gui_test_main.h"
#include "platform/ui_poster.h"

namespace {

// The real relay, with a box that answers by itself (and records where it was shown).
class ScriptedWxPrompts : public WxUserPrompts {
 public:
  std::function<int(const PromptRequest&)> box;
  std::atomic<int> shown{0};
  std::atomic<bool> shownOnUiThread{true};

 protected:
  int ShowBox(const PromptRequest& request) override {
    ++shown;
    if (!IsUiThread()) shownOnUiThread = false;
    return box(request);
  }
};

// Runs the UI thread's pending work until `done` holds (bounded).
bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxTheApp->ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

PromptRequest RetryBox() {
  PromptRequest r;
  r.text = "Cannot open COM1 (error 16). Retry or Cancel?";
  r.buttons = PromptButtons::RetryCancel;
  return r;
}

}  // namespace

TEST(WxUserPrompts, ABoxWithNoCaptionOfItsOwnTakesTheToolkitsDefault) {
  PromptRequest request{"text", kDefaultCaption};
  EXPECT_EQ(PromptCaption(request), wxString(wxMessageBoxCaptionStr));
  EXPECT_FALSE(PromptCaption(request).empty());
  request.caption = "Warning";
  EXPECT_EQ(PromptCaption(request), "Warning");
  request.caption = "Caf\xe9";  // Windows-1252 bytes become Unicode
  EXPECT_EQ(PromptCaption(request), wxString::FromUTF8("Caf\xc3\xa9"));
}

// A box's text is put together from the program's words, text read from its own files (both
// Windows-1252) and file names, which are shown as the file system spells them (UTF-8).
TEST(WxUserPrompts, FileNamesAreShownAsTheFileSystemSpellsThemAndTheRestAsTheProgramsText) {
  const std::string umlaut = "Methods/My Sub \xc3\xbc/Pr\xc3\xbc" "fung touches.mcf";
  // Beyond Windows-1252 altogether: some of its bytes mean nothing there.
  const std::string cyrillic = "\xd0\xa7\xd0\xb0\xd1\x81\xd0\xbe\xd0\xb2\xd0\xbd\xd1\x8f.mcf";
  const std::string methodName = "Gr\xfcnwald Surprise";  // as a collection holds it
  const struct {
    PromptText text;
    const char* shown;  // UTF-8
  } cases[] = {
      {"Method File " + PromptFileName(umlaut) + " does not exist.",
       "Method File Methods/My Sub \u00fc/Pr\u00fc" "fung touches.mcf does not exist."},
      {"Save changes to " + PromptFileName(cyrillic) + "?",
       "Save changes to \u0427\u0430\u0441\u043e\u0432\u043d\u044f.mcf?"},
      {"Method " + methodName + " in " + PromptFileName(cyrillic) + ", and " +
           PromptFileName(umlaut) + "; " + methodName,
       "Method Gr\u00fcnwald Surprise in \u0427\u0430\u0441\u043e\u0432\u043d\u044f.mcf, "
       "and Methods/My Sub \u00fc/Pr\u00fc" "fung touches.mcf; Gr\u00fcnwald Surprise"},
      {PromptFileName(umlaut) + PromptFileName(cyrillic),
       "Methods/My Sub \u00fc/Pr\u00fc" "fung touches.mcf\u0427\u0430\u0441\u043e\u0432\u043d\u044f.mcf"},
      {"Failed to save document " + PromptFileName("") + ".\n" + methodName,
       "Failed to save document .\nGr\u00fcnwald Surprise"},
  };
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    ShowPrompt(c.text);
    ASSERT_EQ(prompts.Requests().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], c.text.Text());
    EXPECT_EQ(PromptMessage(prompts.Requests()[0]), wxString::FromUTF8(c.shown)) << c.shown;
  }
}

TEST(WxUserPrompts, AWorkersBoxIsShownByTheUiThreadAndItsAnswerReturned) {
  MarkUiThread();
  ScriptedWxPrompts prompts;
  prompts.box = [](const PromptRequest&) { return IDRETRY; };
  std::stop_source source;
  std::atomic<int> answer{0};
  std::thread worker([&] { answer = prompts.ShowUnlessStopped(RetryBox(), source.get_token()); });
  EXPECT_TRUE(PumpUntil([&] { return answer != 0; }));
  worker.join();
  EXPECT_EQ(answer, IDRETRY);
  EXPECT_EQ(prompts.shown, 1);
  EXPECT_TRUE(prompts.shownOnUiThread);
}

TEST(WxUserPrompts, AWorkerStoppedBeforeItsBoxCameUpAnswersCancelAndTheBoxNeverComes) {
  MarkUiThread();
  ScriptedWxPrompts prompts;
  prompts.box = [](const PromptRequest&) { return IDRETRY; };
  std::stop_source source;
  std::atomic<int> answer{0};
  std::thread worker([&] { answer = prompts.ShowUnlessStopped(RetryBox(), source.get_token()); });
  // The box is asked for, but the UI thread is busy elsewhere; the worker is stopped meanwhile.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!wxTheApp->HasPendingEvents() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(wxTheApp->HasPendingEvents());
  source.request_stop();
  worker.join();
  EXPECT_EQ(answer, IDCANCEL);
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(prompts.shown, 0);
}

TEST(WxUserPrompts, AWorkerStoppedWhileItsBoxIsUpStopsWaitingAtOnce) {
  MarkUiThread();
  ScriptedWxPrompts prompts;
  std::stop_source source;
  std::atomic<int> answer{0};
  prompts.box = [&](const PromptRequest&) {
    source.request_stop();
    // The worker must be free before anyone answers this box.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answer == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return IDRETRY;
  };
  std::thread worker([&] { answer = prompts.ShowUnlessStopped(RetryBox(), source.get_token()); });
  EXPECT_TRUE(PumpUntil([&] { return answer != 0; }));
  worker.join();
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(prompts.shown, 1);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
