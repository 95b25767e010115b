#pragma once
// A text file the host writes (trace, recording, screenshot) with every open, write, flush
// and close checked: a full disk or a file that takes no writes is reported, never ignored.
#include <cstdio>
#include <string>
#include <string_view>

namespace desk {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // closes without a report; call close() to learn of a late failure
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or truncates the file; false (with error()) when it cannot.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // After the first failure nothing more is written and every call answers false.
    bool write(std::string_view text);
    bool flush();
    bool close();

    bool failed() const { return !error_.empty(); }
    const std::string& path() const { return path_; }
    // What went wrong, e.g. "No space left on device"; empty while all is well.
    const std::string& error() const { return error_; }

private:
    bool fail(int err);
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace desk
