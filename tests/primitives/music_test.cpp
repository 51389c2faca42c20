// MIDI output and MUSICPLAY, checked through the "MIDI File" device and Debian's midicsv.
#include "platform/clock.h"
#include "platform/midi_out.h"
#include "tests/audio/audio_helpers.h"
#include "tests/primitives/program_fixture.h"

namespace {

struct Note {
    int channel, number, velocity;
    long start, length;  // milliseconds
};

struct MusicTest : ProgramFixture {
    ScratchDir scratch;
    std::string midi = scratch.File("tune.mid");

    void SetUp() override {
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "midicsv reads the recorded files, and WebAssembly cannot run other programs";
#endif
        platform::MidiFileDeviceEnable(midi);
    }
    void TearDown() override {
        Run("midioutclose");
        platform::MidiFileDeviceEnable("");
    }

    // Plays `program` on the recorder and returns the notes it wrote, in order.
    std::vector<Note> Record(const std::string& program) {
        platform::MidiFileDeviceEnable(midi);  // a new recording: the file holds this program's session only
        const std::string opened = Run("midioutopen \"|MIDI File|");
        EXPECT_EQ(opened, "TRUE");
        const std::string played = Run(program);
        EXPECT_EQ(played.rfind("notice:", 0), std::string::npos) << played;
        EXPECT_EQ(Run("midioutclose"), "TRUE");
        std::vector<Note> notes;
        for (const CsvEvent& e : ReadMidiCsv(midi)) {
            if (e.type == "Note_on_c" && e.values.size() == 3 && e.values[2] > 0) {
                notes.push_back({int(e.values[0]) + 1, int(e.values[1]), int(e.values[2]), e.time, -1});
            } else if ((e.type == "Note_off_c" || e.type == "Note_on_c") && e.values.size() == 3) {
                for (Note& n : notes)
                    if (n.length < 0 && n.number == e.values[1]) n.length = e.time - n.start;
            }
        }
        return notes;
    }
    std::vector<CsvEvent> Events(const char* type) {
        std::vector<CsvEvent> out;
        for (const CsvEvent& e : ReadMidiCsv(midi))
            if (e.type == type) out.push_back(e);
        return out;
    }
};

// Durations are checked from below and with a generous margin above: never a bound on speed.
void ExpectLength(const Note& n, long ms) {
    EXPECT_GE(n.length, ms - 2) << "note " << n.number;
    EXPECT_LE(n.length, ms + 60) << "note " << n.number;
}

TEST_F(MusicTest, TheDeviceListStartsWithTheMapperAndNamesTheFileDevice) {
    const std::string devices = Run("midioutdevices");
    EXPECT_EQ(devices.rfind("[MIDI Mapper ", 0), 0u) << devices;
    EXPECT_NE(devices.find(" MIDI File"), std::string::npos) << devices;
    EXPECT_EQ(Run("midioutopen \"nosuchdevice"), "notice: MIDIOUTOPEN doesn't like NOSUCHDEVICE as input");
    EXPECT_EQ(Run("midioutopen [a]"), "notice: MIDIOUTOPEN doesn't like [A] as input");
}

TEST_F(MusicTest, CDEAreMiddleNotesOnChannelOneAtVelocityHundred) {
    const std::vector<Note> notes = Record("musicplay [c d e]");
    ASSERT_EQ(notes.size(), 3u);
    const int numbers[] = {60, 62, 64};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(notes[i].number, numbers[i]);
        EXPECT_EQ(notes[i].channel, 1);
        EXPECT_EQ(notes[i].velocity, 100);
        ExpectLength(notes[i], 500);
    }
    ASSERT_EQ(Events("Program_c").size(), 1u);  // opening sends the patch
    EXPECT_EQ(Events("Program_c")[0].values, (std::vector<long>{0, 0}));
}

