#include "scale_recipes.h"

const std::vector<ScaleRecipe>& ScaleRecipes() {
  // The major scale comes first: it is how a diatonic ring is tuned, and the options' default.
  static const std::vector<ScaleRecipe> recipes = {
      {"Major (diatonic)", "2212221"},
      {"Flat seventh (mixolydian)", "2212212"},
      {"Minor (natural)", "2122122"},
      {"Harmonic minor", "2122131"},
      {"Melodic minor", "2122221"},
      {"Dorian", "2122212"},
      {"Major pentatonic", "22323"},
      {"Minor pentatonic", "32232"},
      {"Whole tone", "2"},
      {"Chromatic", "1"},
  };
  return recipes;
}

std::string ScalesFileText() {
  std::string text;
  for (const ScaleRecipe& r : ScaleRecipes()) text += std::string(r.name) + ": " + r.steps + "\r\n";
  return text;
}
