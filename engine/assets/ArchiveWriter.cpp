/*
 * Collects named objects and lays them out as one archive: a 16-byte header, an index, then the
 * objects' data back to back in the order they were added. WriteFile puts optional lead bytes in
 * front and hands the result to WriteFileAtomically. AssetTables encodes its three tables as
 * 16-bit numbers and strings, and stores them through the same writer as plain byte objects.
 */
#include "engine/assets/ArchiveWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/assets/Archive.h"
#include "engine/assets/ByteIO.h"

namespace eng {

void ArchiveWriter::Add(std::string name, AssetKind kind, std::vector<uint8_t> data,
                        std::string settings) {
    objects_.push_back({std::move(name), kind, std::move(data), std::move(settings)});
}

std::vector<uint8_t> ArchiveWriter::Build() const {
    // The index has fixed-width offsets, so its size is known before the offsets are.
    ByteWriter probe;
    // This pass must write the same fields, in the same widths, as the index loop below. If they
    // differ, indexSize and every data offset are wrong.
    for (auto& o : objects_) {
        probe.String(o.name);
        probe.U8(0);
        probe.String(o.settings);
        probe.U64(0);
        probe.U64(0);
        probe.U32(0);
    }
    const uint64_t indexSize = probe.size();
    ByteWriter w;
    w.Raw("VMAR", 4);
    w.U16(kArchiveVersion);
    w.U16(scene_ ? kArchiveSceneFlag : 0);
    w.U32(static_cast<uint32_t>(objects_.size()));
    w.U32(static_cast<uint32_t>(indexSize));
    // Offsets count from the archive's first byte, so lead bytes in the file are not included.
    // With a 50-byte index and objects of 10 and 20 bytes, the offsets are 66 and 76.
    uint64_t offset = 16 + indexSize;
    for (auto& o : objects_) {
        w.String(o.name);
        w.U8(static_cast<uint8_t>(o.kind));
        w.String(o.settings);
        w.U64(offset);
        w.U64(o.data.size());
        w.U32(Crc32(o.data));
        offset += o.data.size();
    }
    for (auto& o : objects_) w.Raw(o.data);
    return w.Take();
}

std::vector<uint8_t> ArchiveLeadBytes(uint64_t archiveSize) {
    ByteWriter w;
    w.Raw("VMPK", 4);
    w.U32(archiveSize > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(archiveSize));
    return w.Take();
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
    // The temporary file sits beside the target, since rename cannot cross file systems. Until the
    // rename, an existing file at path stays as it was.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write just continues from done. A result of 0 counts as a failure, or the loop
        // could spin for ever.
        if (n <= 0) {
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // A failed close skips the rename, so data the system reported as unwritten does not replace
    // the target.
    if (::close(fd) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool ArchiveWriter::WriteFile(const std::string& path, uint64_t leadBytes,
                              std::string& error) const {
    std::vector<uint8_t> archive = Build();
    std::vector<uint8_t> out;
    if (leadBytes > 0) {
        out = ArchiveLeadBytes(archive.size());
        // With leadBytes 8 the size is unchanged; with 16, eight zeros follow the prefix.
        out.resize(static_cast<size_t>(leadBytes), 0);
    }
    out.insert(out.end(), archive.begin(), archive.end());
    return WriteFileAtomically(path, out, error);
}

std::vector<uint8_t> AssetTables::EncodeResource() const {
    ByteWriter w;
    w.U16(static_cast<uint16_t>(paths.size()));
    for (auto& p : paths) w.String(p);
    return w.Take();
}

std::vector<uint8_t> AssetTables::EncodeBundle() const {
    ByteWriter w;
    w.U16(static_cast<uint16_t>(archives.size()));
    for (auto& a : archives) {
        w.String(a.name);
        w.U16(static_cast<uint16_t>(a.assets.size()));
        for (uint16_t i : a.assets) w.U16(i);
    }
    return w.Take();
}

std::vector<uint8_t> AssetTables::EncodeDependency() const {
    ByteWriter w;
    w.U16(static_cast<uint16_t>(dependencies.size()));
    for (auto& d : dependencies) {
        // The count includes the asset itself, which comes first: asset 2 needing 3 and 5 is
        // written as 3, 2, 3, 5.
        w.U16(static_cast<uint16_t>(d.needs.size() + 1));
        w.U16(d.asset);
        for (uint16_t i : d.needs) w.U16(i);
    }
    return w.Take();
}

ArchiveWriter AssetTables::ManifestArchive() const {
    ArchiveWriter w;
    w.Add(kResourceTableName, AssetKind::Bytes, EncodeResource());
    w.Add(kBundleTableName, AssetKind::Bytes, EncodeBundle());
    w.Add(kDependencyTableName, AssetKind::Bytes, EncodeDependency());
    return w;
}

}  // namespace eng
