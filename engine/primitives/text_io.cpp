// Text and file input and output: PRINT, SHOW, TYPE, DESCRIBE, READLIST, READCHAR, CASECONVERT,
// CHAR, ASCII, SETREAD, SETWRITE, EOF, PROBEFILE, DELETEFILE.
// Files are byte streams with our own line-end translation: CR LF reads as LF, LF writes as CR LF.
#include "engine/primitives/text_io.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/inputs.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/handlers.h"
#include "platform/files.h"

namespace {

constexpr int kLineLimit = 80;  // characters a file line keeps
constexpr int kEndOfFile = -1;
constexpr int kNoPending = -2;

// One byte from the read file with CR LF turned into LF; kEndOfFile at the end.
int ReadFileChar(Interp& I) {
    PrinterState& p = I.printer;
    if (p.pendingChar != kNoPending) {
        const int c = p.pendingChar;
        p.pendingChar = kNoPending;
        return c;
    }
    const int c = std::fgetc(p.readFile);
    if (c != '\r') return c == EOF ? kEndOfFile : c;
    const int next = std::fgetc(p.readFile);
    if (next == '\n') return '\n';
    if (next == EOF) return kEndOfFile;
    std::ungetc(next, p.readFile);
    return '\r';
}

// A line of the read file into buffer; false when the file ended before any character.
// A line longer than the limit keeps its next character for the following read.
bool ReadFileLine(Interp& I, char* buffer, int* length) {
    int n = 0;
    for (;;) {
        const int c = ReadFileChar(I);
        if (c == kEndOfFile) {
            *length = n;
            return n > 0;
        }
        if (c == '\n' || (c & 0xff) == 0xff) break;
        if (n == kLineLimit) {
            I.printer.pendingChar = c;
            break;
        }
        buffer[n++] = char(c);
    }
    *length = n;
    return true;
}

void CloseReadFile(Interp& I) {
    if (I.printer.readFile) std::fclose(I.printer.readFile);
    I.printer.readFile = nullptr;
    I.printer.pendingChar = kNoPending;
    I.printer.readMode = 0;
}

// False when text still buffered could not be written out.
bool CloseWriteFile(Interp& I) {
    bool written = true;
    if (I.printer.writeFile) written = std::fclose(I.printer.writeFile) == 0;
    I.printer.writeFile = nullptr;
    I.printer.writeMode = 0;
    I.printer.writeFileName.clear();
    return written;
}

// A write the file cannot take at once (a pipe nobody drains) lets the host's events through
// meanwhile, so that a stop asked for by the host, a signal or a time limit ends it.
bool KeepWaitingToWrite(void* interp) {
    Interp& I = *static_cast<Interp*>(interp);
    if (I.host.services.dispatchOne) I.host.services.dispatchOne(I);
    return !I.host.stopRequest;
}

// The word naming a stream's file, or kNoNode when the stream goes back to the console.
NodeRef StreamTarget(Interp& I, NodeRef name) {
    if (name == kEmptyList) return kNoNode;
    if (!IsWord(I, name)) RaiseBadInput(I, name);
    return name == I.words.k.graphics ? kNoNode : name;
}

}  // namespace

bool CloseFiles(Interp& I, std::string& lostFile) {
    CloseReadFile(I);
    lostFile = I.printer.writeFileName;
    return CloseWriteFile(I);
}

void PrimPrint(Interp& I) {
    PrintValue(I, PeekInput(I));
    EmitText(I, "\n");
}

void PrimShow(Interp& I) {
    ShowValue(I, PeekInput(I));
    EmitText(I, "\n");
}

void PrimType(Interp& I) { PrintValue(I, PeekInput(I)); }

void PrimDescribe(Interp& I) { DescribeValue(I, PeekInput(I)); }

void PrimReadlist(Interp& I) {
    char line[1024];
    int length = 0;
    if (I.printer.readMode == 2 && I.printer.readFile) {
        if (!ReadFileLine(I, line, &length)) {
            PushValue(I, I.words.k.empty);
            return;
        }
    } else if (!I.host.unattended && I.host.services.readConsoleLine) {
        I.host.services.readConsoleLine(I, line, int(sizeof line) - 1, &length);
    }
    line[length] = '\0';
    // The line is a C string: a NUL typed or read from the file ends it.
    length = int(std::strlen(line));
    const ReadResult r = ReadLineList(I, line, line + length);
    if (!r.ok) Unwind();  // the reader has shown its message
    PushValue(I, r.list);
}

