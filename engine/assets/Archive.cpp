/*
 * Opens VMAR archives, from a file or from memory, and hands out the objects stored in them. The
 * parsed index says where each object's bytes lie; a load looks in the cache, then reads and
 * checks the bytes, decodes them and stores the result. Archives opened on the same unchanged file
 * share one ArchiveContents, and with it the cached objects and checksum results. Asynchronous
 * requests do the reading in a worker job and touch the cache only on completion. LiveMutex guards
 * the registries of live archives and shared contents.
 */
#include "engine/assets/Archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/ByteIO.h"
#include "engine/core/JsonText.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Index limits: generous for the game, small enough that a damaged count cannot make the
// reader allocate much before it finds the damage.
constexpr uint32_t kMaxIndexBytes = 64u << 20;
// Applied to an object's stated size before its buffer is allocated.
constexpr size_t kMaxObjectBytes = size_t{1} << 30;

// Owns the descriptor and closes it at the end. The size is the one seen at opening.
class FileSource final : public ArchiveSource {
public:
    FileSource(int fd, uint64_t size, std::string path)
        : fd_(fd), size_(size), path_(std::move(path)) {}
    ~FileSource() override { ::close(fd_); }
    uint64_t size() const override { return size_; }
    bool ReadAt(uint64_t offset, size_t size, uint8_t* out) const override {
        // The subtraction avoids offset + size, which could wrap around. For a size of 100, offset
        // 90 and size 20 fail because 20 > 10.
        if (offset > size_ || size > size_ - offset) return false;
        size_t done = 0;
        while (done < size) {
            // pread takes its own offset and leaves the descriptor's position alone, so reads from
            // several jobs do not disturb each other. It may also return less than asked, hence
            // the loop.
            ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended earlier than its recorded size; without this the loop
            // would never finish.
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    const std::string& label() const override { return path_; }
    // The path identifies the file, which lets a later open of it find the contents of an earlier
    // one.
    std::string identity() const override { return path_; }

private:
    int fd_;
    uint64_t size_;
    std::string path_;
};

class MemorySource final : public ArchiveSource {
public:
    MemorySource(std::vector<uint8_t> bytes, std::string label)
        : bytes_(std::move(bytes)), label_(std::move(label)) {}
    uint64_t size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t offset, size_t size, uint8_t* out) const override {
        if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
        // Skipped for an empty read, where the pointers may be null, which memcpy does not allow.
        if (size) std::memcpy(out, bytes_.data() + offset, size);
        return true;
    }
    const std::string& label() const override { return label_; }

private:
    std::vector<uint8_t> bytes_;
    std::string label_;
};

}  // namespace

// Returns null with `error` filled on failure. O_CLOEXEC keeps the descriptor from programs that
// this process may start.
std::shared_ptr<ArchiveSource> ArchiveSource::OpenFile(const std::string& path,
                                                       std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    // Opening a directory for reading succeeds, so the type has to be tested as well. No
    // FileSource owns the descriptor yet, hence the explicit close.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + " is not a readable file";
        return nullptr;
    }
    return std::make_shared<FileSource>(fd, static_cast<uint64_t>(st.st_size), path);
}

std::shared_ptr<ArchiveSource> ArchiveSource::FromMemory(std::vector<uint8_t> bytes,
                                                         std::string label) {
    return std::make_shared<MemorySource>(std::move(bytes), std::move(label));
}

const ArchiveEntry* ArchiveIndex::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &entries[it->second];
}

