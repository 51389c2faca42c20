// MIDI output and MUSICPLAY. Notes go to the open MIDI device as note on / note off, or to the
// speaker when no device is open. The note language: [length]letter[#|+|B|-][.], P for a pause,
// L T O I words for length, tempo, octave and reset, sub-lists as quick broken chords.
#include "engine/primitives/music.h"

#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/inputs.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/primitives/handlers.h"
#include "engine/primitives/sound.h"
#include "platform/clock.h"
#include "platform/midi_out.h"

namespace {

constexpr int kWordCharsLookedAt = 14;
constexpr int kGroupNoteMs = 10;
constexpr int kHighestOctave = 6;
// Speaker frequencies of octave 3, C to B.
constexpr int32_t kSpeakerFrequency[12] = {523, 554, 587, 622, 659, 698, 740, 784, 831, 880, 932, 988};

bool SendPatch(Interp& I) {
    const MidiOutState& m = I.sound.midi;
    if (!m.handle) return true;
    return platform::MidiOutSend(m.handle, uint8_t(0xC0 + m.channel - 1), m.patch);
}

// An INTEGER input within lo..hi, else message 3 naming it.
int PopIntegerIn(Interp& I, int lo, int hi) {
    const NodeRef n = PopValue(I);
    if (TypeOf(I, n) != NodeType::Integer || IntegerValue(I, n) < lo || IntegerValue(I, n) > hi) RaiseBadInput(I, n);
    return IntegerValue(I, n);
}

bool EqualIgnoringAsciiCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The leading decimal integer of a text, as the C library reads one: blanks and tabs, a sign,
// digits up to the first other character; none give 0. Kept in 32 bits.
int32_t DecimalValue(const char* s) {
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    uint32_t v = 0;
    while (*s >= '0' && *s <= '9') v = v * 10 + uint32_t(*s++ - '0');
    return negative ? -int32_t(v) : int32_t(v);
}

// Waits while a MIDI note sounds. It dispatches nothing and ignores the requests, so a note always
// sounds whole; the elapsed time is unsigned, so the clock wrapping cannot make it endless.
void NoteWait(uint32_t ms) {
    const uint32_t start = platform::TickCountMs();
    while (platform::TicksSinceMs(start) < ms) platform::SleepBriefly();
}

struct Player {
    Interp& I;
    MusicState& music;

    // A word's first characters, NUL-terminated.
    static void TextOf(Interp& I, NodeRef word, char* out) {
        std::strncpy(out, WordName(I, word), kWordCharsLookedAt);
        out[kWordCharsLookedAt] = '\0';
    }

    void Sound(bool pause, int32_t ms) {
        const uint32_t wait = ms > 0 ? uint32_t(ms) : 0;  // a negative length or tempo plays nothing
        if (pause) {
            PumpingWait(I, wait);
            return;
        }
        const MidiOutState& m = I.sound.midi;
        if (m.handle) {
            int number = (music.note + 12 * (music.octave + 2)) % 256;
            number = number < 1 ? 1 : number > 127 ? 127 : number;
            platform::MidiOutSend(m.handle, uint8_t(0x90 + m.channel - 1), uint8_t(number), m.velocity);
            NoteWait(wait);
            platform::MidiOutSend(m.handle, uint8_t(0x80 + m.channel - 1), uint8_t(number), 0);
            return;
        }
        const int shift = music.octave - 3;
        int64_t hz = kSpeakerFrequency[music.note];
        if (shift > 0) hz = shift < 32 ? hz << shift : 0;
        else if (shift < 0) hz = -shift < 32 ? hz >> -shift : 0;
        SpeakerTone(I, int32_t(hz), ms);
    }

    // [length]letter[accidental][.]; `groupNote` plays it for the fixed chord time.
    bool NoteWord(const char* s, bool groupNote) {
        int32_t length = music.length;
        if (std::isdigit(static_cast<unsigned char>(*s))) {
            uint32_t digits = 0;  // wraps like the 32-bit conversion it stands for
            while (std::isdigit(static_cast<unsigned char>(*s))) digits = digits * 10 + uint32_t(*s++ - '0');
            length = int32_t(digits);
            if (length == 0) return false;
        }
        static const char kLetters[] = "C\0D\0EF\0G\0A\0B";  // position = note number
        bool pause = false;
        int note = 0;
        if (*s == 'P') {
            pause = true;
        } else {
            const char* at = *s ? static_cast<const char*>(std::memchr(kLetters, *s, sizeof kLetters - 1)) : nullptr;
            if (!at) return false;
            note = int(at - kLetters);
        }
        ++s;
        const bool sharp = *s == '#' || *s == '+';
        const bool flat = *s == 'B' || *s == '-';
        if (pause && (sharp || flat)) return false;
        if (!pause) {
            if (sharp && ++note == 12) {
                if (music.octave < kHighestOctave) {
                    note = 0;
                    ++music.octave;
                } else {
                    note = 11;
                }
            } else if (flat && --note < 0) {
                if (music.octave > 0) {
                    note = 11;
                    --music.octave;
                } else {
                    note = 0;
                }
            }
            music.note = int16_t(note);
            if (sharp || flat) ++s;
        }
        const int64_t beat = int64_t(music.tempo) * length;
        int32_t ms;
        if (groupNote) ms = kGroupNoteMs;
        else if (*s == '.') ms = int32_t(720000 / (2 * beat));
        else ms = int32_t(240000 / beat);
        Sound(pause, ms);
        return true;
    }

