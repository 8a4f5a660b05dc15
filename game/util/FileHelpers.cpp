#include "util/FileHelpers.h"

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "util/TextUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads a file from the writable directory, else from the assets; "" when neither has it.
std::string readWhole(const std::string& name) {
    std::string saved = getFilePath(name);
    if (engine::files().isFileExist(saved)) {
        return engine::files().readFile(saved).value_or(std::string{});
    }
    return engine::files().getStringFromFile(name);
}

std::vector<std::string> cutAtLineFeeds(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string getFilePath(const std::string& name) {
    return engine::files().getWritablePath() + engine::FileUtils::normaliseName(name);
}

bool write(const std::string& name, const std::string& content) {
    std::string path = getFilePath(name);
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string{} : path.substr(0, slash);
    if (!folder.empty() && !engine::FileUtils::createDirectories(folder)) {
        std::fprintf(stderr, "save %s: cannot create its folder\n", name.c_str());
        return false;
    }
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "save %s: %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    int error = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        engine::files().noteWritten();
        return true;
    }
    std::fprintf(stderr, "save %s: %s; the previous file is kept\n", name.c_str(),
                 std::strerror(error ? error : errno));
    std::remove(temporary.c_str());
    return false;
}

bool write(const std::string& name, const std::vector<std::string>& lines) {
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            content += '\n';
        }
        content += lines[i];
    }
    return write(name, content);
}

void readAllLine(const std::string& name, std::vector<std::string>& lines) {
    lines.clear();
    for (auto& line : cutAtLineFeeds(readWhole(name))) {
        while (!line.empty() &&
               (line.back() == ' ' || line.back() == '\n' || line.back() == '\r' || line.back() == '\t')) {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
}

std::string readOneLine(const std::string& name, int index) {
    if (index < 0) {
        return {};
    }
    auto lines = cutAtLineFeeds(readWhole(name));
    return static_cast<std::size_t>(index) < lines.size() ? lines[static_cast<std::size_t>(index)]
                                                          : std::string{};
}

std::vector<std::string> getFiles(const std::string& prefix, const std::string& extension) {
    std::vector<std::string> paths;
    for (int n = 0;; ++n) {
        std::string path = engine::files().fullPathForFilename(prefix + integer2string(n) + "." + extension);
        if (path.empty()) {
            break;
        }
        paths.push_back(path);
    }
    return paths;
}

engine::Ptr<engine::SpriteFrame> getGlobalSpriteFrame(const std::string& imageName) {
    return engine::SpriteFrame::create(engine::textures().addImage(imageName));
}
