#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

// Float samples in [-1, 1] to 16-bit PCM: rounded to nearest, clamped so a hot peak never wraps.
std::int16_t ToPcm16(float sample);

// The bytes of a 16-bit mono PCM WAV file at kSampleRate.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples);

// Writes EncodeWav(samples) to path; false (with errno left by the stream) when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, std::span<const float> samples);

}  // namespace synth
