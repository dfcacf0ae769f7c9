/*
 * Checks how a prompt's caption is chosen: the default marker gives the toolkit's own non-empty
 * caption, a given caption is used as it is, and Windows-1252 bytes become Unicode.
 */
#include "platform/ui/wx_user_prompts.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include "../../gui_test_main.h"

TEST(WxUserPrompts, ABoxWithNoCaptionOfItsOwnTakesTheToolkitsDefault) {
  PromptRequest request{"text", kDefaultCaption};
  EXPECT_EQ(PromptCaption(request), wxString(wxMessageBoxCaptionStr));
  EXPECT_FALSE(PromptCaption(request).empty());
  request.caption = "Warning";
  EXPECT_EQ(PromptCaption(request), "Warning");
  request.caption = "Caf\xe9";  // Windows-1252 bytes become Unicode
  EXPECT_EQ(PromptCaption(request), wxString::FromUTF8("Caf\xc3\xa9"));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
