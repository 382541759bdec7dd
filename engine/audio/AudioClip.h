#pragma once
// A sound in memory: 16-bit samples, channels interleaved. Read from WAV (our own reader)
// or Ogg Vorbis (libvorbisfile) bytes; the format is told by the bytes, not the name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKinds.h"

namespace eng {

class AudioClip final : public AudioClipAsset {
public:
    int channels = 0;
    int frequency = 0;  // sample frames per second
    std::vector<int16_t> samples;

    int64_t frameCount() const {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
    // Seconds.
    double length() const {
        return frequency > 0 ? static_cast<double>(frameCount()) / frequency : 0.0;
    }

    // Nothing, with `error` filled ("<name>: <problem>"), for bytes that are not a readable
    // WAV or Ogg Vorbis file.
    static std::shared_ptr<AudioClip> FromBytes(const uint8_t* data, size_t size,
                                                std::string_view name, std::string& error);
    static std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& bytes,
                                                std::string_view name, std::string& error) {
        return FromBytes(bytes.data(), bytes.size(), name, error);
    }
    static std::shared_ptr<AudioClip> FromPcm(int channels, int frequency,
                                              std::vector<int16_t> samples);

    // Drops the samples (and what a driver made of them).
    void Unload() override;

    // What the active audio driver made of the samples (the SDL driver's chunk).
    std::shared_ptr<void> driverData;
};

// A 16-bit PCM WAV file of the clip.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

// Longest sound accepted, so that a corrupt header cannot ask for gigabytes.
constexpr int64_t kMaxAudioSamples = int64_t{1} << 27;  // 128 Mi samples (256 MiB)

// Registers the decoder of the "audio clip" kind with the asset layer.
void RegisterAudioClipDecoder();

}  // namespace eng
