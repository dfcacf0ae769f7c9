// Ending the sound at the end of the run, before the program's other objects go.

#include <gtest/gtest.h>

#include <memory>

#include "recording_engine.h"

TEST_F(SoundTest, ExitEndsTheEngineOnceAndTheSoundIsSilentAfterwards) {
  sound.Init(7, true);
  engine.Take();
  sound.Exit();
  EXPECT_EQ(engine.Take(), std::vector<std::string>{"exit"});
  EXPECT_FALSE(sound.EngineStarted());
  sound.RingBell(0, false, true, false);
  sound.PlayPrompt(PROMPT_GO);
  sound.Exit();
  EXPECT_TRUE(engine.Take().empty());
  // Nor does the end of the object end the engine again.
  auto other = std::make_unique<CSound>();
  other->Init(7, true);
  other->Exit();
  engine.Take();
  other.reset();
  EXPECT_TRUE(engine.Take().empty());
}
