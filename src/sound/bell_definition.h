#pragma once
// Bell-definition files (.bdf): a set of recorded bell samples, each with the range of
// pitches it may be retuned to, and the scan of a folder for the sets it holds.

#include <cstdint>
#include <cstdio>

#include "sound/wav_file.h"

constexpr int BS_MAX_SAMPLES = 24;
constexpr int BS_MAX_BDFS = 50;

// One sample of a bell set. Pitches are semitones on the MIDI note-number scale.
struct BS_SAMPLE {
  int nPitch = 0;    // the pitch the recording sounds at
  int nLowest = 0;   // lowest pitch a bell may be made from it
  int nHighest = 0;  // highest pitch
  uint32_t dwDataLength = 0;
  WaveFormatPtr pFormat;
  WaveDataPtr pData;  // none marks the end of the set
};

struct BS_BDF_ENTRY {
  char szPath[256];         // the folder, "/", the file name
  char szDescription[100];  // the file's second token
};

extern BS_SAMPLE g_bsSamples[BS_MAX_SAMPLES];
extern BS_SAMPLE* g_bsSampleSet;  // g_bsSamples once a file has been read, else none
extern BS_BDF_ENTRY g_bsBdfList[BS_MAX_BDFS];
extern char g_bsToken[256];

// The next token of the file, or nullptr at its end. The text lives in g_bsToken until the
// next call.
const char* NextBdfToken(std::FILE* file);
// Drops characters up to and including `c`, or to the end of the file.
void SkipToChar(int c, std::FILE* file);

// Reads the samples of a bell-definition file into g_bsSamples; 0 or BS_E_BAD_BDF,
// BS_E_BAD_DIR, BS_E_BAD_WAV.
int ReadBdf(const char* path, BS_SAMPLE** sampleSet);
// Releases every sample's blocks and zeroes the table.
void EmptyBdfSamples();

// Lists the bell-definition files of a folder into g_bsBdfList: the number found (0..50) or
// BS_E_BAD_DIR for no folder. The out pointer is set only when something was found.
int ScanBdfFolder(const char* folder, BS_BDF_ENTRY** list);
int bs_list_bdfs(const char* folder, BS_BDF_ENTRY** list);
