// The MIDI device list: the mapper, the sequencer's ports and the "MIDI File" recorder.
#include "platform/clock.h"
#include "platform/midi_alsa.h"
#include "platform/midi_out.h"
#include "tests/audio/audio_helpers.h"

#include <chrono>
#include <thread>

namespace {

// Each test starts and ends with the recorder device removed.
class AudioMidiOut : public ::testing::Test {
protected:
    void SetUp() override { platform::MidiFileDeviceEnable(""); }
    void TearDown() override { platform::MidiFileDeviceEnable(""); }

    // The recorder's device number: the last one, after the sequencer's ports.
    int EnableRecorder(const std::string& path) {
        platform::MidiFileDeviceEnable(path);
        return platform::MidiOutDeviceCount() - 1;
    }
};

struct Sent {
    uint32_t beforeMs, afterMs;  // the clock just before and just after the send
};

Sent SendTimed(platform::MidiOutPort* port, uint8_t status, uint8_t d1, uint8_t d2) {
    Sent sent{platform::TickCountMs(), 0};
    EXPECT_TRUE(platform::MidiOutSend(port, status, d1, d2));
    sent.afterMs = platform::TickCountMs();
    return sent;
}

}  // namespace

TEST_F(AudioMidiOut, TheMapperComesFirstAndTheRecorderLast) {
    EXPECT_EQ(platform::MidiOutDeviceName(platform::kMidiMapperDevice), "MIDI Mapper");
    const int ports = platform::MidiOutDeviceCount();
    for (int device = 0; device < ports; ++device) {
        const std::string name = platform::MidiOutDeviceName(device);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), platform::kMidiDeviceNameMax);
        EXPECT_NE(name, "MIDI File");
    }
    EXPECT_EQ(platform::MidiOutDeviceName(ports), "");
    EXPECT_EQ(platform::MidiOutDeviceName(-2), "");

    ScratchDir dir;
    platform::MidiFileDeviceEnable(dir.File("tune.mid"));
    ASSERT_EQ(platform::MidiOutDeviceCount(), ports + 1);
    EXPECT_EQ(platform::MidiOutDeviceName(ports), "MIDI File");
    EXPECT_EQ(platform::MidiOutDeviceName(platform::kMidiMapperDevice), "MIDI Mapper");

    platform::MidiFileDeviceEnable("");
    EXPECT_EQ(platform::MidiOutDeviceCount(), ports);
    EXPECT_EQ(platform::MidiOutDeviceName(ports), "");
}

TEST_F(AudioMidiOut, TheRecorderWritesWhatWasSentAtTheClocksTimes) {
    ScratchDir dir;
    const std::string path = dir.File("notes.mid");
    const int device = EnableRecorder(path);

    const uint32_t openBefore = platform::TickCountMs();
    platform::MidiOutPort* port = platform::MidiOutOpen(device);
    const uint32_t openAfter = platform::TickCountMs();
    ASSERT_NE(port, nullptr);
    const struct {
        uint8_t status, d1, d2;
        int pauseAfterMs;
        const char* type;
        std::vector<long> values;  // as midicsv prints them: channels from 0
    } messages[] = {
        {0xC0, 0, 0, 0, "Program_c", {0, 0}},         {0x90, 60, 100, 120, "Note_on_c", {0, 60, 100}},
        {0x80, 60, 0, 0, "Note_off_c", {0, 60, 0}},   {0x9F, 62, 63, 80, "Note_on_c", {15, 62, 63}},
        {0x8F, 62, 0, 30, "Note_off_c", {15, 62, 0}}, {0xCF, 127, 0, 0, "Program_c", {15, 127}},
    };
    std::vector<Sent> sent;
    for (const auto& m : messages) {
        sent.push_back(SendTimed(port, m.status, m.d1, m.d2));
        std::this_thread::sleep_for(std::chrono::milliseconds(m.pauseAfterMs));
    }
    EXPECT_TRUE(platform::MidiOutClose(port));

    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), std::size(messages) + 5) << Describe(events);
    for (std::size_t i = 0; i < std::size(messages); ++i) {
        const CsvEvent& event = events[3 + i];
        SCOPED_TRACE(Describe({event}));
        EXPECT_EQ(event.type, messages[i].type);
        EXPECT_EQ(event.values, messages[i].values);
        // The file's time 0 is the open; each event lies between the clock readings around
        // its send, whatever the machine's speed.
        EXPECT_GE(event.time, long(sent[i].beforeMs - openAfter));
        EXPECT_LE(event.time, long(sent[i].afterMs - openBefore));
    }
    EXPECT_GE(events[4 + 1].time - events[4].time, 120);  // the note lasted its pause
}

