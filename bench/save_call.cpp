// What one save of the profile costs the frame that asks for it: the record made and handed on,
// with the disk's wait (flush, rename) on the frame thread ("at once") or on the writer thread.
// The writer's own time is not counted against the frame; every save is on disk before the run
// ends. Over a data folder of the bench's own.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Application.h"
#include "game/core/PlayerPreferences.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TempDir.h"

namespace {

void save_profile(benchmark::State& state, bool writerThread) {
    const testsupport::TempDir data("bench-save");
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::Boot(std::make_unique<platform::HeadlessPlatform>());
    engine::Application::SetPersistentDataPath(data.string());
    std::unique_ptr<engine::FileWriter::Running> writer;
    if (writerThread) writer = std::make_unique<engine::FileWriter::Running>();
    game::PlayerPreferences::pp = nullptr;
    game::PlayerPreferences* profile =
        engine::GameObject::Create("Profile")->AddComponent<game::PlayerPreferences>();
    engine::FileWriter::Finish();
    for (auto _ : state) {
        ++profile->enemiesSlain;
        benchmark::DoNotOptimize(profile->SaveData());
        // A frame goes by between two saves of a game; the answers are taken as a frame does.
        state.PauseTiming();
        engine::FileWriter::DeliverAnswers();
        state.ResumeTiming();
    }
    engine::FileWriter::Finish();
    writer.reset();
    engine::Application::Shutdown();
    game::PlayerPreferences::pp = nullptr;
}

void BM_SaveProfileAtOnce(benchmark::State& state) {
    save_profile(state, false);
}
void BM_SaveProfileOnTheWriterThread(benchmark::State& state) {
    save_profile(state, true);
}

BENCHMARK(BM_SaveProfileAtOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveProfileOnTheWriterThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