// Reads an object's bytes and compares their CRC. The outcome is remembered per entry: Unread
// becomes Good or Damaged, after which good data skips the checksum and damaged data fails without
// a read. Go by the return value, since `out` may hold partial bytes after a failed read.
bool ArchiveIndex::ReadData(const ArchiveEntry& e, std::vector<uint8_t>& out,
                            std::string& error) const {
    static constexpr const char* kDamaged = "the object's data is damaged (checksum mismatch)";
    // Entries are copied into background jobs: found by name.
    auto slot = byName.find(e.name);
    // Null when the name is not in this index or there is no table of checks; the checksum is then
    // worked out on each call.
    std::atomic<Check>* check = slot != byName.end() && checks ? &checks[slot->second] : nullptr;
    if (check && check->load(std::memory_order_acquire) == Check::Damaged) {
        error = kDamaged;
        return false;
    }
    if (e.size > kMaxObjectBytes) {
        error = "the object is too large";
        return false;
    }
    out.resize(static_cast<size_t>(e.size));
    // Entry offsets count from the start of the archive, not of the file, so an archive that
    // begins at 4096 has its offset 100 at 4196.
    if (!source->ReadAt(base + e.offset, out.size(), out.data())) {
        error = "the object's data cannot be read";
        return false;
    }
    // Loaded again because another thread may have finished the check during the read. Two threads
    // that both compute the checksum merely store their result twice.
    if (check && check->load(std::memory_order_acquire) == Check::Good) return true;
    if (Crc32(out) != e.crc) {
        if (check) check->store(Check::Damaged, std::memory_order_release);
        out.clear();
        error = kDamaged;
        return false;
    }
    if (check) check->store(Check::Good, std::memory_order_release);
    return true;
}

// Expects a 16-byte header at `offset`: magic, version and flags of two bytes each, then object
// count and index size of four bytes each. The index follows directly. Sizes and counts are
// checked before anything is allocated by them, and any damage gives null with `error` filled.
std::shared_ptr<const ArchiveIndex> ParseArchiveIndex(std::shared_ptr<ArchiveSource> source,
                                                      uint64_t offset, std::string& error) {
    const uint64_t total = source->size();
    // Also guarantees that length - 16 further down cannot wrap below zero.
    if (offset > total || total - offset < 16) {
        error = "too short for an archive at offset " + std::to_string(offset);
        return nullptr;
    }
    const uint64_t length = total - offset;
    uint8_t header[16];
    if (!source->ReadAt(offset, sizeof header, header)) {
        error = "the header cannot be read";
        return nullptr;
    }
    if (std::memcmp(header, "VMAR", 4) != 0) {
        error = "not an archive (wrong magic at offset " + std::to_string(offset) + ")";
        return nullptr;
    }
    // The four reads take 2 + 2 + 4 + 4 = 12 bytes, just what the reader holds, so their results
    // need no check.
    ByteReader h(header + 4, 12);
    uint16_t version = 0, flags = 0;
    uint32_t count = 0, indexSize = 0;
    h.U16(version);
    h.U16(flags);
    h.U32(count);
    h.U32(indexSize);
    if (version != kArchiveVersion) {
        error = "unsupported archive version " + std::to_string(version);
        return nullptr;
    }
    if (indexSize > kMaxIndexBytes || indexSize > length - 16) {
        error = "the index runs past the end of the archive";
        return nullptr;
    }
    // Every entry takes at least 30 bytes, so a count the index cannot hold is damage.
    if (count > indexSize / 30) {
        error = "the object count does not fit the index";
        return nullptr;
    }
    std::vector<uint8_t> raw(indexSize);
    if (!source->ReadAt(offset + 16, raw.size(), raw.data())) {
        error = "the index cannot be read";
        return nullptr;
    }
    auto index = std::make_shared<ArchiveIndex>();
    // The header and index are kept byte for byte, so that a later open can tell whether the file
    // still describes the same archive.
    index->raw.resize(sizeof header + raw.size());
    std::memcpy(index->raw.data(), header, sizeof header);
    if (!raw.empty()) std::memcpy(index->raw.data() + sizeof header, raw.data(), raw.size());
    index->base = offset;
    index->scene = (flags & kArchiveSceneFlag) != 0;
    // The count is already bounded by the index size, so this reserves room for about 2.2 million
    // entries at the very most.
    index->entries.reserve(count);
    ByteReader r(raw);
    for (uint32_t i = 0; i < count; ++i) {
        ArchiveEntry e;
        uint8_t kind = 0;
        // The order of these reads is the layout of an entry, and the first one that runs out of
        // bytes ends the parse.
        if (!r.String(e.name) || !r.U8(kind) || !r.String(e.settings) || !r.U64(e.offset) ||
            !r.U64(e.size) || !r.U32(e.crc)) {
            error = "the index is truncated at object " + std::to_string(i);
            return nullptr;
        }
        if (e.name.empty()) {
            error = "object " + std::to_string(i) + " has no name";
            return nullptr;
        }
        // Must precede the cast, so that no value outside the known kinds becomes an AssetKind.
        if (!IsKnownAssetKind(kind)) {
            error = "object \"" + e.name + "\" has an unknown kind " + std::to_string(kind);
            return nullptr;
        }
        e.kind = static_cast<AssetKind>(kind);
        // Bounded by the archive's own length, again by subtraction, so ReadData can add base and
        // offset without a check of its own.
        if (e.offset > length || e.size > length - e.offset) {
            error = "object \"" + e.name + "\" runs past the end of the archive";
            return nullptr;
        }
        // Runs before the push_back, while size() is still the position this entry is about to
        // take.
        if (!index->byName.emplace(e.name, index->entries.size()).second) {
            error = "object \"" + e.name + "\" is stored twice";
            return nullptr;
        }
        index->entries.push_back(std::move(e));
    }
    index->checks = std::make_unique<std::atomic<ArchiveIndex::Check>[]>(count);  // all Unread
    index->source = std::move(source);
    return index;
}

