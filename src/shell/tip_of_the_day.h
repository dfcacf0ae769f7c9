#pragma once
// The tip of the day: one short hint from the install folder's Tips.txt, shown at start-up
// and on Help/Tip of the Day. The first starts walk through the tips for new users in file
// order; after that a tip is picked at random, and Next tip never shows the tip on show again.
// The place in that sequence is kept in the profile as "Settings"/"NextTipOfTheDay".
//
// Tips.txt: a first line of one character, the number of tips and the number of first-use
// tips; then each tip starts at a line "[k]" and runs to the next "[" line; "[0]" ends the
// tips. The file comes from the installation but is read as outside input: a regular file of
// bounded size, read in one pass per tip.
//
// This is the dialog's logic; shell/ui/tip_dialog.h shows it.

#include <cstddef>
#include <string>
#include <string_view>

class CProfile;
class CRandom15;

inline constexpr const char* kTipsFile = "Tips.txt";
inline constexpr const char* kTipDialogCaption = "Tip of the Day";
inline constexpr const char* kTipCannotOpen = "Error: cannot open file of tips.";
inline constexpr const char* kTipNotFound = "Error: tip %d not found in file.";
inline constexpr int kNextTipDefault = -10;
// Only this much of a tip's line is shown.
inline constexpr std::size_t kTipLineMax = 199;
// Far above any tips file; a larger one is not read.
inline constexpr std::size_t kTipsFileMaxBytes = std::size_t{1} << 20;

// The text of Tips.txt read line by line, as a text stream would hand it out.
class CTipStream {
 public:
  explicit CTipStream(std::string_view text) : m_text(text) {}
  bool AtEnd() const { return m_pos >= m_text.size(); }
  // The next line without its line break (and without a CR before it).
  std::string_view NextLine();

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

// N and F of the first line; the stream is left after that line. Missing or negative
// numbers count as 0.
struct TipsHeader {
  int nTips = 0;
  int nFirst = 0;
};
TipsHeader ReadTipsHeader(CTipStream& stream);

class CTipOfTheDay {
 public:
  // Tips are read from path (relative to the working directory, the install folder); the
  // place in the sequence is kept in profile; random tips come from random.
  CTipOfTheDay(CProfile& profile, CRandom15& random, std::string path = kTipsFile);
  virtual ~CTipOfTheDay() = default;

  // Chooses this opening's tip, moves the profile value on and fills m_strTip.
  virtual void OnInitDialog();
  // Another tip, never the one on show; with fewer than two tips the one tip again.
  virtual void OnNextTip();
  // Fills out with tip k, reading on from the stream's place (after the first line).
  virtual void ReadTip(CTipStream& stream, int k, std::string& out);

  bool m_bShowAtStartup = true;  // the "&Show tips at startup" box
  int m_nTip = 0;                // the tip on show (0: none)
  int m_nTips = 0;               // the number of tips the file says it holds
  std::string m_strTip;          // the text in the tip box, lines joined with CR LF

 private:
  // The whole file, or false when it cannot be read.
  bool ReadFile(std::string& text) const;

  CProfile& m_profile;
  CRandom15& m_random;
  std::string m_strPath;
};
