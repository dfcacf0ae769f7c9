#pragma once
// Paths that name something other than a regular file, for the readers that must refuse them:
// a folder, a FIFO no one writes to, and a character device. A reader that blocks on the FIFO
// is set free after a few seconds by a writer that opens and closes it, and the test fails.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::string fifo) : m_fifo(std::move(fifo)) {
    m_thread = std::thread([this] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      while (!m_done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (m_done) return;
      m_fired = true;
      const int fd = ::open(m_fifo.c_str(), O_WRONLY);  // lets a blocked reader's open return
      if (fd >= 0) ::close(fd);
    });
  }
  ~FifoWatchdog() {
    m_done = true;
    m_thread.join();
  }
  // True when something blocked on the FIFO and had to be set free.
  bool Fired() {
    m_done = true;
    m_thread.join();
    m_thread = std::thread([] {});
    return m_fired;
  }

 private:
  std::string m_fifo;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_fired{false};
  std::thread m_thread;
};

struct HostilePath {
  const char* kind;
  std::string path;
};

// A folder, a FIFO and a device inside `dir`, each under the given file name.
inline std::vector<HostilePath> MakeHostilePaths(const std::string& dir, const std::string& name) {
  std::filesystem::create_directories(dir + "/folder/" + name);
  std::filesystem::create_directories(dir + "/fifo");
  ::mkfifo((dir + "/fifo/" + name).c_str(), 0600);
  return {{"folder", dir + "/folder/" + name},
          {"fifo", dir + "/fifo/" + name},
          {"device", "/dev/zero"}};
}