// What the opens of one archive share: its index and the objects read from it. While an
// archive is open on it, it holds what was read; at rest (every archive closed) it holds
// only the templates, and finds the rest again while someone else holds them.
struct ArchiveContents {
    // The strong pointers keep an object alive for the archive; the weak ones remember it after
    // they are let go, so that an object still in use elsewhere is found instead of being decoded
    // twice.
    struct Cached {
        AssetKind kind = AssetKind::Bytes;
        std::shared_ptr<Asset> main;
        std::shared_ptr<Sprite> sprite;
        std::weak_ptr<Asset> mainSeen;
        std::weak_ptr<Sprite> spriteSeen;

        bool Gone() const { return !main && !sprite && mainSeen.expired() && spriteSeen.expired(); }
    };
    std::shared_ptr<const ArchiveIndex> index;
    std::string key;  // its name among the resting contents; empty when never shared
    // Number of archives attached. The constructor raises it and Detach lowers it, both under
    // LiveMutex.
    int open = 0;
    std::unordered_map<std::string, Cached> cache;

    // Moves out the objects only the contents hold.
    void DropUnused(std::vector<std::shared_ptr<Asset>>& dropped) {
        for (auto it = cache.begin(); it != cache.end();) {
            Cached& c = it->second;
            // A sprite holds only its texture, so it goes at once; then the texture may follow.
            if (c.sprite && c.sprite.use_count() == 1) {
                c.sprite.reset();
                // The empty pointer stands for the sprite just freed, so that it counts in the
                // total which the request takes from the size of this list.
                dropped.push_back(nullptr);
            }
            // A use count of 1 means the cache is the sole owner. The object is moved out and not
            // destroyed here, because the caller still holds LiveMutex.
            if (c.main && c.main.use_count() == 1) dropped.push_back(std::move(c.main));
            it = c.Gone() ? cache.erase(it) : std::next(it);
        }
    }
    // The last archive closed: templates stay, the rest lives as long as its holders.
    void Rest(std::vector<std::shared_ptr<Asset>>& released) {
        for (auto it = cache.begin(); it != cache.end();) {
            Cached& c = it->second;
            if (c.kind != AssetKind::Template) {
                if (c.main) released.push_back(std::move(c.main));
                if (c.sprite) released.push_back(std::move(c.sprite));
            }
            it = c.Gone() ? cache.erase(it) : std::next(it);
        }
    }
    // Reaches objects through the weak pointers as well, so those that others still hold are
    // unloaded too.
    void UnloadAll() {
        for (auto& [name, c] : cache) {
            auto sprite = c.sprite ? c.sprite : c.spriteSeen.lock();
            auto main = c.main ? c.main : c.mainSeen.lock();
            if (sprite) sprite->Unload();
            if (main) main->Unload();
        }
        cache.clear();
    }
};

