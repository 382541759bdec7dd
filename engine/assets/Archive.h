#pragma once
// The asset archive container: a file of named objects, opened at a byte offset (the
// archive may follow other bytes in its file). Objects are read by name and type, at once
// or in the background; an object read twice from one open archive is the same object.
// Closing keeps what was read alive for its holders, or destroys it (Asset::Unload).
//
// What a file's archive read outlives the archive: opened again with the same index (the
// same objects, each with its CRC), it gives back the same objects without reading them,
// each checked once. Closed, it keeps its templates (the prototypes, small and costly to
// parse) and lets everything else go with its last holder; UnloadUnusedAssets frees the
// kept prototypes nobody else holds, and closing with unloadAllLoadedObjects (or a changed
// file) forgets them all.
//
// Layout from the archive's first byte, numbers little-endian, strings as in ByteIO.h:
//   "VMAR", u16 version (1), u16 flags (bit 0: a scene archive), u32 object count,
//   u32 index size, then per object: string name, u8 kind (AssetKind), string settings
//   (JSON text, may be empty), u64 data offset (from the archive's first byte), u64 data
//   size, u32 CRC-32 of the data; then the data.
//
// Damaged archives are refused with an error line and never read out of bounds.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetKinds.h"

namespace eng {

class AssetJob;

constexpr uint16_t kArchiveVersion = 1;
constexpr uint16_t kArchiveSceneFlag = 1;

// Random access to an archive's bytes; reads may come from any thread.
class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    virtual uint64_t size() const = 0;
    virtual bool ReadAt(uint64_t offset, size_t size, uint8_t* out) const = 0;
    virtual const std::string& label() const = 0;  // the file path, for messages
    // Names the source across opens (a file's path): archives opened again from a source of
    // the same identity, with the same index, share what they read. Empty: never shared.
    virtual std::string identity() const { return {}; }

    static std::shared_ptr<ArchiveSource> OpenFile(const std::string& path, std::string& error);
    static std::shared_ptr<ArchiveSource> FromMemory(std::vector<uint8_t> bytes, std::string label);
};

struct ArchiveEntry {
    std::string name;
    AssetKind kind = AssetKind::Bytes;
    std::string settings;
    uint64_t offset = 0;  // from the archive's first byte
    uint64_t size = 0;
    uint32_t crc = 0;
};

// What opening reads: the header and the index.
struct ArchiveIndex {
    std::shared_ptr<ArchiveSource> source;
    uint64_t base = 0;  // the archive's first byte in the source
    bool scene = false;
    std::vector<ArchiveEntry> entries;
    std::unordered_map<std::string, size_t> byName;
    std::vector<uint8_t> raw;  // header and index as stored: what an archive is known by

    const ArchiveEntry* Find(const std::string& name) const;
    // The entry's bytes. The first read checks them against the CRC and remembers the
    // answer: later reads of a good object skip the check, a damaged one is not read again.
    bool ReadData(const ArchiveEntry& e, std::vector<uint8_t>& out, std::string& error) const;

    enum class Check : uint8_t { Unread = 0, Good, Damaged };
    // One per entry, set by ReadData from any thread.
    std::unique_ptr<std::atomic<Check>[]> checks;
};

// Parses header and index; nothing with `error` filled when they are damaged.
std::shared_ptr<const ArchiveIndex> ParseArchiveIndex(std::shared_ptr<ArchiveSource> source,
                                                      uint64_t offset, std::string& error);

class ArchiveOpenRequest;
class AssetReadRequest;
class UnloadUnusedRequest;
struct ArchiveContents;

// Frees every object that open archives keep read but nobody else holds any more (closed
// archives keep nothing). The sweep runs on the main thread at the start of the next frame;
// the request is done from then. Without a world it runs at once.
std::shared_ptr<UnloadUnusedRequest> UnloadUnusedAssets();

class Archive : public std::enable_shared_from_this<Archive> {
public:
    explicit Archive(std::shared_ptr<const ArchiveIndex> index);
    ~Archive();

