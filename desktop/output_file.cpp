/*
 * Wraps a C stdio stream so that the first failure sticks: its text stays in error_, later writes
 * and flushes are refused, and close still releases the stream. open starts again with an empty
 * error.
 */
#include "output_file.h"

#include <cerrno>
#include <cstring>

namespace desk {

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

bool OutputFile::fail(int err) {
    if (error_.empty()) error_ = err ? std::strerror(err) : "write failed";
    return false;
}

bool OutputFile::open(const std::string& path) {
    if (file_) close();
    path_ = path;
    error_.clear();
    errno = 0;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return fail(errno);
    return true;
}

bool OutputFile::write(std::string_view text) {
    if (!file_ || failed()) return false;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return fail(errno);
    return true;
}

bool OutputFile::flush() {
    if (!file_ || failed()) return false;
    errno = 0;
    if (std::fflush(file_) != 0) return fail(errno);
    return true;
}

bool OutputFile::close() {
    if (!file_) return !failed();
    // Flushing first records a failure of the buffered bytes under its own errno, before fclose
    // gives up the stream.
    if (!failed()) flush();
    errno = 0;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) fail(errno);
    return !failed();
}

}  // namespace desk