namespace {
// The live archives and the resting contents (by file and offset), for the sweep of
// unused objects and for opening again. Never destroyed: archives held by other statics
// close after the end of main.
std::mutex& LiveMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::set<Archive*>& Live() {
    static auto* live = new std::set<Archive*>;
    return *live;
}
std::unordered_map<std::string, std::shared_ptr<ArchiveContents>>& Resting() {
    static auto* resting = new std::unordered_map<std::string, std::shared_ptr<ArchiveContents>>;
    return *resting;
}
// Registers the reset hook during static initialisation.
const bool kResetRegistered = [] {
    // A test's content is not the next test's, even at the same path.
    StaticReset::Register([] {
        // Declared outside the lock's scope so that the contents die after the mutex is free: an
        // object among them may hold an archive, whose destructor takes the same mutex.
        std::unordered_map<std::string, std::shared_ptr<ArchiveContents>> forgotten;
        {
            std::lock_guard lock(LiveMutex());
            forgotten.swap(Resting());
            // Without a key, contents that are still open count as private, and their last Detach
            // releases everything and leaves the registry alone.
            for (auto& [key, c] : forgotten) c->key.clear();
        }
    });
    return true;
}();
}  // namespace

// Attaches to shared contents when the source has an identity, and otherwise makes private ones.
// The key joins file and offset, as in "game.bin@4096", so several archives inside one file stay
// apart.
Archive::Archive(std::shared_ptr<const ArchiveIndex> index)
    : index_(std::move(index)), label_(index_->source->label()), scene_(index_->scene) {
    (void)kResetRegistered;
    // Declared before the lock, so it is destroyed after it. Replaced contents may free objects
    // whose destructors need LiveMutex.
    std::shared_ptr<ArchiveContents> stale;
    std::lock_guard lock(LiveMutex());
    Live().insert(this);
    const std::string identity = index_->source->identity();
    if (identity.empty()) {
        contents_ = std::make_shared<ArchiveContents>();
        contents_->index = index_;
    } else {
        const std::string key = identity + "@" + std::to_string(index_->base);
        // Creates an empty slot on the first open of this key.
        std::shared_ptr<ArchiveContents>& slot = Resting()[key];
        if (slot && slot->index->raw == index_->raw &&
            slot->index->source->size() == index_->source->size()) {
            index_ = slot->index;  // the same archive: its objects, its checks
        } else {
            if (slot) {
                // Clearing the key also stops the old contents from removing the new slot when
                // their last archive closes.
                slot->key.clear();  // the file changed: what its open archives read stays theirs
                stale = std::move(slot);
            }
            slot = std::make_shared<ArchiveContents>();
            slot->index = index_;
            slot->key = key;
        }
        contents_ = slot;
    }
    ++contents_->open;
}

// An archive closed by Unload has already been detached, and doing it again would lower the open
// count twice. The two locals outlive the lock, so objects are freed once it is released.
Archive::~Archive() {
    std::vector<std::shared_ptr<Asset>> released;
    std::shared_ptr<ArchiveContents> contents;
    {
        std::lock_guard lock(LiveMutex());
        Live().erase(this);
        if (!closed_) Detach(false, released);
        contents = std::move(contents_);
    }
}

