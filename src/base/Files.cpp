/*
 * Reads a file whole through a stream. Replaces a file by writing a mkstemp temporary beside it,
 * setting its mode, syncing it, renaming it over the target and then syncing the folder. Any
 * failure after the temporary file exists removes it and returns a Status carrying the errno text
 * of the first step that failed.
 */
#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zagadrix {
namespace {

std::string ErrnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// "notes.txt" gives ".", "/notes.txt" gives "/", "a/b.txt" gives "a".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may store fewer bytes than asked; the loop resumes after the part written and retries
    // a call interrupted by a signal.
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

Status WriteFileAtomic(const std::string& path, std::string_view data) {
  // The temporary name lies in the target's folder, so the rename stays on one file system and
  // replaces the target in one step.
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Status::Error(ErrnoText("cannot create a temporary file beside", path));

  mode_t mode = 0644;
  struct stat existing {};
  // mkstemp creates the file with mode 0600, so the mode is always set explicitly; an existing
  // target's permission bits are carried over.
  if (::stat(path.c_str(), &existing) == 0) mode = existing.st_mode & 07777;

  bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // The reason is formatted right after the failing call, before close can change errno.
  std::string reason = ok ? "" : ErrnoText("cannot write", temp);
  // A failed close can report a delayed write error, so it also fails the replace.
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = ErrnoText("cannot close", temp);
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = ErrnoText("cannot replace", path);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Status::Error(reason);
  }
  // Make the rename itself durable.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Status::Ok();
}

bool IsWritableFile(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace zagadrix
