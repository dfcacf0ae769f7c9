#pragma once
// Reading a whole RIFF WAVE file: its format block and its sample data.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// The classic format header of a WAVE file.
struct WAVEFORMATEX {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;  // number of extra format bytes (0 for PCM)
};

// The format header with any extra format bytes behind it.
struct WaveFormatBlock {
  WAVEFORMATEX wfx;
  std::vector<uint8_t> extra;
};

using WaveFormatPtr = std::unique_ptr<WaveFormatBlock>;
// Shared, so that whatever was made from a sample can tell later that it is the same block.
using WaveDataPtr = std::shared_ptr<const uint8_t[]>;

// Result codes (0 is success).
constexpr int WAV_E_MEMORY = 0xE000;
constexpr int WAV_E_CANNOT_OPEN = 0xE100;
constexpr int WAV_E_NOT_WAVE = 0xE101;
constexpr int WAV_E_CANNOT_READ = 0xE102;
constexpr int WAV_E_CORRUPT = 0xE103;
// A chunk the file should hold was not found (the classic RIFF reader's own code).
constexpr int MMIOERR_CHUNKNOTFOUND = 265;

// Loads the file. All outs are cleared first; on success the data length, format and data are
// set. A file in a format other than PCM loads with no format, no data and length 0. On failure
// nothing stays allocated and the outs stay clear.
int wav_load_file(const std::string& path, uint32_t* dataLength, WaveFormatPtr* format,
                  WaveDataPtr* data);
