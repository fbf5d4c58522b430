#pragma once
#include <cmath>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace engine {

// A sound: mono 16-bit samples at 44100 Hz, made by the game's own synthesiser or loaded. Sixteen
// bits hold the long music loops in half the memory of floats, and a 16-bit device plays them as
// they are. A clip may come before its samples (they are being made elsewhere): asking for them
// then waits.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    using Samples = std::vector<std::int16_t>;
    // The sample value of full scale (1.0 as a float).
    static constexpr float kFullScale = 32767.f;

    // Float samples (full scale at +-1) rounded to 16 bits; louder ones are held at full scale and
    // what is not a number is silence.
    static Samples FromFloats(const std::vector<float>& floats) {
        Samples s(floats.size());
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const float x = std::isnan(floats[i]) ? 0.f : floats[i];
            s[i] = static_cast<std::int16_t>(std::lround(std::fmin(std::fmax(x, -1.f), 1.f) * kFullScale));
        }
        return s;
    }

    AudioClip(std::string name, Samples samples) : name_(std::move(name)), samples_(std::move(samples)) {}
    AudioClip(std::string name, const std::vector<float>& samples)
        : AudioClip(std::move(name), FromFloats(samples)) {}
    AudioClip(std::string name, std::shared_future<Samples> coming)
        : name_(std::move(name)), coming_(std::move(coming)) {}
    const std::string& name() const { return name_; }
    const Samples& samples() const { return coming_.valid() ? coming_.get() : samples_; }
    float length() const { return static_cast<float>(samples().size()) / kSampleRate; }
    // Whether the samples are there (asking for them would not wait).
    bool ready() const {
        return !coming_.valid() || coming_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Whether another thread is still making the samples (asking for them would wait for it). Samples
    // made where they are first asked for are not: asking makes them.
    bool beingMade() const {
        return coming_.valid() && coming_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    }

  private:
    std::string name_;
    Samples samples_;
    std::shared_future<Samples> coming_;
};

}  // namespace engine
