#pragma once
// The phone's picture services: the app's own image helper class (the private picture
// folder and the public album, the media-images permission), the media scanner and the
// image-tool plugin's share call. Pictures cross as signed bytes, as they do on the phone.
//
// The stand-in keeps the album in "<data>/album" and the private folder in
// "<data>/pictures" (<data> = the world's persistentDataPath unless a root is given), and
// records every call in the platform call log (sdk "imageHelper"). It never overwrites a
// picture: a name already taken gets "_1", "_2", ... before its ending. Sharing records the
// request and copies nothing out. Tests make any call fail on demand.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::platform {

class CallLog;

// A call the phone's side refused (the text of its exception).
class ImageHelperError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IImageHelper {
public:
    virtual ~IImageHelper() = default;
    // The stored path; empty when the picture was not stored. May throw ImageHelperError.
    virtual std::string SaveImageToPrivateDir(const std::string& fileName,
                                              const std::vector<int8_t>& bytes) = 0;
    virtual std::string SaveImageToPublicGallery(const std::string& fileName,
                                                 const std::vector<int8_t>& bytes,
                                                 const std::string& displayName) = 0;
    virtual bool CheckReadMediaImagesPermission() = 0;
    virtual void RequestReadMediaImagesPermission() = 0;
    // Nothing when there is no such picture.
    virtual std::optional<std::vector<int8_t>> LoadImageFromPrivateDir(
        const std::string& fileName) = 0;
    virtual std::optional<std::vector<int8_t>> LoadImageFromUri(const std::string& uri) = 0;
    virtual std::string GetPrivateImageDirectoryPath() = 0;
    virtual bool DeleteImageFromPrivateDir(const std::string& fileName) = 0;
    // The media scanner ("scanFile"): makes new files show in the album.
    virtual void ScanFile(const std::vector<std::string>& paths) = 0;
    // The image-tool plugin's "shareImage" with its three texts.
    virtual void shareImage(const std::string& first, const std::string& second,
                            const std::string& third) = 0;
    // What "/storage/emulated/0/Pictures/" is on this device, with a trailing "/": where
    // older systems let the game write pictures itself.
    virtual std::string PublicPicturesDirectory() = 0;
};

class StandInImageHelper final : public IImageHelper {
public:
    enum class Failure { Empty, Throw };

    // No log: the installed stand-in set's log. No root: the world's data folder.
    explicit StandInImageHelper(std::shared_ptr<CallLog> log = nullptr, std::string root = {});

    std::string SaveImageToPrivateDir(const std::string& fileName,
                                      const std::vector<int8_t>& bytes) override;
    std::string SaveImageToPublicGallery(const std::string& fileName,
                                         const std::vector<int8_t>& bytes,
                                         const std::string& displayName) override;
    bool CheckReadMediaImagesPermission() override;
    void RequestReadMediaImagesPermission() override;
    std::optional<std::vector<int8_t>> LoadImageFromPrivateDir(
        const std::string& fileName) override;
    std::optional<std::vector<int8_t>> LoadImageFromUri(const std::string& uri) override;
    std::string GetPrivateImageDirectoryPath() override;
    bool DeleteImageFromPrivateDir(const std::string& fileName) override;
    void ScanFile(const std::vector<std::string>& paths) override;
    void shareImage(const std::string& first, const std::string& second,
                    const std::string& third) override;
    std::string PublicPicturesDirectory() override;

    // Makes `call` (an operation's name) answer empty / false / nothing, or throw, until
    // healed.
    void Fail(const std::string& call, Failure how = Failure::Throw) { failures_[call] = how; }
    void Heal(const std::string& call) { failures_.erase(call); }

    bool readMediaImagesGranted = true;
    bool grantOnRequest = true;  // the player says yes when asked
    // Replaces PublicPicturesDirectory's answer (default "<album>/").
    std::string publicPictures;

    std::string AlbumDirectory();    // "<root>/album"
    std::string PrivateDirectory();  // "<root>/pictures"

private:
    std::optional<Failure> Failing(const std::string& call) const;
    std::string Root();
    CallLog& log();

    std::shared_ptr<CallLog> log_;
    std::string root_;
    std::map<std::string, Failure> failures_;
};

// The implementation in use: until one is set, and after every StaticReset, a fresh
// StandInImageHelper over the world's data folder.
IImageHelper& ImageHelper();
// Null puts back a fresh stand-in.
void SetImageHelper(std::shared_ptr<IImageHelper> impl);

// Writes `bytes` as a new file in `dir` (made when missing). A name already taken gets
// "_1", "_2", ... before its ending, so no existing file is ever replaced; nothing is left
// under the name when the write fails. Returns the path, or empty with `error`.
std::string WriteNewFile(const std::string& dir, const std::string& fileName,
                         const std::vector<uint8_t>& bytes, std::string& error);
// A file name without folders: not empty, no "/" or "\", not "." or "..".
bool IsPlainFileName(const std::string& name);

}  // namespace eng::platform