TEST_F(AudioMidiOut, ResetEndsTheNotesStillSoundingAndCloseCompletesTheFile) {
    ScratchDir dir;
    const std::string path = dir.File("reset.mid");
    platform::MidiOutPort* port = platform::MidiOutOpen(EnableRecorder(path));
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(platform::MidiOutSend(port, 0x90, 60, 100));
    EXPECT_TRUE(platform::MidiOutSend(port, 0x93, 64, 100));
    EXPECT_TRUE(platform::MidiOutSend(port, 0x90, 67, 100));
    EXPECT_TRUE(platform::MidiOutSend(port, 0x80, 67, 0));  // ended by a note off
    EXPECT_TRUE(platform::MidiOutSend(port, 0x90, 72, 100));
    EXPECT_TRUE(platform::MidiOutSend(port, 0x90, 72, 0));  // ended by a note on of velocity 0
    platform::MidiOutReset(port);
    platform::MidiOutReset(port);  // nothing is left to end
    EXPECT_TRUE(platform::MidiOutClose(port));

    // Header, start, tempo, the six messages sent, then what the reset added.
    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 13u) << Describe(events);
    EXPECT_EQ(events[9].type, "Note_off_c");
    EXPECT_EQ(events[9].values, (std::vector<long>{0, 60, 0}));
    EXPECT_EQ(events[10].type, "Note_off_c");
    EXPECT_EQ(events[10].values, (std::vector<long>{3, 64, 0}));
    EXPECT_EQ(events[11].type, "End_track");
}

TEST_F(AudioMidiOut, RefusesWhatIsNotAChannelMessage) {
    ScratchDir dir;
    const std::string path = dir.File("refused.mid");
    platform::MidiOutPort* port = platform::MidiOutOpen(EnableRecorder(path));
    ASSERT_NE(port, nullptr);
    const struct {
        uint8_t status, d1, d2;
    } refused[] = {{0x40, 1, 2}, {0xF0, 0, 0}, {0xFF, 0, 0}, {0x90, 128, 1}, {0x90, 60, 200}, {0xC0, 128, 0}};
    for (const auto& m : refused) EXPECT_FALSE(platform::MidiOutSend(port, m.status, m.d1, m.d2)) << int(m.status);
    EXPECT_TRUE(platform::MidiOutSend(port, 0xC0, 1, 200));  // a program change ignores its second byte
    EXPECT_FALSE(platform::MidiOutSend(nullptr, 0x90, 60, 100));
    EXPECT_TRUE(platform::MidiOutClose(port));
    EXPECT_FALSE(platform::MidiOutClose(nullptr));
    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 6u) << Describe(events);
    EXPECT_EQ(events[3].type, "Program_c");
}

// One session at a time; the file holds every session in order, and is whole after each close.
TEST_F(AudioMidiOut, OneSessionAtATimeAndEverySessionInTheFile) {
    ScratchDir dir;
    const std::string path = dir.File("again.mid");
    const int device = EnableRecorder(path);
    platform::MidiOutPort* first = platform::MidiOutOpen(device);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::MidiOutOpen(device), nullptr);
    EXPECT_TRUE(MidiOutSend(first, 0x90, 50, 1));
    EXPECT_TRUE(MidiOutClose(first));
    std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 6u) << Describe(events);
    EXPECT_EQ(events[3].values, (std::vector<long>{0, 50, 1}));

    platform::MidiOutPort* second = platform::MidiOutOpen(device);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(MidiOutSend(second, 0x90, 51, 1));
    EXPECT_TRUE(MidiOutClose(second));
    events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 7u) << Describe(events);
    EXPECT_EQ(events[3].values, (std::vector<long>{0, 50, 1}));
    EXPECT_EQ(events[4].values, (std::vector<long>{0, 51, 1}));

    // Enabling the device again starts a new recording.
    EnableRecorder(path);
    platform::MidiOutPort* third = platform::MidiOutOpen(device);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(platform::MidiOutSend(third, 0x90, 52, 1));
    EXPECT_TRUE(platform::MidiOutClose(third));
    events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 6u) << Describe(events);
    EXPECT_EQ(events[3].values, (std::vector<long>{0, 52, 1}));
}

