/*
 * Numbers are put together and taken apart with shifts, so the result does not depend on the byte
 * order of the machine. The reader checks what is left before it moves its position, the writer
 * appends to one vector, and checksums go through zlib.
 */
#include "engine/assets/ByteIO.h"

#include <zlib.h>

#include <algorithm>

namespace eng {

bool ByteReader::U8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = data_[pos_++];
    return true;
}

bool ByteReader::U16(uint16_t& v) {
    if (remaining() < 2) return false;
    v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool ByteReader::U32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    // Starts at the highest byte: 78 56 34 12 builds up 0x12, 0x1234, 0x123456 and then
    // 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
    pos_ += 4;
    return true;
}

bool ByteReader::U64(uint64_t& v) {
    if (remaining() < 8) return false;
    v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
    pos_ += 8;
    return true;
}

bool ByteReader::Leb128(uint32_t& v) {
    // 64 bits wide because the fifth group reaches bit 34, which lets the range check below see
    // the excess. AC 02 gives 0x2C + (2 << 7) = 300.
    uint64_t value = 0;
    size_t p = pos_;
    for (int i = 0; i < 5; ++i) {
        if (p >= size_) return false;
        uint8_t b = data_[p++];
        value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (value > 0xFFFFFFFFull) return false;
            v = static_cast<uint32_t>(value);
            pos_ = p;
            return true;
        }
    }
    return false;
}

bool ByteReader::String(std::string& v) {
    size_t start = pos_;
    uint32_t len = 0;
    if (!Leb128(len)) return false;
    if (remaining() < len) {
        // The length has been consumed by now, so go back to before it; a failed read must not
        // move the position.
        pos_ = start;
        return false;
    }
    v.assign(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    return true;
}

bool ByteReader::Skip(size_t n) {
    // Comparing with what is left avoids the overflow that pos_ + n could have.
    if (remaining() < n) return false;
    pos_ += n;
    return true;
}

void ByteWriter::U16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v & 0xFF));
    out_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::Leb128(uint32_t v) {
    // The body runs at least once, so zero is still written as one 00 byte; 300 gives AC, then 02.
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        if (v) b |= 0x80;
        out_.push_back(b);
    } while (v);
}

void ByteWriter::String(std::string_view s) {
    Leb128(static_cast<uint32_t>(s.size()));
    Raw(s.data(), s.size());
}

void ByteWriter::Raw(const void* data, size_t size) {
    auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // zlib's takes a 32-bit length at a time.
    uLong c = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const auto n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        c = crc32(c, data, n);
        data += n;
        size -= n;
    }
    return static_cast<uint32_t>(c);
}

}  // namespace eng