    // Nothing (and an error line) when the file is missing or is not an archive.
    static std::shared_ptr<Archive> Open(const std::string& path, uint64_t offset);
    static std::shared_ptr<Archive> OpenMemory(std::vector<uint8_t> bytes, uint64_t offset,
                                               std::string label = "memory");
    // Opens on the background loader; the request completes on the main thread.
    static std::shared_ptr<ArchiveOpenRequest> OpenAsync(const std::string& path, uint64_t offset);

    const std::string& label() const { return label_; }
    bool isStreamedSceneAssetBundle() const { return scene_; }
    bool closed() const { return closed_; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& name) const;
    // The kind an object is stored as, when it exists.
    const ArchiveEntry* Entry(const std::string& name) const;

    // Nothing for an unknown name or a type the object cannot be read as; nothing and an
    // error line for damaged data or a kind without a decoder.
    std::shared_ptr<Asset> LoadAsset(const std::string& name, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, AssetTypeOf<T>()));
    }
    std::shared_ptr<AssetReadRequest> LoadAssetAsync(const std::string& name,
                                                     AssetType type = AssetType::Any);
    // Every object in stored order (their main form).
    std::vector<std::shared_ptr<Asset>> LoadAllAssets();

    // Closes the archive. With unloadAllLoadedObjects every object read from its file is
    // unloaded (also by other opens that share them) and the next open starts afresh;
    // without, they stay usable by whoever holds them. Closing twice is harmless.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetReadRequest;
    friend class UnloadUnusedRequest;
    // Lets go of the contents (the registry's lock held); what it lets go of goes to
    // `released`, to be freed after the lock.
    void Detach(bool destroy, std::vector<std::shared_ptr<Asset>>& released);
    // The object already read in this form, if still usable.
    std::shared_ptr<Asset> CachedFor(const std::string& name, AssetType type) const;
    // Files a freshly decoded object (main form, or the sprite) and returns the one to use.
    std::shared_ptr<Asset> Store(const ArchiveEntry& e, AssetType type,
                                 std::shared_ptr<Asset> main);
    std::shared_ptr<Asset> Decode(const ArchiveEntry& e, const std::vector<uint8_t>& bytes);

    std::shared_ptr<const ArchiveIndex> index_;
    std::string label_;
    bool scene_ = false;
    bool closed_ = false;
    std::shared_ptr<ArchiveContents> contents_;  // shared with other opens of the file
};

// Base of the background requests. Completion happens on the main thread: at the start
// of the frame after the worker finished, or at once when someone blocks on the request.
class AsyncRequest : public std::enable_shared_from_this<AsyncRequest> {
public:
    virtual ~AsyncRequest();
    bool isDone() const { return done_; }
    // Blocks until the background part has run (running it here if it has not started)
    // and completes the request.
    void Wait();

protected:
    void Begin(std::function<void()> work);
    void CompleteNow();
    virtual void OnComplete() = 0;

private:
    std::shared_ptr<AssetJob> job_;
    bool done_ = false;
};

class ArchiveOpenRequest final : public AsyncRequest {
public:
    // The archive, waiting for the open when it has not finished; nothing when it failed.
    std::shared_ptr<Archive> assetBundle();

private:
    friend class Archive;
    struct Result {
        std::shared_ptr<const ArchiveIndex> index;
        std::string error;
    };
    void OnComplete() override;
    std::string path_;
    std::shared_ptr<Result> result_ = std::make_shared<Result>();
    std::shared_ptr<Archive> archive_;
};

class AssetReadRequest final : public AsyncRequest {
public:
    // The object, waiting for the read when it has not finished.
    std::shared_ptr<Asset> asset();

private:
    friend class Archive;
    struct Result {
        std::vector<uint8_t> bytes;
        std::shared_ptr<Asset> decoded;
        std::string error;
    };
    void OnComplete() override;
    std::shared_ptr<Archive> archive_;
    ArchiveEntry entry_;
    AssetType type_ = AssetType::Any;
    std::shared_ptr<Result> result_ = std::make_shared<Result>();
    std::shared_ptr<Asset> asset_;
};

class UnloadUnusedRequest {
public:
    bool isDone() const { return done_; }
    size_t freed() const { return freed_; }

private:
    friend std::shared_ptr<UnloadUnusedRequest> UnloadUnusedAssets();
    void Run();
    bool done_ = false;
    size_t freed_ = 0;
};

}  // namespace eng
