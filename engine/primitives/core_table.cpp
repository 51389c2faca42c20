// The core primitive table: the constant words, then every core row.
// Rows get primitive indices 1, 2, 3, ... in the order written, and the turtle and graphics tables
// follow. Nothing depends on which index a primitive gets, so a new row may go anywhere.
#include "engine/primitives/core_table.h"

#include <iterator>

#include "engine/core/nodes.h"
#include "engine/core/primitive_rows.h"
#include "engine/core/words.h"
#include "engine/primitives/fast_paths.h"
#include "engine/primitives/handlers.h"

namespace {

void MakeConstantWords(Interp& I) {
    ConstantWords& k = I.words.k;
    k.empty = DefineConstant(I, "");
    k.nothing = DefineConstant(I, "NOTHING");
    k.trueWord = DefineConstant(I, "TRUE");
    k.falseWord = DefineConstant(I, "FALSE");
    k.openParen = Intern(I, "(");
    k.closeParen = Intern(I, ")");
    k.quote = Intern(I, "\"");
    k.colon = Intern(I, ":");
    k.toplevel = Intern(I, "TOPLEVEL");
    k.pauselevel = Intern(I, "PAUSELEVEL");
    k.word = Intern(I, "WORD");
    k.list = Intern(I, "LIST");
    k.function = Intern(I, "FUNCTION");
    k.number = Intern(I, "NUMBER");
    k.to = Intern(I, "TO");
    k.end = Intern(I, "END");
    k.listener = Intern(I, "#LISTENER");
    k.editor = Intern(I, "#EDITOR");
    k.graphics = Intern(I, "#GRAPHICS");
    k.printer = Intern(I, "#PRINTER");
    k.normal = Intern(I, "#NORMAL");
    k.bold = Intern(I, "#BOLD");
    k.italic = Intern(I, "#ITALIC");
    k.boldItalic = Intern(I, "#BOLDITALIC");
}

// name, short form, inputs, precedence, handler[, kDrawsNothing, what its value is]
constexpr PrimitiveRow kCoreRows[] = {
    {"RUN", "", 1, 0, PrimRun, kDrawsNothing, kValuePassedOn},
    {"IF", "", 2, 0, PrimIf, kDrawsNothing, kValuePassedOn},
    {"IFELSE", "", 3, 0, PrimIfelse, kDrawsNothing, kValuePassedOn},
    {"IFTRUE", "IFT", 1, 0, PrimIftrue, kDrawsNothing, kValuePassedOn},
    {"IFFALSE", "IFF", 1, 0, PrimIffalse, kDrawsNothing, kValuePassedOn},
    {"CATCH", "", 2, 0, PrimCatch, kDrawsNothing, kValuePassedOn},
    {"THROW", "", 1, 0, PrimThrow, kDrawsNothing, kValueIncidental},
    {"LOCAL", "", 1, 0, PrimLocal, kDrawsNothing, kValueIncidental},
    {"REPEAT", "", 2, 0, PrimRepeat, kDrawsNothing, kValuePassedOn},
    {"STOP", "", 0, 0, PrimStop, kDrawsNothing, kValueIncidental},
    {"OUTPUT", "OP", 1, 0, PrimOutput, kDrawsNothing, kValueIncidental},
    {"LIST", "", 1, 0, PrimList},
    {"ALL", "", 1, 0, PrimAll},
    {"ANY", "", 1, 0, PrimAny},
    {"FPUT", "", 2, 0, PrimFput},
    {"LPUT", "", 2, 0, PrimLput},
    {"FIRST", "", 1, 0, PrimFirst},
    {"BUTFIRST", "BF", 1, 0, PrimButfirst},
    {"LAST", "", 1, 0, PrimLast},
    {"BUTLAST", "BL", 1, 0, PrimButlast},
    {"SENTENCE", "SE", 2, 0, PrimSentence},
    {"WORD", "", 2, 0, PrimWord},
    {"COUNT", "", 1, 0, PrimCount},
    {"NTH", "", 2, 0, PrimNth},
    {"MAKE", "", 2, 0, PrimMake, kDrawsNothing, kValueIncidental},
    {"THING", "", 1, 0, PrimThing},
    {"PLIST", "", 1, 0, PrimPlist},
    {"GETPROP", "", 2, 0, PrimGetprop},
    {"PUTPROP", "", 3, 0, PrimPutprop, kDrawsNothing, kValueIncidental},
    {"REMPROP", "", 2, 0, PrimRemprop, kDrawsNothing, kValueIncidental},
    {"TYPEOF", "", 1, 0, PrimTypeof},
    {"DESCRIBE", "", 1, 0, PrimDescribe, kDrawsNothing, kValueIncidental},
    {"TYPE", "", 1, 0, PrimType, kDrawsNothing, kValueIncidental},
    {"TEXT", "", 1, 0, PrimText},
    {"FUNCTION", "", 2, 0, PrimFunction},
    {"PRINT", "PR", 1, 0, PrimPrint, kDrawsNothing, kValueIncidental},
    {"SHOW", "", 1, 0, PrimShow, kDrawsNothing, kValueIncidental},
    {"READLIST", "RL", 0, 0, PrimReadlist},
    {"READCHAR", "RC", 0, 0, PrimReadchar},
    {"CASECONVERT", "", 1, 0, PrimCaseconvert, kDrawsNothing, kValueIncidental},
    {"CHAR", "", 1, 0, PrimChar},
    {"ASCII", "", 1, 0, PrimAscii},
    {"RECYCLE", "", 0, 0, PrimRecycle},
    {"NODES", "", 0, 0, PrimNodes},
    {"EQUAL", "", 2, 0, PrimEqual},
    {"NOT", "", 1, 0, PrimNot},
    {"LESS", "", 2, 0, PrimLess},
    {"GREATER", "", 2, 0, PrimGreater},
    {"EMPTY", "", 1, 0, PrimEmpty},
    {"ISWORD", "", 1, 0, PrimIsword},
    {"ISLIST", "", 1, 0, PrimIslist},
    {"ISNUMBER", "", 1, 0, PrimIsnumber},
    {"ISFUNCTION", "", 1, 0, PrimIsfunction},
    {"ISPRIMITIVE", "", 1, 0, PrimIsprimitive},
    {"MEMBER", "", 2, 0, PrimMember},
    {"=", "", 2, 1, PrimEqual},
    {"<", "", 2, 1, PrimLess},
    {">", "", 2, 1, PrimGreater},
    {"SUM", "", 2, 0, PrimSum},
    {"DIFFERENCE", "", 2, 0, PrimDifference},
    {"PRODUCT", "", 2, 0, PrimProduct},
    {"QUOTIENT", "", 2, 0, PrimQuotient},
    {"DIV", "", 2, 0, PrimDiv},
    {"REMAINDER", "", 2, 0, PrimRemainder},
    {"RANDOM", "", 1, 0, PrimRandom},
    {"RAND", "", 2, 0, PrimRand},
    {"ABS", "", 1, 0, PrimAbs},
    {"INT", "", 1, 0, PrimInt},
    {"ROUND", "", 1, 0, PrimRound},
    {"SIN", "", 1, 0, PrimSin},
    {"COS", "", 1, 0, PrimCos},
    {"TAN", "", 1, 0, PrimTan},
    {"PI", "", 0, 0, PrimPi},
    {"ATAN", "", 1, 0, PrimAtan},
    {"EXP", "", 1, 0, PrimExp},
    {"LOG", "", 1, 0, PrimLog},
    {"LOG10", "", 1, 0, PrimLog10},
    {"SQRT", "", 1, 0, PrimSqrt},
    {"+", "", 2, 2, PrimSum},
    {"-", "", 2, 2, PrimDifference},
    {"*", "", 2, 3, PrimProduct},
    {"/", "", 2, 3, PrimQuotient},
    {"BEEP", "", 0, 0, PrimBeep, kDrawsNothing, kValueIncidental},
    {"SOUND", "", 2, 0, PrimSound, kDrawsNothing, kValueIncidental},
    {"WAIT", "", 1, 0, PrimWait, kDrawsNothing, kValueIncidental},
    {"WAITMSECS", "", 1, 0, PrimWaitmsecs, kDrawsNothing, kValueIncidental},
    {"SETREAD", "", 1, 0, PrimSetread, kDrawsNothing, kValueIncidental},
    {"SETWRITE", "", 1, 0, PrimSetwrite, kDrawsNothing, kValueIncidental},
    {"EOF", "", 0, 0, PrimEof},
    {"PROBEFILE", "", 1, 0, PrimProbefile},
    {"DELETEFILE", "", 1, 0, PrimDeletefile},
    {"MIDIOUTDEVICES", "", 0, 0, PrimMidioutdevices},
    {"MIDIOUTOPEN", "", 1, 0, PrimMidioutopen},
    {"MIDIOUTCLOSE", "", 0, 0, PrimMidioutclose},
    {"MIDIOUTSETCHANNEL", "", 1, 0, PrimMidioutsetchannel, kDrawsNothing, kValueIncidental},
    {"MIDIOUTCHANNEL", "", 0, 0, PrimMidioutchannel},
    {"MIDIOUTSETPATCH", "", 1, 0, PrimMidioutsetpatch, kDrawsNothing, kValueIncidental},
    {"MIDIOUTPATCH", "", 0, 0, PrimMidioutpatch},
    {"MIDIOUTSETVELOCITY", "", 1, 0, PrimMidioutsetvelocity, kDrawsNothing, kValueIncidental},
    {"MIDIOUTVELOCITY", "", 0, 0, PrimMidioutvelocity},
    {"MUSICPLAY", "", 1, 0, PrimMusicplay, kDrawsNothing, kValueIncidental},
    {"MAKEARRAY", "", 1, 0, PrimMakearray},
    {"ASET", "", 3, 0, PrimAset, kDrawsNothing, kValueIncidental},
    {"AREF", "", 2, 0, PrimAref},
    {"ARRAYDIMENSIONS", "", 1, 0, PrimArraydimensions},
};

static_assert(std::size(kCoreRows) == kCoreRowCount, "kCoreRowCount (core_table.h) counts the rows above");

}  // namespace

std::span<const PrimitiveRow> CoreRows() { return kCoreRows; }

void BuildCoreTable(Interp& I) {
    I.reader.caseConvert = true;
    I.words.nextPrimitiveIndex = 1;
    NodeStoreInit(I);
    SymbolTableInit(I);
    I.printer.writeMode = 0;
    I.printer.readMode = 0;
    I.printer.writeFile = nullptr;
    I.printer.readFile = nullptr;
    Cons(I, kEmptyList, kEmptyList);  // node 1, the empty list
    MakeConstantWords(I);
    RegisterPrimitives(I, kCoreRows);
    RegisterFastPaths(I);
}