TEST_F(MusicTest, TempoLengthDotsPausesAndAccidentals) {
    const std::vector<Note> notes = Record("musicplay [t240 l8 c 4d. p e#]");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].number, 60);
    ExpectLength(notes[0], 125);
    EXPECT_EQ(notes[1].number, 62);
    ExpectLength(notes[1], 375);
    EXPECT_EQ(notes[2].number, 65);  // E sharp is F
    ExpectLength(notes[2], 125);
    EXPECT_GE(notes[2].start - (notes[1].start + notes[1].length), 123);  // the pause
}

TEST_F(MusicTest, SharpsAndFlatsCarryTheOctave) {
    struct Case {
        const char* tune;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"musicplay [i t960 b# c]", {72, 72}},  // B sharp of octave 3 is C of 4, which stays
        {"musicplay [i t960 o6 b#]", {107}},    // no higher than B of octave 6
        {"musicplay [i t960 cb c]", {59, 48}},  // C flat of 3 is B of 2, which stays
        {"musicplay [i t960 o0 cb]", {24}},     // no lower than C of octave 0
        {"musicplay [i t960 bb eb o+ c o- o- c]", {70, 63, 72, 48}},
    };
    for (const Case& c : cases) {
        std::vector<int> numbers;
        for (const Note& n : Record(c.tune)) numbers.push_back(n.number);
        EXPECT_EQ(numbers, c.numbers) << c.tune;
    }
    Run("musicplay [i]");
}

TEST_F(MusicTest, GroupsAreQuickBrokenChords) {
    const std::vector<Note> notes = Record("musicplay [i [c e g] [c l8]]");
    ASSERT_EQ(notes.size(), 4u);
    ExpectLength(notes[0], 10);
    ExpectLength(notes[1], 10);
    ExpectLength(notes[2], 500);
    ExpectLength(notes[3], 10);
    EXPECT_EQ(Run("midioutchannel"), "1");
    Run("musicplay [i]");
}

TEST_F(MusicTest, ChannelSixteenAndVelocityConversions) {
    EXPECT_EQ(Run("midioutvelocity"), "78");
    EXPECT_EQ(Run("midioutsetvelocity 50 midioutvelocity"), "49");
    EXPECT_EQ(Run("midioutsetchannel 16"), "TRUE");
    const std::vector<Note> notes = Record("musicplay [t960 c]");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].channel, 16);
    EXPECT_EQ(notes[0].velocity, 63);
    ASSERT_FALSE(Events("Program_c").empty());
    EXPECT_EQ(Events("Program_c")[0].values[0], 15);
    Run("midioutsetchannel 1 midioutsetvelocity 100 musicplay [i]");
}

TEST_F(MusicTest, SettingsAreCheckedAndThePatchWaitsForTheNextOpen) {
    ExpectRuns(*this, {
                          {"midioutsetchannel 0", "notice: MIDIOUTSETCHANNEL doesn't like 0 as input"},
                          {"midioutsetchannel 17", "notice: MIDIOUTSETCHANNEL doesn't like 17 as input"},
                          {"midioutsetpatch 128", "notice: MIDIOUTSETPATCH doesn't like 128 as input"},
                          {"midioutsetvelocity 101", "notice: MIDIOUTSETVELOCITY doesn't like 101 as input"},
                          {"midioutsetpatch 5", "TRUE"},
                          {"midioutpatch", "5"},
                          {"midioutclose", "TRUE"},
                      });
    Record("musicplay []");
    ASSERT_EQ(Events("Program_c").size(), 1u);
    EXPECT_EQ(Events("Program_c")[0].values[1], 5);
    Run("midioutsetpatch 0");
}