TEST_F(AudioMidiOut, TheRecorderFailsToOpenWhereNoFileCanBeMade) {
    ScratchDir dir;
    EXPECT_EQ(platform::MidiOutOpen(EnableRecorder(dir.File("missing/folder.mid"))), nullptr);
}

TEST_F(AudioMidiOut, TheMapperOpensTheFirstDevice) {
    ScratchDir dir;
    const std::string path = dir.File("mapper.mid");
    const int device = EnableRecorder(path);
    platform::MidiOutPort* mapper = platform::MidiOutOpen(platform::kMidiMapperDevice);
    if (device > 0) {
        // A sequencer port comes first: the mapper plays there, and the recorder stays free.
        ASSERT_NE(mapper, nullptr);
        platform::MidiOutPort* recorder = platform::MidiOutOpen(device);
        EXPECT_NE(recorder, nullptr);
        EXPECT_TRUE(platform::MidiOutClose(recorder));
    } else {
        // With no sequencer port the recorder is the first device.
        ASSERT_NE(mapper, nullptr);
        EXPECT_TRUE(platform::MidiOutSend(mapper, 0x90, 60, 100));
        EXPECT_EQ(platform::MidiOutOpen(device), nullptr);  // already recording
    }
    platform::MidiOutReset(mapper);
    EXPECT_TRUE(platform::MidiOutClose(mapper));
    if (device == 0) {
        const std::vector<CsvEvent> events = ReadMidiCsv(path);
        ASSERT_EQ(events.size(), 7u) << Describe(events);
        EXPECT_EQ(events[3].type, "Note_on_c");
    }
}

TEST_F(AudioMidiOut, WithNoSequencerEverythingFailsQuietly) {
    if (platform::AlsaSequencerPresent()) GTEST_SKIP() << "this machine has an ALSA sequencer (/dev/snd/seq)";
    StderrCapture capture;
    EXPECT_TRUE(platform::AlsaMidiOutputPorts().empty());
    EXPECT_EQ(platform::MidiOutDeviceCount(), 0);
    EXPECT_EQ(platform::MidiOutOpen(platform::kMidiMapperDevice), nullptr);
    EXPECT_EQ(platform::MidiOutOpen(0), nullptr);
    platform::AlsaMidiOut direct;
    EXPECT_FALSE(direct.Open(14, 0));  // the usual "Midi Through" port
    EXPECT_FALSE(direct.IsOpen());
    const uint8_t note[] = {0x90, 60, 100};
    EXPECT_FALSE(direct.Send(note, 3));
    EXPECT_FALSE(direct.Close());
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(AudioMidiOut, SequencerPortsTakeNotesAndAResetWhenPresent) {
    if (!platform::AlsaSequencerPresent()) GTEST_SKIP() << "no ALSA sequencer here (/dev/snd/seq is missing)";
    const std::vector<platform::AlsaMidiPortInfo> ports = platform::AlsaMidiOutputPorts();
    if (ports.empty()) GTEST_SKIP() << "the sequencer has no port that accepts output";
    ASSERT_EQ(platform::MidiOutDeviceCount(), int(ports.size()));
    platform::MidiOutPort* port = platform::MidiOutOpen(0);
    ASSERT_NE(port, nullptr) << ports[0].name;
    EXPECT_TRUE(platform::MidiOutSend(port, 0xC0, 0, 0));
    EXPECT_TRUE(platform::MidiOutSend(port, 0x90, 60, 100));
    EXPECT_TRUE(platform::MidiOutSend(port, 0x80, 60, 0));
    platform::MidiOutReset(port);
    EXPECT_TRUE(platform::MidiOutClose(port));
}
