/*
 * Ties a uniquely named folder to an object's lifetime, with helpers that write and read whole
 * files as raw bytes. The constructor makes the folder, and the destructor deletes it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters to
        // make the name unique.
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/game-test-XXXXXX";
        // mkdtemp edits its argument in place, so it needs a writable, null-terminated buffer.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (char* p = ::mkdtemp(buf.data())) path_ = p;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file (making its folders) and returns its path.
    std::string Write(const std::string& rel, const std::string& text) const {
        return Write(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Write(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        std::filesystem::path p = std::filesystem::path(path_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    static std::vector<uint8_t> Read(const std::string& path) {
        // A file that cannot be opened reads as an empty vector.
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

}  // namespace testsupport
