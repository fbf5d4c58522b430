#pragma once
#include <future>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples at 44100 Hz, made by the game's own synthesiser or loaded. A clip
// may come before its samples (they are being made elsewhere): asking for them then waits.
class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}
    AudioClip(std::string name, std::shared_future<std::vector<float>> coming)
        : name_(std::move(name)), coming_(std::move(coming)) {}
    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return coming_.valid() ? coming_.get() : samples_; }
    float length() const { return static_cast<float>(samples().size()) / kSampleRate; }
    // Whether the samples are there (asking for them would not wait).
    bool ready() const {
        return !coming_.valid() || coming_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

  private:
    std::string name_;
    std::vector<float> samples_;
    std::shared_future<std::vector<float>> coming_;
};

}  // namespace engine
