// The bells view's bell sounds, built through the sound front end with the options' bell set
// and the tenor note for the number of bells rung.

#include "options/options.h"
#include "ringing/bells_view.h"
#include "ringing/hints.h"
#include "sound/sound.h"

namespace {
constexpr int kTenorNoteToPitch = 45;  // tenor note 0 is the MIDI note 45
}

void CBellsView::OnSoundHint(long lHint) {
  if (m_pClockDoc == nullptr || g_pOptions == nullptr) return;
  const int n = m_pClockDoc->GetBells();
  switch (lHint) {
    case 0:  // the first update
    case HINT_BELLS_CHANGED:
    case HINT_COMPOSITION_CHOSEN:
    case HINT_METHOD_EDITED:
    case HINT_COMPOSITION_EDITED:
    case HINT_OPTIONS_CHANGED:  // Tenor Behind Doubles, or an option file, may change n
      if (n == m_nSoundBells) return;
      break;
    case HINT_SOUND_CHANGED:
      theSound.SetMono(g_pOptions->GetMonoSound());
      break;
    default:
      return;
  }
  m_nSoundBells = n;
  theSound.InitBells(n, g_pOptions->GetBellSoundFile(), g_pOptions->GetTenorNote(n) + kTenorNoteToPitch);
}
