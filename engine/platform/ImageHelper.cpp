/*
 * Stores, reads and deletes the game's pictures on an ordinary file system in place of the phone's
 * services. A registry hands out the helper in use and builds a StandInImageHelper when none is
 * set. Saves turn signed bytes into unsigned ones and go through WriteNewFile, which returns the
 * path finally used, perhaps not the one asked for. Loads check the name or location first and
 * then share ReadSigned. The logged operations consult Failing before their work, so a test can
 * make them fail at that point.
 */
#include "engine/platform/ImageHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/StandIns.h"

namespace eng::platform {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

constexpr const char* kSdk = "imageHelper";

// Keeps the bit pattern of each byte: -1 becomes 255 and -128 becomes 128, so the file holds
// exactly the caller's bytes.
std::vector<uint8_t> Unsigned(const std::vector<int8_t>& bytes) {
    std::vector<uint8_t> out(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
    return out;
}

std::optional<std::vector<int8_t>> ReadSigned(const fs::path& path) {
    std::error_code ec;
    // A missing file, a folder and a failed status query all count as no picture; a regular file
    // that cannot be opened throws. An empty file gives an empty vector, not nullopt.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageHelperError("cannot read " + path.string());
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int8_t> out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) out[i] = static_cast<int8_t>(raw[i]);
    return out;
}

// Only what the stand-in's own folders hold can be read back by location.
bool Inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // Resolving both paths first removes ".." and symbolic links, so /d/album/../x is compared as
    // /d/x. The weak form also accepts a path whose last parts do not exist.
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path d = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compares whole path components, not characters: with the folder /d/album, /d/album/a.png
    // passes, but /d/album2/a.png differs at the second name. The folder itself fails, because no
    // component of the file path is left over.
    auto [end, rest] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return end == d.end() && rest != f.end();
}

// The number goes before the last dot: "a.png" with 2 gives "a_2.png", and "a.tar.gz" with 1 gives
// "a.tar_1.gz". A leading dot is not taken as an ending, so ".x" with 1 gives ".x_1".
std::string Candidate(const std::string& name, int n) {
    if (n == 0) return name;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name + "_" + std::to_string(n);
    return name.substr(0, dot) + "_" + std::to_string(n) + name.substr(dot);
}

struct Registry {
    std::shared_ptr<IImageHelper> impl;
};

Registry& R() {
    static Registry r;
    eng::RunOnce([] { StaticReset::Register([] { r.impl.reset(); }); });
    if (!r.impl) r.impl = std::make_shared<StandInImageHelper>();
    return r;
}

}  // namespace

// A NUL is refused as well, since the name later passes through c_str() and would end there.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// The error text is written only on failure and is tested at the end, so callers pass in an empty
// string.
std::string WriteNewFile(const std::string& dir, const std::string& fileName,
                         const std::vector<uint8_t>& bytes, std::string& error) {
    if (!IsPlainFileName(fileName)) {
        error = "not a plain file name: '" + fileName + "'";
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot make the folder " + dir + (ec ? ": " + ec.message() : "");
        return {};
    }
    // Written whole under a temporary name first, then linked under a free name: a link
    // never replaces an existing file, and a failed write leaves nothing behind.
    const fs::path folder(dir);
    // The temporary file lies in the target folder because a hard link cannot cross file systems.
    // The process id keeps two processes that store the same name from sharing it.
    const std::string temp =
        (folder / ("." + fileName + "." + std::to_string(::getpid()) + ".tmp")).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return {};
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data, so the loop goes on from done. An interrupted
        // call has written nothing and is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + temp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return {};
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only on close, so the file gets its final name after
    // close has succeeded.
    if (::close(fd) != 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return {};
    }
    std::string result;
    for (int n = 0; n < 100000 && result.empty(); ++n) {
        std::string target = (folder / Candidate(fileName, n)).string();
        // Creating the link and checking that the name is free are one step, so two writers cannot
        // both take a name. With a.png and a_1.png present, n = 0 and 1 fail with EEXIST and n = 2
        // stores a_2.png.
        if (::link(temp.c_str(), target.c_str()) == 0) {
            result = target;
        } else if (errno != EEXIST) {
            // Any reason other than a taken name ends the search, and its text is kept for the
            // caller.
            error = "cannot store " + target + ": " + std::strerror(errno);
            break;
        }
    }
    ::unlink(temp.c_str());
    if (result.empty() && error.empty()) error = "no free name for " + fileName + " in " + dir;
    return result;
}

// ---- the stand-in ----------------------------------------------------------

StandInImageHelper::StandInImageHelper(std::shared_ptr<CallLog> log, std::string root)
    : log_(std::move(log)), root_(std::move(root)) {}

CallLog& StandInImageHelper::log() {
    return log_ ? *log_ : StandIns().log();
}

// An explicit root wins. Otherwise the path comes from the current world at each call, and having
// no world or an empty path throws instead of yielding a relative folder.
std::string StandInImageHelper::Root() {
    if (!root_.empty()) return root_;
    World* world = World::Current();
    std::string data = world ? world->app().persistentDataPath : std::string();
    if (data.empty()) throw ImageHelperError("no data folder for pictures");
    return data;
}

std::string StandInImageHelper::AlbumDirectory() {
    return (fs::path(Root()) / "album").string();
}

std::string StandInImageHelper::PrivateDirectory() {
    return (fs::path(Root()) / "pictures").string();
}

// Throws for a Throw failure and returns a value for an Empty one; nullopt means the call goes
// ahead. Callers therefore only test whether the result is set.
std::optional<StandInImageHelper::Failure> StandInImageHelper::Failing(
    const std::string& call) const {
    auto it = failures_.find(call);
    if (it == failures_.end()) return std::nullopt;
    if (it->second == Failure::Throw) throw ImageHelperError(call + " failed (made to fail)");
    return it->second;
}

