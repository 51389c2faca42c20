#include "cli/program_texts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Stops at the first end of input: a terminal's Ctrl-D is not sticky, and reading on after it
// would wait for a second one.
bool ReadStream(std::FILE* stream, std::string& out) {
    char chunk[8192];
    size_t n;
    while (!std::feof(stream) && (n = std::fread(chunk, 1, sizeof chunk, stream)) > 0) out.append(chunk, n);
    return !std::ferror(stream);
}

bool ReadSource(const ProgramSource& source, std::string& text, std::string& error) {
    if (source.kind == ProgramSource::Kind::Text) {
        text = source.value;
        return true;
    }
    if (source.kind == ProgramSource::Kind::StandardInput) {
        if (ReadStream(stdin, text)) return true;
        error = std::string("cannot read standard input: ") + std::strerror(errno);
        return false;
    }
    std::FILE* file = std::fopen(source.value.c_str(), "rb");
    if (!file) {
        error = "cannot read " + source.value + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ReadStream(file, text);
    const int readErrno = errno;
    std::fclose(file);
    if (!ok) error = "cannot read " + source.value + ": " + std::strerror(readErrno);
    return ok;
}

}  // namespace

bool LoadProgramTexts(const std::vector<ProgramSource>& sources, std::vector<ProgramText>& texts, std::string& error) {
    int textNumber = 0;
    for (const ProgramSource& source : sources) {
        ProgramText program;
        switch (source.kind) {
            case ProgramSource::Kind::File: program.label = program.place = source.value; break;
            case ProgramSource::Kind::StandardInput:
                program.label = "standard input";
                program.place = "-";
                break;
            case ProgramSource::Kind::Text:
                program.label = "-e #" + std::to_string(++textNumber);
                program.place = "-e " + std::to_string(textNumber);
                break;
        }
        if (!ReadSource(source, program.text, error)) return false;
        // The engine would take the text only up to a NUL and silently run what comes before it.
        const size_t nul = program.text.find('\0');
        if (nul != std::string::npos) {
            error = program.label + ": a NUL byte at offset " + std::to_string(nul) + "; a program is text";
            return false;
        }
        texts.push_back(std::move(program));
    }
    return true;
}
