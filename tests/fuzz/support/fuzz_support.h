#pragma once
// What every fuzz target shares: a scratch folder for inputs that readers take by path, the
// program's folders pointed into it, and message boxes answered by a scripted fake.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/user_prompts.h"

namespace fuzz {

// A folder of this process, made once (with an install tree and a user data folder in it,
// which the program's folders and profile point at).
const std::string& ScratchDir();
// Writes the input to a file of that name in the scratch folder and gives its path.
std::string WriteInput(const std::string& name, std::string_view data);

// Answers every question of one input alike (Yes or No, from the input's own bytes, so that a
// run is repeatable) and counts the boxes, without showing anything.
class ScriptedPrompts : public IUserPrompts {
 public:
  ScriptedPrompts(const uint8_t* data, std::size_t size);
  ~ScriptedPrompts() override;
  int Show(const PromptRequest& request) override;
  int shown = 0;

 private:
  int m_answer;
  IUserPrompts* m_previous;
};

// Ends the run so that the fuzzer keeps the input as a fault.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