// The caller must hold LiveMutex and drop `released` only after letting go of it. With `destroy`,
// the objects are unloaded for every archive that shares these contents, not just for this one.
void Archive::Detach(bool destroy, std::vector<std::shared_ptr<Asset>>& released) {
    ArchiveContents& c = *contents_;
    --c.open;
    if (destroy) {
        c.UnloadAll();
    } else if (c.open == 0) {
        // Private contents cannot be found by a later open, so nothing is worth keeping, templates
        // included.
        if (c.key.empty()) {
            for (auto& [name, entry] : c.cache) {
                if (entry.main) released.push_back(std::move(entry.main));
                if (entry.sprite) released.push_back(std::move(entry.sprite));
            }
            c.cache.clear();
        } else {
            c.Rest(released);
        }
    }
    if (c.open == 0 && !c.key.empty() && (destroy || c.cache.empty())) {
        auto it = Resting().find(c.key);
        // The comparison makes sure that only these contents are taken out, not others stored
        // under the same key.
        if (it != Resting().end() && it->second == contents_) Resting().erase(it);
        c.key.clear();
    }
}

void UnloadUnusedRequest::Run() {
    if (done_) return;
    std::vector<std::shared_ptr<Asset>> dropped;
    std::vector<std::shared_ptr<ArchiveContents>> emptied;
    {
        std::lock_guard lock(LiveMutex());
        // Several archives can share contents, and shared contents are in Resting even while open,
        // so both loops may meet the same ones. The set has each swept once per run.
        std::set<ArchiveContents*> swept;
        for (Archive* archive : Live())
            if (archive->contents_ && swept.insert(archive->contents_.get()).second)
                archive->contents_->DropUnused(dropped);
        for (auto it = Resting().begin(); it != Resting().end();) {
            ArchiveContents& c = *it->second;
            if (swept.insert(&c).second) c.DropUnused(dropped);
            if (c.open == 0 && c.cache.empty()) {
                c.key.clear();
                // Moved into a list that outlives the lock. This also keeps `c` valid while its
                // slot is erased.
                emptied.push_back(std::move(it->second));
                it = Resting().erase(it);
            } else {
                ++it;
            }
        }
    }
    // Has to be read before the list is cleared.
    freed_ = dropped.size();
    dropped.clear();  // freed outside the lock: an object may hold an archive
    done_ = true;
}

// With a current world the sweep is posted to its main thread, and the posted task keeps the
// request alive until then. Without one it runs here, so the returned request is already done.
std::shared_ptr<UnloadUnusedRequest> UnloadUnusedAssets() {
    auto request = std::make_shared<UnloadUnusedRequest>();
    World* world = World::Current();
    if (!world) {
        request->Run();
        return request;
    }
    world->mainThread().Post([request] { request->Run(); });
    return request;
}

std::shared_ptr<Archive> Archive::Open(const std::string& path, uint64_t offset) {
    std::string error;
    auto source = ArchiveSource::OpenFile(path, error);
    // OpenFile's messages already name the path and those of the parser do not, which is why the
    // path is put in front only when it is absent.
    auto index = source ? ParseArchiveIndex(std::move(source), offset, error) : nullptr;
    if (!index) {
        Log::Error("Archive: " +
                   (error.find(path) == std::string::npos ? path + ": " + error : error));
        return nullptr;
    }
    return std::make_shared<Archive>(std::move(index));
}

std::shared_ptr<Archive> Archive::OpenMemory(std::vector<uint8_t> bytes, uint64_t offset,
                                             std::string label) {
    std::string error;
    auto index =
        ParseArchiveIndex(ArchiveSource::FromMemory(std::move(bytes), label), offset, error);
    if (!index) {
        Log::Error("Archive: " + label + ": " + error);
        return nullptr;
    }
    return std::make_shared<Archive>(std::move(index));
}

