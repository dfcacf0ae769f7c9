#pragma once
// The recipe of the sample collection: standard methods with their calls, the touches and
// the call-change compositions that bands ring. make_install_files turns it into
// Methods/demo.mcf through the program's own collection code.

#include <string>
#include <vector>

struct CallRecipe {
  const char* notation = "";
  int start = 0;  // change of the lead, from 1, where the call's notation takes over
  int every = 0;  // period of the calling positions
};

struct TouchRecipe {
  const char* name;
  const char* text;
  bool callPlace = false;  // written by calling positions (W, M, H or a place)
};

struct MethodRecipe {
  const char* name;
  int bells;
  const char* notation;  // as typed: "LEz &half" mirrors the half lead and adds the lead end
  CallRecipe bob, single;
  std::vector<TouchRecipe> touches;
};

struct CallChangeRecipe {
  const char* name;
  int bells;
  int pulls;                         // whole pulls between call changes
  std::vector<std::string> targets;  // the rows called to in turn, rounds last
};

const std::vector<MethodRecipe>& MethodRecipes();
const std::vector<CallChangeRecipe>& CallChangeRecipes();
