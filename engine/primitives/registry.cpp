// The core primitive table: the constant words, then every core row in its fixed order.
// Rows get primitive indices 1, 2, 3, ... in this order; the turtle and graphics tables follow.
#include "engine/primitives/registry.h"

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/primitives/handlers.h"
#include "engine/primitives/integer_fast_paths.h"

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

void RegisterCoreRows(Interp& I) {
    DefinePrimitive(I, "RUN", "", 1, PrimRun);
    DefinePrimitive(I, "IF", "", 2, PrimIf);
    DefinePrimitive(I, "IFELSE", "", 3, PrimIfelse);
    DefinePrimitive(I, "IFTRUE", "IFT", 1, PrimIftrue);
    DefinePrimitive(I, "IFFALSE", "IFF", 1, PrimIffalse);
    DefinePrimitive(I, "CATCH", "", 2, PrimCatch);
    DefinePrimitive(I, "THROW", "", 1, PrimThrow);
    DefinePrimitive(I, "LOCAL", "", 1, PrimLocal);
    DefinePrimitive(I, "REPEAT", "", 2, PrimRepeat);
    DefinePrimitive(I, "STOP", "", 0, PrimStop);
    DefinePrimitive(I, "OUTPUT", "OP", 1, PrimOutput);
    DefinePrimitive(I, "LIST", "", 1, PrimList);
    DefinePrimitive(I, "ALL", "", 1, PrimAll);
    DefinePrimitive(I, "ANY", "", 1, PrimAny);
    DefinePrimitive(I, "FPUT", "", 2, PrimFput);
    DefinePrimitive(I, "LPUT", "", 2, PrimLput);
    DefinePrimitive(I, "FIRST", "", 1, PrimFirst);
    DefinePrimitive(I, "BUTFIRST", "BF", 1, PrimButfirst);
    DefinePrimitive(I, "LAST", "", 1, PrimLast);
    DefinePrimitive(I, "BUTLAST", "BL", 1, PrimButlast);
    DefinePrimitive(I, "SENTENCE", "SE", 2, PrimSentence);
    DefinePrimitive(I, "WORD", "", 2, PrimWord);
    DefinePrimitive(I, "COUNT", "", 1, PrimCount);
    DefinePrimitive(I, "NTH", "", 2, PrimNth);
    DefinePrimitive(I, "MAKE", "", 2, PrimMake);
    DefinePrimitive(I, "THING", "", 1, PrimThing);
    DefinePrimitive(I, "PLIST", "", 1, PrimPlist);
    DefinePrimitive(I, "GETPROP", "", 2, PrimGetprop);
    DefinePrimitive(I, "PUTPROP", "", 3, PrimPutprop);
    DefinePrimitive(I, "REMPROP", "", 2, PrimRemprop);
    DefinePrimitive(I, "TYPEOF", "", 1, PrimTypeof);
    DefinePrimitive(I, "DESCRIBE", "", 1, PrimDescribe);
    DefinePrimitive(I, "TYPE", "", 1, PrimType);
    DefinePrimitive(I, "TEXT", "", 1, PrimText);
    DefinePrimitive(I, "FUNCTION", "", 2, PrimFunction);
    DefinePrimitive(I, "PRINT", "PR", 1, PrimPrint);
    DefinePrimitive(I, "SHOW", "", 1, PrimShow);
    DefinePrimitive(I, "READLIST", "RL", 0, PrimReadlist);
    DefinePrimitive(I, "READCHAR", "RC", 0, PrimReadchar);
    DefinePrimitive(I, "CASECONVERT", "", 1, PrimCaseconvert);
    DefinePrimitive(I, "CHAR", "", 1, PrimChar);
    DefinePrimitive(I, "ASCII", "", 1, PrimAscii);
    DefinePrimitive(I, "RECYCLE", "", 0, PrimRecycle);
    DefinePrimitive(I, "NODES", "", 0, PrimNodes);
    DefinePrimitive(I, "EQUAL", "", 2, PrimEqual);
    DefinePrimitive(I, "NOT", "", 1, PrimNot);
    DefinePrimitive(I, "LESS", "", 2, PrimLess);
    DefinePrimitive(I, "GREATER", "", 2, PrimGreater);
    DefinePrimitive(I, "EMPTY", "", 1, PrimEmpty);
    DefinePrimitive(I, "ISWORD", "", 1, PrimIsword);
    DefinePrimitive(I, "ISLIST", "", 1, PrimIslist);
    DefinePrimitive(I, "ISNUMBER", "", 1, PrimIsnumber);
    DefinePrimitive(I, "ISFUNCTION", "", 1, PrimIsfunction);
    DefinePrimitive(I, "ISPRIMITIVE", "", 1, PrimIsprimitive);
    DefinePrimitive(I, "MEMBER", "", 2, PrimMember);
    DefineInfix(I, "=", 2, PrimEqual, 1);
    DefineInfix(I, "<", 2, PrimLess, 1);
    DefineInfix(I, ">", 2, PrimGreater, 1);
    DefinePrimitive(I, "SUM", "", 2, PrimSum);
    DefinePrimitive(I, "DIFFERENCE", "", 2, PrimDifference);
    DefinePrimitive(I, "PRODUCT", "", 2, PrimProduct);
    DefinePrimitive(I, "QUOTIENT", "", 2, PrimQuotient);
    DefinePrimitive(I, "DIV", "", 2, PrimDiv);
    DefinePrimitive(I, "REMAINDER", "", 2, PrimRemainder);
    DefinePrimitive(I, "RANDOM", "", 1, PrimRandom);
    DefinePrimitive(I, "RAND", "", 2, PrimRand);
    DefinePrimitive(I, "ABS", "", 1, PrimAbs);
    DefinePrimitive(I, "INT", "", 1, PrimInt);
    DefinePrimitive(I, "ROUND", "", 1, PrimRound);
    DefinePrimitive(I, "SIN", "", 1, PrimSin);
    DefinePrimitive(I, "COS", "", 1, PrimCos);
    DefinePrimitive(I, "TAN", "", 1, PrimTan);
    DefinePrimitive(I, "PI", "", 0, PrimPi);
    DefinePrimitive(I, "ATAN", "", 1, PrimAtan);
    DefinePrimitive(I, "EXP", "", 1, PrimExp);
    DefinePrimitive(I, "LOG", "", 1, PrimLog);
    DefinePrimitive(I, "LOG10", "", 1, PrimLog10);
    DefinePrimitive(I, "SQRT", "", 1, PrimSqrt);
    DefineInfix(I, "+", 2, PrimSum, 2);
    DefineInfix(I, "-", 2, PrimDifference, 2);
    DefineInfix(I, "*", 2, PrimProduct, 3);
    DefineInfix(I, "/", 2, PrimQuotient, 3);
    DefinePrimitive(I, "BEEP", "", 0, PrimBeep);
    DefinePrimitive(I, "SOUND", "", 2, PrimSound);
    DefinePrimitive(I, "WAIT", "", 1, PrimWait);
    DefinePrimitive(I, "WAITMSECS", "", 1, PrimWaitmsecs);
    DefinePrimitive(I, "SETREAD", "", 1, PrimSetread);
    DefinePrimitive(I, "SETWRITE", "", 1, PrimSetwrite);
    DefinePrimitive(I, "EOF", "", 0, PrimEof);
    DefinePrimitive(I, "PROBEFILE", "", 1, PrimProbefile);
    DefinePrimitive(I, "DELETEFILE", "", 1, PrimDeletefile);
    DefinePrimitive(I, "MIDIOUTDEVICES", "", 0, PrimMidioutdevices);
    DefinePrimitive(I, "MIDIOUTOPEN", "", 1, PrimMidioutopen);
    DefinePrimitive(I, "MIDIOUTCLOSE", "", 0, PrimMidioutclose);
    DefinePrimitive(I, "MIDIOUTSETCHANNEL", "", 1, PrimMidioutsetchannel);
    DefinePrimitive(I, "MIDIOUTCHANNEL", "", 0, PrimMidioutchannel);
    DefinePrimitive(I, "MIDIOUTSETPATCH", "", 1, PrimMidioutsetpatch);
    DefinePrimitive(I, "MIDIOUTPATCH", "", 0, PrimMidioutpatch);
    DefinePrimitive(I, "MIDIOUTSETVELOCITY", "", 1, PrimMidioutsetvelocity);
    DefinePrimitive(I, "MIDIOUTVELOCITY", "", 0, PrimMidioutvelocity);
    DefinePrimitive(I, "MUSICPLAY", "", 1, PrimMusicplay);
    DefinePrimitive(I, "MAKEARRAY", "", 1, PrimMakearray);
    DefinePrimitive(I, "ASET", "", 3, PrimAset);
    DefinePrimitive(I, "AREF", "", 2, PrimAref);
    DefinePrimitive(I, "ARRAYDIMENSIONS", "", 1, PrimArraydimensions);
}

}  // namespace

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
    RegisterCoreRows(I);
    RegisterIntegerFastPaths(I);
}