std::string StandInImageHelper::SaveImageToPrivateDir(const std::string& fileName,
                                                      const std::vector<int8_t>& bytes) {
    const char* call = "SaveImageToPrivateDir";
    ojson args = ojson::array({fileName, bytes.size()});
    std::string path;
    try {
        // An Empty failure skips the write and leaves path empty, which is then logged and
        // returned as the answer.
        if (!Failing(call)) {
            std::string error;
            path = WriteNewFile(PrivateDirectory(), fileName, Unsigned(bytes), error);
            if (path.empty()) throw ImageHelperError(error);
        }
    } catch (const std::exception& e) {
        // The inner braces form a key and value pair, so this logs the object {"error": "..."}.
        // Success logs the path as plain text, which keeps the two apart.
        log().Record(kSdk, call, args, ojson{{"error", e.what()}});
        throw;
    }
    log().Record(kSdk, call, args, path);
    return path;
}

std::string StandInImageHelper::SaveImageToPublicGallery(const std::string& fileName,
                                                         const std::vector<int8_t>& bytes,
                                                         const std::string& displayName) {
    const char* call = "SaveImageToPublicGallery";
    // The log gets the number of bytes, not the picture. The display name is only logged and has
    // no effect on the stored file.
    ojson args = ojson::array({fileName, bytes.size(), displayName});
    std::string path;
    try {
        if (!Failing(call)) {
            std::string error;
            path = WriteNewFile(AlbumDirectory(), fileName, Unsigned(bytes), error);
            if (path.empty()) throw ImageHelperError(error);
        }
    } catch (const std::exception& e) {
        log().Record(kSdk, call, args, ojson{{"error", e.what()}});
        throw;
    }
    log().Record(kSdk, call, args, path);
    return path;
}

bool StandInImageHelper::CheckReadMediaImagesPermission() {
    const char* call = "CheckReadMediaImagesPermission";
    bool granted = false;
    try {
        granted = !Failing(call) && readMediaImagesGranted;
    } catch (const std::exception& e) {
        log().Record(kSdk, call, ojson::array(), ojson{{"error", e.what()}});
        throw;
    }
    log().Record(kSdk, call, ojson::array(), granted);
    return granted;
}

void StandInImageHelper::RequestReadMediaImagesPermission() {
    const char* call = "RequestReadMediaImagesPermission";
    log().Record(kSdk, call, ojson::array());
    // Checked before the grant, so a request made to throw leaves the permission as it was.
    Failing(call);
    if (grantOnRequest) readMediaImagesGranted = true;
}

std::optional<std::vector<int8_t>> StandInImageHelper::LoadImageFromPrivateDir(
    const std::string& fileName) {
    const char* call = "LoadImageFromPrivateDir";
    // Logged before any check, so refused and failed loads show up too, but without a result.
    log().Record(kSdk, call, ojson::array({fileName}));
    if (Failing(call)) return std::nullopt;
    if (!IsPlainFileName(fileName)) throw ImageHelperError("not a plain file name: " + fileName);
    return ReadSigned(fs::path(PrivateDirectory()) / fileName);
}

std::optional<std::vector<int8_t>> StandInImageHelper::LoadImageFromUri(const std::string& uri) {
    const char* call = "LoadImageFromUri";
    log().Record(kSdk, call, ojson::array({uri}));
    if (Failing(call)) return std::nullopt;
    std::string path = uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri;
    if (!Inside(path, AlbumDirectory()) && !Inside(path, PrivateDirectory()))
        throw ImageHelperError("not a picture of this app: " + uri);
    return ReadSigned(path);
}

std::string StandInImageHelper::GetPrivateImageDirectoryPath() {
    const char* call = "GetPrivateImageDirectoryPath";
    std::string path;
    try {
        if (!Failing(call)) path = PrivateDirectory();
    } catch (const std::exception& e) {
        log().Record(kSdk, call, ojson::array(), ojson{{"error", e.what()}});
        throw;
    }
    log().Record(kSdk, call, ojson::array(), path);
    return path;
}

bool StandInImageHelper::DeleteImageFromPrivateDir(const std::string& fileName) {
    const char* call = "DeleteImageFromPrivateDir";
    log().Record(kSdk, call, ojson::array({fileName}));
    if (Failing(call)) return false;
    if (!IsPlainFileName(fileName)) throw ImageHelperError("not a plain file name: " + fileName);
    std::error_code ec;
    fs::path file = fs::path(PrivateDirectory()) / fileName;
    // Folders are never removed, and a missing file answers false instead of throwing.
    if (!fs::is_regular_file(file, ec)) return false;
    return fs::remove(file, ec);
}

void StandInImageHelper::ScanFile(const std::vector<std::string>& paths) {
    // The paths form one argument, so two of them are logged as [["a","b"]].
    log().Record(kSdk, "ScanFile", ojson::array({paths}));
    Failing("ScanFile");
}

void StandInImageHelper::shareImage(const std::string& first, const std::string& second,
                                    const std::string& third) {
    log().Record(kSdk, "shareImage", ojson::array({first, second, third}));
    Failing("shareImage");
}

std::string StandInImageHelper::PublicPicturesDirectory() {
    if (!publicPictures.empty()) return publicPictures;
    return AlbumDirectory() + "/";
}

// The reference lasts only until the next SetImageHelper or StaticReset, unless someone else owns
// the helper; fetch it again for each use.
IImageHelper& ImageHelper() {
    return *R().impl;
}

void SetImageHelper(std::shared_ptr<IImageHelper> impl) {
    R().impl = impl ? std::move(impl) : std::make_shared<StandInImageHelper>();
}

}  // namespace eng::platform
