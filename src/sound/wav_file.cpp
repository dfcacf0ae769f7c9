#include "sound/wav_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/regular_file.h"

namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads at offsets through a window of the file, so that stepping over many small chunks
// costs one read per window rather than a seek and a read per chunk header.
class WindowReader {
 public:
  explicit WindowReader(int fd) : m_fd(fd) {}
  ~WindowReader() { ::close(m_fd); }
  WindowReader(const WindowReader&) = delete;
  WindowReader& operator=(const WindowReader&) = delete;

  bool ReadAt(uint64_t offset, void* out, size_t n) {
    if (n <= kWindow && offset >= m_start && offset + n <= m_start + m_length) {
      std::memcpy(out, m_window.data() + (offset - m_start), n);
      return true;
    }
    if (n > kWindow) return ReadFully(offset, static_cast<uint8_t*>(out), n) == n;
    m_start = offset;
    m_length = ReadFully(offset, m_window.data(), kWindow);
    if (m_length < n) return false;
    std::memcpy(out, m_window.data(), n);
    return true;
  }

 private:
  static constexpr size_t kWindow = 64 * 1024;

  size_t ReadFully(uint64_t offset, uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(m_fd, out + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

  int m_fd;
  std::vector<uint8_t> m_window = std::vector<uint8_t>(kWindow);
  uint64_t m_start = 0;
  size_t m_length = 0;
};

struct Chunk {
  uint64_t dataOffset = 0;  // first byte behind the chunk header
  uint32_t size = 0;
  bool found = false;
};

int Load(const std::string& path, uint32_t* dataLength, WaveFormatPtr* format, WaveDataPtr* data) {
  // Only a regular file is opened: a FIFO or device named as a sample cannot hold the reader.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return WAV_E_CANNOT_OPEN;
  WindowReader file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return WAV_E_CANNOT_OPEN;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);

  uint8_t riff[12];
  if (fileSize < 12 || !file.ReadAt(0, riff, 12)) return MMIOERR_CHUNKNOTFOUND;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return WAV_E_NOT_WAVE;
  // Chunks are looked for inside the RIFF chunk, and never past the end of the file.
  const uint64_t riffEnd = std::min<uint64_t>(8 + static_cast<uint64_t>(Le32(riff + 4)), fileSize);

  // One pass over the chunk headers finds the first "fmt " and the first "data" chunk, stepping
  // over each chunk and the pad byte that follows an odd-sized one.
  Chunk fmt, dataChunk;
  for (uint64_t at = 12; at + 8 <= riffEnd && !(fmt.found && dataChunk.found);) {
    uint8_t header[8];
    if (!file.ReadAt(at, header, 8)) break;
    const uint32_t size = Le32(header + 4);
    Chunk* chunk = std::memcmp(header, "fmt ", 4) == 0    ? &fmt
                   : std::memcmp(header, "data", 4) == 0 ? &dataChunk
                                                          : nullptr;
    if (chunk && !chunk->found) *chunk = Chunk{at + 8, size, true};
    at += 8 + static_cast<uint64_t>(size) + (size & 1u);
  }

  if (!fmt.found) return MMIOERR_CHUNKNOTFOUND;
  if (fmt.size < 16) return WAV_E_NOT_WAVE;
  uint8_t head[16];
  if (!file.ReadAt(fmt.dataOffset, head, 16)) return WAV_E_CANNOT_READ;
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
      if (!file.ReadAt(fmt.dataOffset + 16, extraSize, 2)) return WAV_E_CANNOT_READ;
      wfx.cbSize = Le16(extraSize);
      if (18u + wfx.cbSize > fmt.size) return WAV_E_NOT_WAVE;
      std::vector<uint8_t> extra(wfx.cbSize);
      if (!extra.empty() && !file.ReadAt(fmt.dataOffset + 18, extra.data(), extra.size()))
        return WAV_E_NOT_WAVE;
    }
    // Not PCM: success, but nothing to play.
    return 0;
  }

  if (!dataChunk.found) return MMIOERR_CHUNKNOTFOUND;
  // A size the file cannot hold is refused before anything is allocated for it.
  if (dataChunk.size > fileSize - dataChunk.dataOffset) return WAV_E_CORRUPT;

  std::shared_ptr<uint8_t[]> block;
  try {
    block = std::make_shared_for_overwrite<uint8_t[]>(dataChunk.size ? dataChunk.size : 1);
  } catch (const std::bad_alloc&) {
    return WAV_E_MEMORY;
  }
  if (dataChunk.size && !file.ReadAt(dataChunk.dataOffset, block.get(), dataChunk.size))
    return WAV_E_CORRUPT;

  auto fmtBlock = std::make_unique<WaveFormatBlock>();
  fmtBlock->wfx = wfx;
  *format = std::move(fmtBlock);
  *data = std::move(block);
  *dataLength = dataChunk.size;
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
