#pragma once
// What Save Rows writes and what printing prints of the rows: the rows of the touch with
// exactly one rounds row before the first change and one after the last, under a title that
// names the composition and its method.

#include <string>
#include <vector>

class CVesk3Doc;

struct RowsRange {
  int nFirst = 0;  // the first row line
  int nCount = 0;  // how many row lines from there
};

// Row line i of lines (count of them in use) is rounds when its bells 1 to P are.
bool IsRoundsLine(const std::string& line, int nBells);
// The rows to print or save of the first `count` lines, on P bells: leading rounds beyond one
// left out, and trailing rounds beyond one.
RowsRange RowsToPrint(const std::vector<std::string>& lines, int count, int nBells);

// The composition being rung, and for a composition without methods its method: the method
// alone for "Plain Course", else the composition, `separator`, the method. Empty with no
// composition.
std::string RowsTitle(CVesk3Doc& doc, const std::string& separator);

// The file's bytes: the title, an empty line, then the rows; CR LF line ends.
std::string FormatRowsFile(const std::string& title, const std::vector<std::string>& lines,
                           const RowsRange& range);

// A title made fit to be a file's name: no folder separators, no characters that other
// systems refuse; "Rows" when nothing is left.
std::string SafeFileName(const std::string& title);