TEST_F(MusicTest, FailuresNameTheRestOfTheTune) {
    Run("midioutopen \"|MIDI File|");
    ExpectRuns(*this, {
                          {"musicplay \"c", "notice: MUSICPLAY doesn't like C as input"},
                          {"musicplay [l0 c]", "notice: MUSICPLAY doesn't like [L0 C] as input"},
                          {"musicplay [t960 c [x e]]", "notice: MUSICPLAY doesn't like [[X E]] as input"},
                          {"musicplay [p#]", "notice: MUSICPLAY doesn't like [P#] as input"},
                          {"musicplay [8]", "notice: MUSICPLAY doesn't like [8] as input"},
                          {"musicplay [[ox c]]", "notice: MUSICPLAY doesn't like [[OX C]] as input"},
                          {"musicplay [x o ox]", "[]"},
                          {"musicplay [i]", "[]"},
                      });
    Run("midioutclose");
    int played = 0;
    for (const CsvEvent& e : Events("Note_on_c"))
        if (e.values.size() == 3 && e.values[2] > 0) ++played;
    EXPECT_EQ(played, 1);  // the C before the failing group
}

TEST_F(MusicTest, TheMusicStateLastsFromRunToRun) {
    Run("musicplay [t960 o5]");
    const std::vector<Note> notes = Record("musicplay [c]");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].number, 84);
    ExpectLength(notes[0], 62);
    Run("musicplay [i]");
}

struct WaitTest : ProgramFixture {};

TEST_F(WaitTest, WaitsLastAtLeastTheirTimeAndOutputTheirInput) {
    const uint32_t start = platform::TickCountMs();
    EXPECT_EQ(Run("waitmsecs 150"), "150");
    EXPECT_GE(platform::TicksSinceMs(start), 150u);
    const NodeRef wait = ValueOf("waitmsecs 5");
    EXPECT_EQ(TypeOf(I, wait), NodeType::Integer);
    ExpectRuns(*this, {
                          {"wait 0", "notice: WAIT doesn't like 0 as input"},
                          {"wait -1", "notice: WAIT doesn't like -1 as input"},
                          {"wait 1.5", "notice: WAIT doesn't like 1.5 as input"},
                          {"waitmsecs 0", "notice: WAITMSECS doesn't like 0 as input"},
                          {"sound 440 0", "notice: SOUND doesn't like 0 as input"},
                          {"sound 0 100", "notice: SOUND doesn't like 0 as input"},
                          {"sound \"a \"b", "notice: SOUND doesn't like B as input"},
                          {"beep", "[]"},
                      });
}

// An event that arrives during a wait sets a request, as a host's button would.
struct RequestDuringWait : ProgramFixture {
    static inline uint32_t requestAt = 0;
    static inline bool pause = false;
    void SetUp() override {
        I.host.services.dispatchOne = [](Interp& in) {
            if (platform::TickCountMs() - requestAt < 0x80000000u) {
                (pause ? in.host.pauseRequest : in.host.stopRequest) = true;
                return true;
            }
            return false;
        };
    }
};

TEST_F(RequestDuringWait, AStopEndsALongWaitAtOnce) {
    for (bool p : {false, true}) {
        pause = p;
        requestAt = platform::TickCountMs() + 50;
        const uint32_t start = platform::TickCountMs();
        session.Run("wait 30 print \"after");
        EXPECT_LT(platform::TicksSinceMs(start), 5000u) << (p ? "pause" : "stop");
        EXPECT_GE(platform::TicksSinceMs(start), 50u);
    }
}

TEST_F(RequestDuringWait, NoteWaitSurvivesTheClockWrapping) {
    requestAt = platform::TickCountMs() + 1000000;                      // no request
    platform::SetTickCountOffsetMs(0u - platform::TickCountMs() - 20);  // the clock wraps 20 ms into the note
    platform::MidiFileDeviceEnable(ScratchDir().File("wrap.mid"));
    const uint32_t start = platform::TickCountMs();
    EXPECT_EQ(Run("midioutopen \"|MIDI File| musicplay [t960 c] midioutclose"), "TRUE");
    EXPECT_GE(platform::TicksSinceMs(start), 62u);
    platform::SetTickCountOffsetMs(0);
    platform::MidiFileDeviceEnable("");
}

}  // namespace