// The job captures the shared result and not the request, so it neither touches the request nor
// keeps it alive. The Archive itself is made, and errors are logged, in OnComplete.
std::shared_ptr<ArchiveOpenRequest> Archive::OpenAsync(const std::string& path, uint64_t offset) {
    auto req = std::make_shared<ArchiveOpenRequest>();
    req->path_ = path;
    req->Begin([result = req->result_, path, offset] {
        std::string error;
        auto source = ArchiveSource::OpenFile(path, error);
        if (source) result->index = ParseArchiveIndex(std::move(source), offset, error);
        if (!result->index)
            result->error = error.find(path) == std::string::npos ? path + ": " + error : error;
    });
    return req;
}

std::vector<std::string> Archive::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (index_)
        for (auto& e : index_->entries) out.push_back(e.name);
    return out;
}

bool Archive::Contains(const std::string& name) const {
    return Entry(name) != nullptr;
}

// Null for an unknown name and also after Unload, which drops the index.
const ArchiveEntry* Archive::Entry(const std::string& name) const {
    return index_ ? index_->Find(name) : nullptr;
}

// Finds a usable object, held or only remembered, and makes the cache hold it again. An unloaded
// one counts as a miss, so the caller reads it anew. The type serves only to tell sprite from main
// object; callers match it against the entry's kind beforehand.
std::shared_ptr<Asset> Archive::CachedFor(const std::string& name, AssetType type) const {
    if (!contents_) return nullptr;
    auto it = contents_->cache.find(name);
    if (it == contents_->cache.end()) return nullptr;
    ArchiveContents::Cached& c = it->second;
    if (type == AssetType::Sprite) {
        std::shared_ptr<Sprite> s = c.sprite ? c.sprite : c.spriteSeen.lock();
        if (!s || !s->usable()) return nullptr;
        c.sprite = s;  // found again: held while the archive is open
        return s;
    }
    std::shared_ptr<Asset> m = c.main ? c.main : c.mainSeen.lock();
    if (!m || !m->usable()) return nullptr;
    c.main = m;
    return m;
}

// Needs the settings to be a JSON object, with empty text counting as {}. Logs and returns null on
// failure, and does not touch the cache.
std::shared_ptr<Asset> Archive::Decode(const ArchiveEntry& e, const std::vector<uint8_t>& bytes) {
    nlohmann::json settings = nlohmann::json::object();
    if (!e.settings.empty()) {
        settings = ParseJsonOrDiscarded(e.settings);
        if (settings.is_discarded() || !settings.is_object()) {
            Log::Error("Archive: " + label_ + ": object \"" + e.name + "\" has damaged settings");
            return nullptr;
        }
    }
    std::string error;
    auto obj = AssetDecoders::Decode(e.kind, DecodeInput{bytes, settings, e.name}, error);
    if (!obj) Log::Error("Archive: " + label_ + ": object \"" + e.name + "\": " + error);
    return obj;
}

// Puts a decoded object into the cache and returns what the caller asked for. The archive must
// still be open, since contents_ is used without a check. A null main passes through as null, so
// callers need not test it.
std::shared_ptr<Asset> Archive::Store(const ArchiveEntry& e, AssetType type,
                                      std::shared_ptr<Asset> main) {
    if (!main) return nullptr;
    ArchiveContents::Cached& c = contents_->cache[e.name];
    c.kind = e.kind;
    std::shared_ptr<Asset> held = c.main ? c.main : c.mainSeen.lock();
    // An object already there wins over the new one. If two requests decode the same texture, the
    // second gets the first one's object and its own copy is dropped.
    c.main = held && held->usable() ? held : main;
    c.mainSeen = c.main;
    if (type != AssetType::Sprite) return c.main;
    std::shared_ptr<Sprite> sprite = c.sprite ? c.sprite : c.spriteSeen.lock();
    // A remembered sprite is reused only when it was built on the present texture; after a texture
    // has been unloaded and read again, a new sprite is made.
    if (sprite && sprite->usable() && sprite->texture == c.main) {
        c.sprite = sprite;
        return sprite;
    }
    auto tex = std::dynamic_pointer_cast<Texture>(c.main);
    if (!tex) return nullptr;
    // Damaged settings count as none here, whereas Decode refuses the object.
    nlohmann::json settings = ParseJsonOrDiscarded(e.settings.empty() ? "{}" : e.settings);
    if (settings.is_discarded() || !settings.is_object()) settings = nlohmann::json::object();
    std::string warning;
    c.sprite = MakeSprite(tex, settings, warning);
    if (!warning.empty())
        Log::Warning("Archive: " + label_ + ": sprite \"" + e.name + "\": " + warning);
    c.sprite->name = AssetObjectName(e.name);
    c.spriteSeen = c.sprite;
    return c.sprite;
}

