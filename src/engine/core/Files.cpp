#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::function<bool(const std::string&)> gWriteFault;
// The data folder made last; looking the folder up again does not touch the disk.
std::string gMadeDataFolder;

// Whether `path` names a file right inside the persistent data folder.
bool InDataFolder(const std::string& path) {
    const std::string& folder = Settings::Get().persistentDataPath;
    return !folder.empty() && path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/' && path.find('/', folder.size() + 1) == std::string::npos;
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path) {
    // One open and one status of the open file: no separate look-up by path, no stream copies.
    // Non-blocking, so that a pipe or device named here is refused instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // One byte more than the size, so that the read which meets the end has room.
        std::string data(static_cast<size_t>(info.st_size) + 1, '\0');
        size_t got = 0;
        bool ok = true;
        for (;;) {
            if (got == data.size()) data.resize(got + 4096 + got / 2);  // the file grew since fstat
            ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (ok) {
            data.resize(got);
            text = std::move(data);
        }
    }
    ::close(fd);
    return text;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        Log::Error("Files: cannot move " + from + " to " + to + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

bool Files::WriteAtomic(const std::string& path, std::string_view data, bool ownerOnly,
                        const std::string& tempSuffix) {
    const std::string temp = path + tempSuffix;
    if (gWriteFault && gWriteFault(path)) {
        Log::Error("Files: cannot write " + path + ": No space left on device");
        return false;
    }
    const int mode = ownerOnly ? 0600 : 0644;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0 && errno == ENOENT && InDataFolder(path)) {
        // The data folder went away while the game ran: make it again.
        gMadeDataFolder.clear();
        PersistentDataPath();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    }
    if (fd < 0) {
        Log::Error("Files: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, data) && (!Settings::Get().durableWrites || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        Log::Error("Files: cannot replace " + path + ": " + std::strerror(err));
        return false;
    }
    return true;
}

std::string Files::PersistentDataPath() {
    auto& s = Settings::Get();
    if (s.persistentDataPath.empty()) {
        // The desktop's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && xdg[0] == '/') s.persistentDataPath = std::string(xdg) + "/quibblepot";
        else s.persistentDataPath = std::string(home ? home : ".") + "/.local/share/quibblepot";
    }
    // The folder is made once per path; a write into it makes it again should it be deleted.
    if (gMadeDataFolder != s.persistentDataPath) {
        if (CreateDirectories(s.persistentDataPath)) gMadeDataFolder = s.persistentDataPath;
        else Log::Error("Files: cannot create the persistent data folder " + s.persistentDataPath);
    }
    return s.persistentDataPath;
}

std::string Files::PersistentPath(const std::string& name) { return PersistentDataPath() + "/" + name; }

void Files::SetWriteFault(std::function<bool(const std::string&)> fault) { gWriteFault = std::move(fault); }

}  // namespace engine
