/*
 * Passes each line bare to the installed sink, which gets no level prefix, or else writes prefix,
 * line and newline to standard error.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

namespace {
Log::Sink gSink;

void emit(const char* level, const std::string& line) {
    if (gSink) {
        gSink(line);
        return;
    }
    std::cerr << level << line << '\n';
}
}  // namespace

void Log::Info(const std::string& line) {
    emit("", line);
}
void Log::Warning(const std::string& line) {
    emit("warning: ", line);
}
void Log::Error(const std::string& line) {
    emit("error: ", line);
}
void Log::SetSink(Sink sink) {
    gSink = std::move(sink);
}

}  // namespace engine
