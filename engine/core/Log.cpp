/*
 * Sends log lines to one replaceable sink shared by the whole program, which starts out as
 * standard error.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& sink = CurrentSink();
    if (sink) sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    // An empty sink brings standard error back.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

}  // namespace engine