// An unknown name, or a kind that does not answer the type, gives null without a log line; a
// closed archive or damaged data logs an error.
std::shared_ptr<Asset> Archive::LoadAsset(const std::string& name, AssetType type) {
    if (closed_) {
        Log::Error("Archive: " + label_ + " is closed; cannot read \"" + name + "\"");
        return nullptr;
    }
    const ArchiveEntry* e = Entry(name);
    if (!e || !KindAnswers(e->kind, type)) return nullptr;
    if (auto hit = CachedFor(name, type)) return hit;
    // A sprite is stored as its texture, so a cached texture is enough to build one without
    // reading the archive again.
    AssetType mainType = type == AssetType::Sprite ? AssetType::Texture : type;
    std::shared_ptr<Asset> main = CachedFor(name, mainType);
    if (!main) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!index_->ReadData(*e, bytes, error)) {
            Log::Error("Archive: " + label_ + ": object \"" + name + "\": " + error);
            return nullptr;
        }
        main = Decode(*e, bytes);
    }
    return Store(*e, type, std::move(main));
}

// Completes at once when there is nothing to read: archive closed, name unknown, wrong kind, or
// object cached. Otherwise a job reads it. The request holds the archive until it completes.
std::shared_ptr<AssetReadRequest> Archive::LoadAssetAsync(const std::string& name, AssetType type) {
    auto req = std::make_shared<AssetReadRequest>();
    req->archive_ = shared_from_this();
    req->type_ = type;
    const ArchiveEntry* e = closed_ ? nullptr : Entry(name);
    if (!e || !KindAnswers(e->kind, type)) {
        if (closed_) Log::Error("Archive: " + label_ + " is closed; cannot read \"" + name + "\"");
        // entry_ has no name yet, by which OnComplete knows that there is nothing to deliver.
        req->CompleteNow();
        return req;
    }
    req->entry_ = *e;
    AssetType mainType = type == AssetType::Sprite ? AssetType::Texture : type;
    if (CachedFor(name, type) || CachedFor(name, mainType)) {
        req->CompleteNow();
        return req;
    }
    // Kinds whose decoder is not thread safe leave the job as raw bytes and are decoded in
    // OnComplete.
    bool decodeHere = AssetDecoders::IsThreadSafe(e->kind);
    // The job owns copies of the index pointer and the entry, so an Unload during the read does
    // not pull them away.
    req->Begin([result = req->result_, index = index_, entry = *e, decodeHere] {
        std::string error;
        if (!index->ReadData(entry, result->bytes, error)) {
            result->error = error;
            return;
        }
        if (!decodeHere) return;
        nlohmann::json settings = nlohmann::json::object();
        if (!entry.settings.empty()) settings = ParseJsonOrDiscarded(entry.settings);
        if (settings.is_discarded() || !settings.is_object()) {
            result->error = "damaged settings";
            return;
        }
        result->decoded = AssetDecoders::Decode(
            entry.kind, DecodeInput{result->bytes, settings, entry.name}, error);
        if (!result->decoded) result->error = error;
        result->bytes.clear();
    });
    return req;
}

