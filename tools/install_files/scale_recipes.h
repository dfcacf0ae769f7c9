#pragma once
// The musical scales shipped in scales.ini: a name and the semitone steps between neighbouring
// bells from the tenor upward, used in turn.

#include <string>
#include <vector>

struct ScaleRecipe {
  const char* name;
  const char* steps;
};

const std::vector<ScaleRecipe>& ScaleRecipes();

// The text of scales.ini: one "name: steps" line each, CR LF line ends.
std::string ScalesFileText();
