#pragma once
// The starting files of the install tree, made by the program's own code: the default
// profile, the option files and the sample collection.

#include <string>

class CMethComp;

// Fills the collection from the recipe: every method with its calls and lead heads, a plain
// course and the touches of each, and the call-change compositions.
void BuildDemoCollection(CMethComp& coll);

// Writes vesk.ini, Options/tower.opf, Options/handbell.opf, Methods/demo.mcf and scales.ini
// under root.
// False (with the reason on stderr) when a file could not be made.
bool WriteInstallFiles(const std::string& root);
