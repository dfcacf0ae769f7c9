#include "sound/wav_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool ReadAt(std::FILE* f, uint64_t offset, void* out, size_t n) {
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, f) == n;
}

struct Chunk {
  uint64_t dataOffset = 0;  // first byte behind the chunk header
  uint32_t size = 0;
};

// Finds the chunk named `id` among the chunks from `begin` to `end` (the RIFF chunk's extent),
// stepping over each chunk and the pad byte that follows an odd-sized one.
bool FindChunk(std::FILE* f, uint64_t begin, uint64_t end, const char* id, Chunk* found) {
  uint64_t at = begin;
  while (at + 8 <= end) {
    uint8_t header[8];
    if (!ReadAt(f, at, header, 8)) return false;
    const uint32_t size = Le32(header + 4);
    if (std::memcmp(header, id, 4) == 0) {
      *found = Chunk{at + 8, size};
      return true;
    }
    at += 8 + static_cast<uint64_t>(size) + (size & 1u);
  }
  return false;
}

int Load(const std::string& path, uint32_t* dataLength, WaveFormatPtr* format, WaveDataPtr* data) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return WAV_E_CANNOT_OPEN;
  std::FILE* f = file.get();
  if (fseeko(f, 0, SEEK_END) != 0) return WAV_E_CANNOT_OPEN;
  const off_t endPos = ftello(f);
  if (endPos < 0) return WAV_E_CANNOT_OPEN;
  const uint64_t fileSize = static_cast<uint64_t>(endPos);

  uint8_t riff[12];
  if (fileSize < 12 || !ReadAt(f, 0, riff, 12)) return MMIOERR_CHUNKNOTFOUND;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return WAV_E_NOT_WAVE;
  // Chunks are looked for inside the RIFF chunk, and never past the end of the file.
  const uint64_t riffEnd = std::min<uint64_t>(8 + static_cast<uint64_t>(Le32(riff + 4)), fileSize);

  Chunk fmt;
  if (!FindChunk(f, 12, riffEnd, "fmt ", &fmt)) return MMIOERR_CHUNKNOTFOUND;
  if (fmt.size < 16) return WAV_E_NOT_WAVE;
  uint8_t head[16];
  if (!ReadAt(f, fmt.dataOffset, head, 16)) return WAV_E_CANNOT_READ;
  WAVEFORMATEX wfx;
  wfx.wFormatTag = Le16(head);
  wfx.nChannels = Le16(head + 2);
  wfx.nSamplesPerSec = Le32(head + 4);
  wfx.nAvgBytesPerSec = Le32(head + 8);
  wfx.nBlockAlign = Le16(head + 12);
  wfx.wBitsPerSample = Le16(head + 14);
  if (wfx.wFormatTag != WAVE_FORMAT_PCM) {
    // Only the extra-size field and the extra bytes of the format chunk itself are format;
    // a 16-byte chunk has none.
    if (fmt.size >= 18) {
      uint8_t extraSize[2];
      if (std::fread(extraSize, 1, 2, f) != 2) return WAV_E_CANNOT_READ;
      wfx.cbSize = Le16(extraSize);
      if (18u + wfx.cbSize > fmt.size) return WAV_E_NOT_WAVE;
      std::vector<uint8_t> extra(wfx.cbSize);
      if (!extra.empty() && std::fread(extra.data(), 1, extra.size(), f) != extra.size())
        return WAV_E_NOT_WAVE;
    }
    // Not PCM: success, but nothing to play.
    return 0;
  }

  Chunk chunk;
  if (!FindChunk(f, 12, riffEnd, "data", &chunk)) return MMIOERR_CHUNKNOTFOUND;
  // A size the file cannot hold is refused before anything is allocated for it.
  if (chunk.size > fileSize - chunk.dataOffset) return WAV_E_CORRUPT;

  std::shared_ptr<uint8_t[]> block;
  try {
    block = std::make_shared_for_overwrite<uint8_t[]>(chunk.size ? chunk.size : 1);
  } catch (const std::bad_alloc&) {
    return WAV_E_MEMORY;
  }
  if (chunk.size && !ReadAt(f, chunk.dataOffset, block.get(), chunk.size)) return WAV_E_CORRUPT;

  auto fmtBlock = std::make_unique<WaveFormatBlock>();
  fmtBlock->wfx = wfx;
  *format = std::move(fmtBlock);
  *data = std::move(block);
  *dataLength = chunk.size;
  return 0;
}

}  // namespace

int wav_load_file(const std::string& path, uint32_t* dataLength, WaveFormatPtr* format,
                  WaveDataPtr* data) {
  *dataLength = 0;
  format->reset();
  data->reset();
  try {
    return Load(path, dataLength, format, data);
  } catch (const std::bad_alloc&) {
    *dataLength = 0;
    format->reset();
    data->reset();
    return WAV_E_MEMORY;
  }
}
