#pragma once
// Running the toolkit's event loop from a GUI test, which has no running loop of its own.

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/toplevel.h>

// Runs the event loop until nothing is pending.
inline void Pump() {
  for (int i = 0; i < 20; ++i) {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxYield();
  }
}

// A closed frame is deleted at idle time; on a loaded machine the display server may need more
// passes of the loop before that idle time comes.
inline void PumpUntilNoWindows() {
  for (int i = 0; i < 500 && !wxTopLevelWindows.IsEmpty(); ++i) Pump();
}

// Runs the event loop until the condition holds or `limit` has gone by; whether it holds.
template <class Done>
bool PumpUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}
