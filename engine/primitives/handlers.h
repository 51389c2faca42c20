#pragma once
// The handlers of the core primitive table, by the source that defines them.
#include "engine/core/interp.h"

// control.cpp: running lists, loops, exits, locals, functions as data, the node store
void PrimRun(Interp& I);
void PrimIf(Interp& I);
void PrimIfelse(Interp& I);
void PrimIftrue(Interp& I);
void PrimIffalse(Interp& I);
void PrimCatch(Interp& I);
void PrimThrow(Interp& I);
void PrimLocal(Interp& I);
void PrimRepeat(Interp& I);
void PrimStop(Interp& I);
void PrimOutput(Interp& I);
void PrimList(Interp& I);
void PrimAll(Interp& I);
void PrimAny(Interp& I);
void PrimText(Interp& I);
void PrimFunction(Interp& I);
void PrimRecycle(Interp& I);
void PrimNodes(Interp& I);

// words_lists.cpp: lists and words taken apart and built, variables, property lists
void PrimFput(Interp& I);
void PrimLput(Interp& I);
void PrimFirst(Interp& I);
void PrimButfirst(Interp& I);
void PrimLast(Interp& I);
void PrimButlast(Interp& I);
void PrimSentence(Interp& I);
void PrimWord(Interp& I);
void PrimCount(Interp& I);
void PrimNth(Interp& I);
void PrimMake(Interp& I);
void PrimThing(Interp& I);
void PrimPlist(Interp& I);
void PrimGetprop(Interp& I);
void PrimPutprop(Interp& I);
void PrimRemprop(Interp& I);

// predicates.cpp: comparison, type tests, MEMBER, TYPEOF
void PrimTypeof(Interp& I);
void PrimEqual(Interp& I);
void PrimNot(Interp& I);
void PrimLess(Interp& I);
void PrimGreater(Interp& I);
void PrimEmpty(Interp& I);
void PrimIsword(Interp& I);
void PrimIslist(Interp& I);
void PrimIsnumber(Interp& I);
void PrimIsfunction(Interp& I);
void PrimIsprimitive(Interp& I);
void PrimMember(Interp& I);

// text_io.cpp: console and file text input and output
void PrimDescribe(Interp& I);
void PrimType(Interp& I);
void PrimPrint(Interp& I);
void PrimShow(Interp& I);
void PrimReadlist(Interp& I);
void PrimReadchar(Interp& I);
void PrimCaseconvert(Interp& I);
void PrimChar(Interp& I);
void PrimAscii(Interp& I);
void PrimSetread(Interp& I);
void PrimSetwrite(Interp& I);
void PrimEof(Interp& I);
void PrimProbefile(Interp& I);
void PrimDeletefile(Interp& I);

// arithmetic.cpp: arithmetic and mathematics in degrees, random numbers
void PrimSum(Interp& I);
void PrimDifference(Interp& I);
void PrimProduct(Interp& I);
void PrimQuotient(Interp& I);
void PrimDiv(Interp& I);
void PrimRemainder(Interp& I);
void PrimRandom(Interp& I);
void PrimRand(Interp& I);
void PrimAbs(Interp& I);
void PrimInt(Interp& I);
void PrimRound(Interp& I);
void PrimSin(Interp& I);
void PrimCos(Interp& I);
void PrimTan(Interp& I);
void PrimPi(Interp& I);
void PrimAtan(Interp& I);
void PrimExp(Interp& I);
void PrimLog(Interp& I);
void PrimLog10(Interp& I);
void PrimSqrt(Interp& I);

// sound.cpp: the speaker, the beep and the timed waits
void PrimBeep(Interp& I);
void PrimSound(Interp& I);
void PrimWait(Interp& I);
void PrimWaitmsecs(Interp& I);

// music.cpp: MIDI output and MUSICPLAY
void PrimMidioutdevices(Interp& I);
void PrimMidioutopen(Interp& I);
void PrimMidioutclose(Interp& I);
void PrimMidioutsetchannel(Interp& I);
void PrimMidioutchannel(Interp& I);
void PrimMidioutsetpatch(Interp& I);
void PrimMidioutpatch(Interp& I);
void PrimMidioutsetvelocity(Interp& I);
void PrimMidioutvelocity(Interp& I);
void PrimMusicplay(Interp& I);

// arrays.cpp: MAKEARRAY, ASET, AREF, ARRAYDIMENSIONS
void PrimMakearray(Interp& I);
void PrimAset(Interp& I);
void PrimAref(Interp& I);
void PrimArraydimensions(Interp& I);