    bool OctaveWord(const char* s) {  // s points after the O
        if (*s == '#' || *s == '+') {
            if (music.octave < kHighestOctave) ++music.octave;
            return true;
        }
        if (*s == 'B' || *s == '-') {
            if (music.octave > 0) --music.octave;
            return true;
        }
        const int32_t v = DecimalValue(s);
        if (v == 0 && *s != '0') return false;
        music.octave = int16_t(v);
        return true;
    }

    bool CommandWord(const char* s) {
        const char c = *s;
        if (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'G') || c == 'P')
            return NoteWord(s, false);
        if (c == 'L' || c == 'T') {
            const int32_t v = DecimalValue(s + 1);
            if (int16_t(v) == 0) return false;
            (c == 'L' ? music.length : music.tempo) = int16_t(v);
            return true;
        }
        if (c == 'O') {
            OctaveWord(s + 1);
            return true;
        }
        if (c == 'I') music = MusicState{};
        return true;
    }

    bool Group(NodeRef list) {
        for (NodeRef cell = list; cell != kEmptyList; cell = Rest(I, cell)) {
            const NodeRef element = First(I, cell);
            if (!IsWord(I, element)) return false;
            char text[kWordCharsLookedAt + 1];
            TextOf(I, element, text);
            if (Rest(I, cell) == kEmptyList) return CommandWord(text);
            const char c = text[0];
            if (c == 'O') {
                if (!OctaveWord(text + 1)) return false;
            } else if (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'G') || c == 'R') {
                if (!NoteWord(text, true)) return false;
            } else {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

bool CloseMidiOutput(Interp& I) {
    MidiOutState& m = I.sound.midi;
    if (!m.handle) return true;
    platform::MidiOutReset(m.handle);
    const bool closed = platform::MidiOutClose(m.handle);
    m.handle = nullptr;
    return closed;
}

void PrimMidioutdevices(Interp& I) {
    const int count = platform::MidiOutDeviceCount();
    // The list grows on the ValueStack, where a collection made for a new name's record sees it.
    PushValue(I, kEmptyList);
    for (int d = count - 1; d >= platform::kMidiMapperDevice; --d) {
        const NodeRef name = Intern(I, platform::MidiOutDeviceName(d).c_str());
        PushValue(I, Cons(I, name, PopValue(I)));
    }
}

void PrimMidioutopen(Interp& I) {
    const NodeRef name = PopValue(I);
    if (!IsWord(I, name)) RaiseBadInput(I, name);
    const std::string wanted = WordName(I, name);
    int device = platform::kMidiMapperDevice;
    if (!EqualIgnoringAsciiCase(wanted, "MIDIMAPPER")) {
        const int count = platform::MidiOutDeviceCount();
        bool found = false;
        for (int d = platform::kMidiMapperDevice; d < count && !found; ++d) {
            if (wanted.size() <= platform::kMidiDeviceNameMax &&
                EqualIgnoringAsciiCase(wanted, platform::MidiOutDeviceName(d).c_str())) {
                device = d;
                found = true;
            }
        }
        if (!found) RaiseBadInput(I, name);
    }
    CloseMidiOutput(I);
    MidiOutState& m = I.sound.midi;
    m.handle = platform::MidiOutOpen(device);
    if (!m.handle) {
        PushValue(I, I.words.k.falseWord);
        return;
    }
    m.device = int16_t(device);
    PushValue(I, Truth(I, SendPatch(I)));
}

void PrimMidioutclose(Interp& I) { PushValue(I, Truth(I, CloseMidiOutput(I))); }

void PrimMidioutsetchannel(Interp& I) {
    I.sound.midi.channel = uint8_t(PopIntegerIn(I, 1, 16));
    PushValue(I, Truth(I, SendPatch(I)));
}

void PrimMidioutchannel(Interp& I) { PushValue(I, MakeInteger(I, I.sound.midi.channel)); }

void PrimMidioutsetpatch(Interp& I) {
    I.sound.midi.patch = uint8_t(PopIntegerIn(I, 0, 127));
    PushValue(I, Truth(I, SendPatch(I)));
}

void PrimMidioutpatch(Interp& I) { PushValue(I, MakeInteger(I, I.sound.midi.patch)); }

void PrimMidioutsetvelocity(Interp& I) {
    I.sound.midi.velocity = uint8_t(PopIntegerIn(I, 0, 100) * 127 / 100);
    PushValue(I, I.words.k.trueWord);
}

void PrimMidioutvelocity(Interp& I) { PushValue(I, MakeInteger(I, int16_t(I.sound.midi.velocity * 100 / 127))); }

void PrimMusicplay(Interp& I) {
    const NodeRef tune = PopValue(I);
    if (!IsList(I, tune)) RaiseBadInput(I, tune);
    Player player{I, I.sound.music};
    for (NodeRef cell = tune; cell != kEmptyList; cell = Rest(I, cell)) {
        if (I.host.services.pumpMessages) I.host.services.pumpMessages(I);
        if (I.host.stopRequest || I.host.pauseRequest) break;
        const NodeRef element = First(I, cell);
        bool ok;
        if (IsList(I, element)) {
            ok = player.Group(element);
        } else if (IsWord(I, element)) {
            char text[kWordCharsLookedAt + 1];
            Player::TextOf(I, element, text);
            ok = player.CommandWord(text);
        } else {
            ok = false;
        }
        if (!ok) RaiseBadInput(I, cell);
    }
    PushValue(I, kEmptyList);
}
