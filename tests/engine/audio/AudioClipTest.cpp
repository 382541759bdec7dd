/*
 * Builds WAV and Ogg Vorbis files in memory and checks what AudioClip::FromBytes makes of them:
 * 16-bit samples, channel count, rate and name on success, or an empty result and an error on
 * failure. The WAV helpers nest: Fmt makes the body of a format chunk, Chunk puts an id and a size
 * before a body, and Riff adds the outer header. The Ogg data comes from the Vorbis encoder
 * library, so it is a real stream. The last test goes through the AssetDecoders registry, which is
 * shared state it has to put back.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/assets/AssetDecoders.h"
#include "engine/audio/AudioClip.h"

using namespace eng;

namespace {

// Writes the low byte first, as RIFF files need, and drops bits above 16. The value 1000 becomes
// 0xE8, 0x03.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The id must hold at least four characters, since exactly four are copied. The default for
// declared stands for the real body size; another value is written as it is, so the truncated case
// can announce 100 bytes and hold 10.
void Chunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body,
           uint32_t declared = UINT32_MAX) {
    out.insert(out.end(), id, id + 4);
    Put32(out, declared == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declared);
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the size field, so a
    // reader has to skip it by itself.
    if (body.size() % 2) out.push_back(0);
}
std::vector<uint8_t> Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::vector<uint8_t> f;
    Put16(f, format);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second, then bytes per frame. Stereo 16-bit at 8000 Hz gives 32000 and 4.
    // Multiplying before dividing by 8 keeps sizes below a byte from becoming zero too early:
    // 4-bit mono at 8000 Hz still gives 4000.
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}
std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The size counts what follows it: the four letters of WAVE plus the chunks, not the eight
    // bytes before.
    Put32(out, static_cast<uint32_t>(4 + chunks.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}
std::vector<uint8_t> Wav(const std::vector<uint8_t>& fmt, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunks;
    Chunk(chunks, "fmt ", fmt);
    Chunk(chunks, "data", data);
    return Riff(chunks);
}
std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float v : values) {
        uint32_t bits;
        // Copying the bits is the defined way to read a float as an integer, and Put32 then fixes
        // the byte order whatever the host uses.
        std::memcpy(&bits, &v, 4);
        Put32(out, bits);
    }
    return out;
}

// A readable file and the clip it must give. Samples are interleaved, so a stereo case lists first
// channel, second channel, first, second.
struct WavCase {
    const char* label;
    std::vector<uint8_t> bytes;
    int channels;
    std::vector<int16_t> samples;
};

TEST(AudioClip, ReadsWavSampleFormats) {
    // An extensible format chunk names its real format in an extension. The 22 bytes announced are
    // 2 for valid bits, 4 for the channel mask and 16 for the sub-format id, of which the first
    // two hold the format number and the other 14 are zero here.
    std::vector<uint8_t> extensible = Fmt(0xFFFE, 1, 8000, 16);
    Put16(extensible, 22);
    Put16(extensible, 16);
    Put32(extensible, 0);
    Put16(extensible, 1);  // sub-format: PCM
    extensible.insert(extensible.end(), 14, 0);
    std::vector<uint8_t> withList;
    Chunk(withList, "fmt ", Fmt(1, 1, 8000, 16));
    Chunk(withList, "LIST", {1, 2, 3});  // odd size: padded
    Chunk(withList, "data", {0x10, 0x00});

    // All formats end as 16-bit. 8-bit is unsigned around 128, so 255 gives 127 * 256 = 32512 and
    // 0 gives -32768. 24-bit and 32-bit keep their top 16 bits: 0xFEDCBA becomes 0xFEDC, which is
    // -292. Floats scale by 32767 with rounding and clamping: 0.5 gives 16384 and 2.0 gives 32767.
    // Six bytes of 4-byte stereo frames leave one whole frame.
    const WavCase cases[] = {
        {"16-bit",
         Wav(Fmt(1, 1, 8000, 16), {0, 0, 0xE8, 0x03, 0x18, 0xFC, 0xFF, 0x7F}),
         1,
         {0, 1000, -1000, 32767}},
        {"8-bit", Wav(Fmt(1, 1, 8000, 8), {128, 255, 0}), 1, {0, 32512, -32768}},
        {"24-bit",
         Wav(Fmt(1, 1, 8000, 24), {0x56, 0x34, 0x12, 0xBA, 0xDC, 0xFE}),
         1,
         {0x1234, -292}},
        {"32-bit", Wav(Fmt(1, 1, 8000, 32), {0x78, 0x56, 0x34, 0x12}), 1, {0x1234}},
        {"float", Wav(Fmt(3, 1, 8000, 32), Floats({0.5f, -1.0f, 2.0f})), 1, {16384, -32767, 32767}},
        {"stereo", Wav(Fmt(1, 2, 8000, 16), {1, 0, 2, 0, 3, 0, 4, 0}), 2, {1, 2, 3, 4}},
        {"extensible", Wav(extensible, {0x10, 0x00}), 1, {16}},
        {"extra chunk", Riff(withList), 1, {16}},
        {"half frame dropped", Wav(Fmt(1, 2, 8000, 16), {1, 0, 2, 0, 3, 0}), 2, {1, 2}},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto clip = AudioClip::FromBytes(c.bytes, "Sound/click.wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, 8000);
        EXPECT_EQ(clip->samples, c.samples);
        // The name is the file name without its folder and extension.
        EXPECT_EQ(clip->name, "click");
    }
}

TEST(AudioClip, LengthOfAGeneratedWav) {
    // One second of a 440 Hz tone at 22050 Hz, stereo, written and read back.
    std::vector<int16_t> tone;
    for (int i = 0; i < 22050; ++i) {
        auto v = static_cast<int16_t>(
            std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * i / 22050.0)));
        tone.push_back(v);
        // The second channel is the negative of the first, so swapped or mixed channels would fail
        // the exact comparison below.
        tone.push_back(static_cast<int16_t>(-v));
    }
    auto written = AudioClip::FromPcm(2, 22050, tone);
    std::string error;
    auto read = AudioClip::FromBytes(EncodeWav(*written), "tone.wav", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->frameCount(), 22050);
    EXPECT_DOUBLE_EQ(read->length(), 1.0);
    EXPECT_EQ(read->samples, tone);
}

TEST(AudioClip, OpenSizedStreamingWavTakesWhatIsThere) {
    std::vector<uint8_t> chunks;
    Chunk(chunks, "fmt ", Fmt(1, 1, 8000, 16));
    Chunk(chunks, "data", {5, 0, 6, 0}, 0xFFFFFFFFu);
    std::string error;
    auto clip = AudioClip::FromBytes(Riff(chunks), "s.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{5, 6}));
}

struct BrokenCase {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* error;
};

TEST(AudioClip, BrokenFilesGiveAClearError) {
    std::vector<uint8_t> dataFirst;
    Chunk(dataFirst, "data", {0, 0});
    Chunk(dataFirst, "fmt ", Fmt(1, 1, 8000, 16));
    std::vector<uint8_t> truncatedData;
    Chunk(truncatedData, "fmt ", Fmt(1, 1, 8000, 16));
    // The header promises 100 bytes and only 10 follow; both numbers must show up in the message.
    Chunk(truncatedData, "data", std::vector<uint8_t>(10, 0), 100);
    std::vector<uint8_t> shortFmt;
    // Ten bytes end two bytes into the byte rate field, before block size and bit depth. There is
    // no data chunk either, but the short format chunk is what gets reported.
    Chunk(shortFmt, "fmt ", {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0, 0});
    std::vector<uint8_t> badAlign = Fmt(1, 2, 8000, 16);
    // Byte 12 is the low byte of the block size, after format, channels, rate and byte rate (2 + 2
    // + 4 + 4). Two 16-bit channels need 4, so 3 contradicts the other fields.
    badAlign[12] = 3;
    std::vector<uint8_t> fmtOnly;
    Chunk(fmtOnly, "fmt ", Fmt(1, 1, 8000, 16));

    // Messages are compared whole, so each case also pins which check reports first. The letters
    // OggS are enough to choose the Ogg reader, which then fails with its own message instead of
    // the general one.
    const BrokenCase cases[] = {
        {"not audio", {'h', 'e', 'l', 'l', 'o'}, "x.wav: not a WAV or Ogg Vorbis file"},
        {"empty", {}, "x.wav: not a WAV or Ogg Vorbis file"},
        {"no chunks", Riff({}), "x.wav: WAV has no format chunk"},
        {"no data", Riff(fmtOnly), "x.wav: WAV has no data chunk"},
        {"data first", Riff(dataFirst), "x.wav: WAV data chunk before the format chunk"},
        {"adpcm", Wav(Fmt(2, 1, 8000, 4), {0}), "x.wav: WAV sample format 2 is not supported"},
        {"no channels", Wav(Fmt(1, 0, 8000, 16), {0, 0}), "x.wav: WAV with 0 channels"},
        {"12-bit", Wav(Fmt(1, 1, 8000, 12), {0, 0}), "x.wav: WAV with 12-bit samples"},
        {"rate 0", Wav(Fmt(1, 1, 0, 16), {0, 0}), "x.wav: WAV sample rate 0 is out of range"},
        {"block size", Wav(badAlign, {0, 0, 0, 0}), "x.wav: WAV block size is wrong"},
        {"short fmt", Riff(shortFmt), "x.wav: WAV format chunk truncated"},
        {"truncated data", Riff(truncatedData),
         "x.wav: WAV data chunk truncated (10 of 100 bytes)"},
        {"fake ogg",
         {'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3},
         "x.wav: not a readable Ogg Vorbis stream"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(AudioClip::FromBytes(c.bytes, "x.wav", error));
        EXPECT_EQ(error, c.error);
    }
}

// An Ogg Vorbis file of a sine tone, made with the reference encoder.
std::vector<uint8_t> EncodeOggTone(int channels, int rate, int frames, double hz, float amp) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_page og;
    // Copies the page now in og, so it must run right after a flush or pageout call has filled it.
    // The page points into memory of the stream, which later calls may reuse.
    auto page = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comment, code;
    // A Vorbis stream opens with these three packets in this order. The flush after them closes
    // their page, because audio has to begin on a fresh one.
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) page();
    // Moves each finished block through analysis and bitrate control into packets, and packets
    // into pages. Pageout only gives pages that are full enough, so the rest waits for a later
    // call or for the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) page();
            }
        }
    };
    // Feeds at most 1024 frames at a time; 22050 frames make 21 full blocks and one of 546. Using
    // done + i in the sine keeps the wave unbroken from block to block.
    for (int done = 0; done < frames;) {
        int n = std::min(1024, frames - done);
        float** buf = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < channels; ++ch)
                buf[ch][i] = amp * static_cast<float>(
                                       std::sin(2 * std::numbers::pi * hz * (done + i) / rate));
        vorbis_analysis_wrote(&vd, n);
        done += n;
        drain();
    }
    // Writing zero frames tells the encoder that the input has ended. Without it the last blocks
    // would stay inside, and the stream would lack its end mark and exact length.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) page();
    // The block is cleared before the DSP state it was set up on, and the info last, since the DSP
    // state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TEST(AudioClip, ReadsOggVorbis) {
    auto bytes = EncodeOggTone(2, 44100, 22050, 440, 0.5f);
    std::string error;
    auto clip = AudioClip::FromBytes(bytes, "Sound/s0.mp3", error);  // told by the bytes
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_EQ(clip->frameCount(), 22050);
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);
    // A sine of amplitude 0.5 has an RMS of 0.354 of full scale.
    double sum = 0;
    // The product is taken in double, so summing the squares of 44100 samples can't overflow.
    // Vorbis is lossy, so the test compares overall loudness instead of single samples.
    for (int16_t s : clip->samples) sum += static_cast<double>(s) * s;
    double rms = std::sqrt(sum / static_cast<double>(clip->samples.size())) / 32767.0;
    EXPECT_NEAR(rms, 0.354, 0.03);
}

TEST(AudioClip, TruncatedOggNeverCrashes) {
    auto bytes = EncodeOggTone(1, 22050, 11025, 300, 0.5f);
    // Cuts the file at up to 23 evenly spaced places, starting with no bytes at all. The + 1 keeps
    // the step above zero. A cut file may still give a shorter clip; if it doesn't, there must be
    // an error text.
    for (size_t n = 0; n < bytes.size(); n += bytes.size() / 23 + 1) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        std::string error;
        auto clip = AudioClip::FromBytes(part, "cut.ogg", error);
        if (clip)
            EXPECT_LE(clip->frameCount(), 11025);
        else
            EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClip, RegisteredDecoderReadsTheAudioKind) {
    // Empties the slot first and keeps what was there. The thread-safe flag checked below can then
    // only come from RegisterAudioClipDecoder.
    auto previous = AssetDecoders::Register(AssetKind::AudioClip, nullptr, false);
    RegisterAudioClipDecoder();
    EXPECT_TRUE(AssetDecoders::IsThreadSafe(AssetKind::AudioClip));
    auto bytes = EncodeWav(*AudioClip::FromPcm(1, 8000, {1, 2, 3}));
    nlohmann::json settings = nlohmann::json::object();
    std::string path = "Assets/Dyn/Sound/click.mp3";
    std::string error;
    auto asset = AssetDecoders::Decode(AssetKind::AudioClip, {bytes, settings, path}, error);
    // Restored before the first ASSERT, which would leave the test on failure and let later tests
    // run with the changed registry.
    AssetDecoders::Restore(AssetKind::AudioClip, previous);
    auto* clip = dynamic_cast<AudioClip*>(asset.get());
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->samples.size(), 3u);
}

}  // namespace