// Objects that fail to load are left out, so the list can be shorter than GetAllAssetNames().
std::vector<std::shared_ptr<Asset>> Archive::LoadAllAssets() {
    std::vector<std::shared_ptr<Asset>> out;
    if (!index_ || closed_) return out;
    for (auto& e : index_->entries)
        if (auto a = LoadAsset(e.name, AssetType::Any)) out.push_back(std::move(a));
    return out;
}

// Closes for good; a second call does nothing. With true, loaded objects are unloaded even where
// others use them; with false they live on with their holders. As in the destructor, the locals
// free them after the lock.
void Archive::Unload(bool unloadAllLoadedObjects) {
    if (closed_) return;
    closed_ = true;
    std::vector<std::shared_ptr<Asset>> released;
    std::shared_ptr<ArchiveContents> contents;
    {
        std::lock_guard lock(LiveMutex());
        Detach(unloadAllLoadedObjects, released);
        contents = std::move(contents_);
    }
    index_.reset();
}

AsyncRequest::~AsyncRequest() = default;

// The request must be owned by a shared_ptr for weak_from_this to work. The callback holds it
// weakly, so a request that everyone has dropped is not completed.
void AsyncRequest::Begin(std::function<void()> work) {
    job_ = std::make_shared<AssetJob>(std::move(work));
    World* world = World::Current();
    std::weak_ptr<AsyncRequest> self = weak_from_this();
    AssetWorker::Schedule(job_, world ? world->mainThread().poster() : nullptr, [self] {
        if (auto r = self.lock()) r->CompleteNow();
    });
}

// Both Wait and the scheduled callback end up here, and the second to arrive does nothing. done_
// is set before OnComplete, so a nested Wait returns instead of starting over.
void AsyncRequest::CompleteNow() {
    if (done_) return;
    done_ = true;
    job_.reset();
    OnComplete();
}

// Finishes the job on this thread or waits for it, then completes directly without waiting for the
// callback to come round.
void AsyncRequest::Wait() {
    if (done_) return;
    if (job_) job_->RunOrWait();
    CompleteNow();
}

// Blocks until the open is finished; null if it failed.
std::shared_ptr<Archive> ArchiveOpenRequest::assetBundle() {
    Wait();
    return archive_;
}

void ArchiveOpenRequest::OnComplete() {
    if (result_->index) {
        archive_ = std::make_shared<Archive>(std::move(result_->index));
    } else {
        Log::Error("Archive: " + result_->error);
    }
    result_.reset();
}

std::shared_ptr<Asset> AssetReadRequest::asset() {
    Wait();
    return asset_;
}

// Moves the result and archive into locals, so a finished request no longer keeps the archive
// alive.
void AssetReadRequest::OnComplete() {
    std::shared_ptr<Result> r = std::move(result_);
    std::shared_ptr<Archive> archive = std::move(archive_);
    if (!archive || entry_.name.empty()) return;
    // A closed archive has given up its contents, which Store would need.
    if (archive->closed()) {
        Log::Warning("Archive: " + archive->label() + " was closed before \"" + entry_.name +
                     "\" was read");
        return;
    }
    // The cache is asked again because another load may have stored the object while the job ran;
    // in that case the job's own result, even an error, is ignored.
    if (auto hit = archive->CachedFor(entry_.name, type_)) {
        asset_ = hit;
        return;
    }
    AssetType mainType = type_ == AssetType::Sprite ? AssetType::Texture : type_;
    std::shared_ptr<Asset> main = archive->CachedFor(entry_.name, mainType);
    if (!main && r) {
        if (!r->error.empty()) {
            Log::Error("Archive: " + archive->label() + ": object \"" + entry_.name +
                       "\": " + r->error);
            return;
        }
        main = r->decoded ? r->decoded : archive->Decode(entry_, r->bytes);
    }
    asset_ = archive->Store(entry_, type_, std::move(main));
}

}  // namespace eng
