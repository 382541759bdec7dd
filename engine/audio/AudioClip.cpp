/*
 * Turns WAV or Ogg Vorbis bytes held in memory into clips of interleaved signed 16-bit samples,
 * and writes such clips back out as WAV. FromBytes picks a reader by the leading magic bytes; both
 * readers check the layout, convert the samples and hand them to FromPcm, which builds the clip. A
 * failed read returns null and leaves a message, prefixed with the clip's name, in the caller's
 * error string. The registered decoder feeds asset bytes into the same path.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/AssetDecoders.h"

namespace eng {

namespace {

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift: a top byte of 0x80 or more, shifted by 24 as a plain
    // int, would not fit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int16_t FromFloat(double v) {
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<int16_t>(std::lround(v * 32767.0));
}

// Lets a reader set the message and return null in one statement, since nullptr_t converts to the
// shared_ptr result. It holds a reference and a view, so it must not outlive the caller's error
// string or name.
struct Failure {
    std::string& error;
    std::string_view name;
    std::nullptr_t operator()(const std::string& what) const {
        error = std::string(name) + ": " + what;
        return nullptr;
    }
};

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Walks the chunks after the 12-byte RIFF header and returns at the first "data" chunk, so the
// format chunk has to come before it. Other chunks are skipped, and the size in the RIFF header is
// not consulted.
std::shared_ptr<AudioClip> ReadWav(const uint8_t* data, size_t size, const Failure& fail) {
    if (size < 12) return fail("WAV header truncated");
    size_t pos = 12;
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        // Cannot wrap, because the loop condition guarantees the 8-byte chunk header fits. Chunk
        // sizes are compared with this rather than added to an offset first.
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) return fail("WAV format chunk truncated");
            const uint8_t* f = data + body;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) return fail("WAV extensible format chunk truncated");
                format = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("WAV data chunk before the format chunk");
            if (format != kFormatPcm && format != kFormatFloat)
                return fail("WAV sample format " + std::to_string(format) + " is not supported");
            if (channels < 1 || channels > 8)
                return fail("WAV with " + std::to_string(channels) + " channels");
            if (rate < 1000 || rate > 384000)
                return fail("WAV sample rate " + std::to_string(rate) + " is out of range");
            bool known = format == kFormatPcm
                             ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                             : (bits == 32 || bits == 64);
            if (!known) return fail("WAV with " + std::to_string(bits) + "-bit samples");
            size_t bytesPerSample = bits / 8u;
            // The loop below steps by bytesPerSample alone, so frames must be packed without
            // padding: 24-bit stereo needs a block of exactly 6 bytes.
            if (blockAlign != bytesPerSample * channels) return fail("WAV block size is wrong");
            // Streaming writers leave the size open (0 or all ones): take what is there.
            size_t dataSize = chunkSize;
            if (chunkSize == 0 || chunkSize == 0xFFFFFFFFu)
                dataSize = available;
            else if (chunkSize > available)
                return fail("WAV data chunk truncated (" + std::to_string(available) + " of " +
                            std::to_string(chunkSize) + " bytes)");
            size_t count = dataSize / bytesPerSample;
            // Keeps whole frames only: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are
            // kept.
            count -= count % channels;
            if (static_cast<int64_t>(count) > kMaxAudioSamples) return fail("WAV is too long");
            std::vector<int16_t> samples(count);
            const uint8_t* s = data + body;
            for (size_t i = 0; i < count; ++i, s += bytesPerSample) {
                if (format == kFormatFloat) {
                    if (bits == 32) {
                        float v;
                        // Copied rather than read through a float pointer, as the sample may lie
                        // at an unaligned address.
                        std::memcpy(&v, s, 4);
                        // NaN and infinities become silence; an infinity would otherwise clamp to
                        // full scale.
                        samples[i] = FromFloat(std::isfinite(v) ? v : 0.0f);
                    } else {
                        double v;
                        std::memcpy(&v, s, 8);
                        samples[i] = FromFloat(std::isfinite(v) ? v : 0.0);
                    }
                } else if (bits == 8) {
                    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128
                    // becomes 0 and 255 becomes 32512.
                    samples[i] = static_cast<int16_t>((s[0] - 128) * 256);
                } else {
                    // The top two bytes of a little-endian sample are its 16-bit value.
                    samples[i] = static_cast<int16_t>(U16(s + bytesPerSample - 2));
                }
            }
            return AudioClip::FromPcm(channels, static_cast<int>(rate), std::move(samples));
        }
        if (chunkSize > available) break;
        // Chunks start on even offsets, so a 5-byte body is followed by one pad byte. If that byte
        // is missing at the end of the file, pos lands past size and the loop stops.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    return fail(haveFormat ? "WAV has no data chunk" : "WAV has no format chunk");
}

// Read cursor that vorbisfile's callbacks use in place of a file. It does not own the bytes, and
// pos stays within 0 to size, which MemRead's subtraction relies on.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// Follows fread: whole items only, with the number of items returned. With 10 bytes left and items
// of 4, it copies 8 bytes and returns 2; at the end it returns 0.
size_t MemRead(void* out, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (f->size - f->pos) / size);
    std::memcpy(out, f->data + f->pos, n * size);
    f->pos += n * size;
    return n;
}

// Seeking exactly to the end is allowed, which lets the library measure the stream. A target
// outside the data returns -1 and leaves the position as it was.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                            : static_cast<ogg_int64_t>(f->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(f->size)) return -1;
    f->pos = static_cast<size_t>(to);
    return 0;
}

long MemTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

std::shared_ptr<AudioClip> ReadOgg(const uint8_t* data, size_t size, const Failure& fail) {
    MemoryFile file{data, size};
    // The close callback is null because the bytes belong to the caller.
    ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0)
        return fail("not a readable Ogg Vorbis stream");
    // Declared only after a successful open, so every return below releases the decoder state. It
    // is destroyed before vf and file, which ov_clear still needs.
    struct Closer {
        OggVorbis_File* vf;
        ~Closer() { ov_clear(vf); }
    } closer{&vf};
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 ||
        info->rate > 384000)
        return fail("Ogg Vorbis stream with an unsupported layout");
    int channels = info->channels;
    long rate = info->rate;
    std::vector<int16_t> samples;
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total only sizes the reservation; the loop enforces the limit again on what is really
    // decoded.
    if (total > 0 && total * channels <= kMaxAudioSamples)
        samples.reserve(static_cast<size_t>(total * channels));
    char buffer[8192];
    int section = 0;
    while (true) {
        // Asks for little-endian, 2-byte, signed samples. The result is a byte count, often less
        // than the buffer, with 0 at the end and negative values for errors.
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream: skip it
        if (n < 0) return fail("Ogg Vorbis stream is corrupt");
        vorbis_info* now = ov_info(&vf, section);
        // Chained streams may change layout between sections, but a clip has a single channel
        // count and rate.
        if (!now || now->channels != channels || now->rate != rate)
            return fail("Ogg Vorbis stream changes layout");
        size_t count = static_cast<size_t>(n) / 2;
        if (static_cast<int64_t>(samples.size() + count) > kMaxAudioSamples)
            return fail("Ogg Vorbis stream is too long");
        size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * 2);
    }
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return AudioClip::FromPcm(channels, static_cast<int>(rate), std::move(samples));
}

}  // namespace

// The size tests come first, so short input is rejected without reading past its end. The clip is
// named only once decoding has succeeded.
std::shared_ptr<AudioClip> AudioClip::FromBytes(const uint8_t* data, size_t size,
                                                std::string_view name, std::string& error) {
    error.clear();
    Failure fail{error, name};
    std::shared_ptr<AudioClip> clip;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0)
        clip = ReadWav(data, size, fail);
    else if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        clip = ReadOgg(data, size, fail);
    else
        return fail("not a WAV or Ogg Vorbis file");
    if (clip) clip->name = AssetObjectName(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(int channels, int frequency,
                                              std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    // At least one channel, so the remainder below never divides by zero. Trailing samples that do
    // not fill a frame are dropped: 7 stereo samples become 6.
    clip->channels = std::max(1, channels);
    clip->frequency = std::max(1, frequency);
    clip->samples = std::move(samples);
    clip->samples.resize(clip->samples.size() -
                         clip->samples.size() % static_cast<size_t>(clip->channels));
    return clip;
}

void AudioClip::Unload() {
    samples.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    samples.shrink_to_fit();
    driverData.reset();
    AudioClipAsset::Unload();
}

// Writes a 44-byte header and then the samples. For 4 stereo samples at 48000 Hz, the data size is
// 8, the RIFF size 44 (36 + 8, leaving out the tag and the size field itself), the byte rate
// 192000 and the block size 4.
std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    auto channels = static_cast<uint16_t>(clip.channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    Put32(out, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(clip.frequency));
    Put32(out, static_cast<uint32_t>(clip.frequency) * channels * 2u);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    tag("data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

// The asset's path serves as the name, so it prefixes error messages and supplies the clip's
// object name.
void RegisterAudioClipDecoder() {
    AssetDecoders::Register(
        AssetKind::AudioClip,
        [](const DecodeInput& in, std::string& error) -> std::shared_ptr<Asset> {
            return AudioClip::FromBytes(in.bytes, in.path, error);
        },
        true);
}

}  // namespace eng