void PrimReadchar(Interp& I) {
    int c = 0;
    if (I.printer.readMode == 2 && I.printer.readFile) {
        c = ReadFileChar(I);
    } else if (!I.host.unattended && I.host.services.readConsoleChar) {
        if (!I.host.services.readConsoleChar(I, &c)) c = 0;
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte == 0xff) {
        PushValue(I, kEmptyList);
        return;
    }
    char text = char(byte);
    if (I.reader.caseConvert && text >= 'a' && text <= 'z') text = char(text - 'a' + 'A');
    PushValue(I, Intern(I, &text, 1));
}

void PrimCaseconvert(Interp& I) {
    const NodeRef flag = PeekInput(I);
    if (flag == I.words.k.trueWord) I.reader.caseConvert = true;
    else if (flag == I.words.k.falseWord) I.reader.caseConvert = false;
    else RaiseBadInput(I, flag);
}

void PrimChar(Interp& I) {
    const NodeRef code = PopValue(I);
    if (TypeOf(I, code) != NodeType::Integer || IntegerValue(I, code) < 0 || IntegerValue(I, code) > 255)
        RaiseBadInput(I, code);
    const char text = char(IntegerValue(I, code));
    PushValue(I, Intern(I, &text, text == '\0' ? 0 : 1));
}

void PrimAscii(Interp& I) {
    const NodeRef thing = PopValue(I);
    char text[32];
    switch (TypeOf(I, thing)) {
        case NodeType::Word: std::snprintf(text, sizeof text, "%s", WordName(I, thing)); break;
        case NodeType::Integer: std::snprintf(text, sizeof text, "%d", IntegerValue(I, thing)); break;
        case NodeType::FloatNum: std::snprintf(text, sizeof text, "%g", double(FloatValue(I, thing))); break;
        default: RaiseBadInput(I, thing);
    }
    if (std::strlen(text) != 1) RaiseBadInput(I, thing);
    PushValue(I, MakeInteger(I, int8_t(text[0])));
}

void PrimSetread(Interp& I) {
    const NodeRef target = StreamTarget(I, PeekInput(I));
    CloseReadFile(I);
    if (target == kNoNode) return;
    I.printer.readFile = platform::OpenFileForReading(I.host.fileAccess, WordName(I, target));
    if (!I.printer.readFile) RaiseMessageWith(I, Message::CannotOpenFile, target);
    I.printer.readMode = 2;
}

void PrimSetwrite(Interp& I) {
    const NodeRef target = StreamTarget(I, PeekInput(I));
    if (!CloseWriteFile(I)) ReportWriteFileFailure(I);  // the text would otherwise be lost silently
    if (target == kNoNode) return;
    I.printer.writeFile =
        platform::CreateFileForWriting(I.host.fileAccess, WordName(I, target), {KeepWaitingToWrite, &I});
    if (!I.printer.writeFile) RaiseMessageWith(I, Message::CannotOpenFile, target);
    I.printer.writeFileName = WordName(I, target);
    I.printer.writeMode = 2;
}

void PrimEof(Interp& I) {
    const PrinterState& p = I.printer;
    // A read that failed counts as the end: a loop reading until EOF then ends.
    const bool atEnd = p.readFile && p.pendingChar == kNoPending && (std::feof(p.readFile) || std::ferror(p.readFile));
    PushValue(I, Truth(I, atEnd));
}

void PrimProbefile(Interp& I) {
    const NodeRef name = PopWord(I);
    PushValue(I, Truth(I, platform::FileCanBeOpenedForReadAndWrite(I.host.fileAccess, WordName(I, name))));
}

void PrimDeletefile(Interp& I) {
    const NodeRef name = PopWord(I);
    const platform::FileAccess* access = I.host.fileAccess;
    if (!platform::FileCanBeOpenedForReadAndWrite(access, WordName(I, name))) {
        PushValue(I, I.words.k.falseWord);
        return;
    }
    // The file being read or written goes back to the console first: writes would otherwise
    // vanish into the deleted file.
    if (platform::StreamIsFileNamed(I.printer.readFile, access, WordName(I, name))) CloseReadFile(I);
    if (platform::StreamIsFileNamed(I.printer.writeFile, access, WordName(I, name)) && !CloseWriteFile(I))
        ReportWriteFileFailure(I);
    if (!platform::DeleteFileNamed(access, WordName(I, name))) RaiseMessageWith(I, Message::CannotDeleteFile, name);
    PushValue(I, I.words.k.trueWord);
}
