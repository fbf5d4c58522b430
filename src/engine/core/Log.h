#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Diagnostic log lines. Lines go to standard error unless a capture is installed (tests).
class Log {
  public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);

    using Sink = std::function<void(const std::string& line)>;
    // Replaces the output (nullptr restores standard error).
    static void SetSink(Sink sink);
};

}  // namespace engine
