#pragma once
// Little-endian numbers and length-prefixed strings, read with bounds checks and written
// into a growing buffer. Strings carry their byte length as an unsigned LEB128 number
// (7 bits a byte, low group first, high bit on every byte but the last, at most 5 bytes).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<uint8_t>& bytes)
        : ByteReader(bytes.data(), bytes.size()) {}

    // Each read returns false, and leaves the position, when the data runs out.
    bool U8(uint8_t& v);
    bool U16(uint16_t& v);
    bool U32(uint32_t& v);
    bool U64(uint64_t& v);
    bool Leb128(uint32_t& v);  // also false for a number longer than 5 bytes or above 32 bits
    bool String(std::string& v);
    bool Skip(size_t n);

    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

class ByteWriter {
public:
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void U64(uint64_t v);
    void Leb128(uint32_t v);
    void String(std::string_view s);
    void Raw(const void* data, size_t size);
    void Raw(const std::vector<uint8_t>& bytes) { Raw(bytes.data(), bytes.size()); }

    std::vector<uint8_t>& bytes() { return out_; }
    std::vector<uint8_t> Take() { return std::move(out_); }
    size_t size() const { return out_.size(); }

private:
    std::vector<uint8_t> out_;
};

// A big-endian number at `p`, as PNG stores them (the caller has checked the 4 bytes are there).
inline uint32_t LoadBe32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t Crc32(const uint8_t* data, size_t size);
inline uint32_t Crc32(const std::vector<uint8_t>& bytes) {
    return Crc32(bytes.data(), bytes.size());
}

}  // namespace eng
