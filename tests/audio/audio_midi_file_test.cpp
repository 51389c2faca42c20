// The Standard MIDI File recorder, read back with midicsv (which prints absolute times).
#include "platform/midi_file.h"
#include "tests/audio/audio_helpers.h"

#include <sys/wait.h>

namespace {

void Record(platform::MidiFileRecorder& recorder, uint32_t atMs, std::initializer_list<uint8_t> message) {
    const std::vector<uint8_t> bytes(message);
    recorder.Event(atMs, bytes.data(), bytes.size());
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\n";
    return text;
}

// The track length in the MTrk header must cover exactly the rest of the file, and the
// track must end with the end-of-track meta event.
void ExpectCompleteFile(const std::string& path) {
    const std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 22u + 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "MThd");
    EXPECT_EQ(std::string(bytes.begin() + 14, bytes.begin() + 18), "MTrk");
    const uint32_t length =
        uint32_t(bytes[18]) << 24 | uint32_t(bytes[19]) << 16 | uint32_t(bytes[20]) << 8 | bytes[21];
    EXPECT_EQ(length, bytes.size() - 22);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<uint8_t>{0xFF, 0x2F, 0x00}));
}

}  // namespace

TEST(AudioMidiFile, WritesFormatZeroOneTrackOneTickPerMillisecond) {
    ScratchDir dir;
    const std::string path = dir.File("tune.mid");
    platform::MidiFileRecorder recorder;
    const uint32_t start = 5000;
    ASSERT_TRUE(recorder.Open(path, start));
    Record(recorder, start + 0, {0xC0, 5});  // a program change has one data byte
    Record(recorder, start + 2, {0x90, 60, 127});
    Record(recorder, start + 502, {0x80, 60, 0});
    Record(recorder, start + 502, {0x9F, 62, 100});  // channel 16
    Record(recorder, start + 1252, {0x8F, 62, 0});
    ASSERT_TRUE(recorder.Close(start + 1300));
    EXPECT_FALSE(recorder.IsOpen());

    EXPECT_EQ(Describe(ReadMidiCsv(path)), Lines({
                                               "0, 0, Header, 0, 1, 1000",
                                               "1, 0, Start_track",
                                               "1, 0, Tempo, 1000000",
                                               "1, 0, Program_c, 0, 5",
                                               "1, 2, Note_on_c, 0, 60, 127",
                                               "1, 502, Note_off_c, 0, 60, 0",
                                               "1, 502, Note_on_c, 15, 62, 100",
                                               "1, 1252, Note_off_c, 15, 62, 0",
                                               "1, 1300, End_track",
                                               "0, 0, End_of_file",
                                           }));
    ExpectCompleteFile(path);
}

TEST(AudioMidiFile, DeltaTimesSurviveTheClockWrapAndNeedSeveralBytes) {
    ScratchDir dir;
    const std::string path = dir.File("wrap.mid");
    platform::MidiFileRecorder recorder;
    const uint32_t start = 0xFFFFFFF0u;  // 16 ms before the 32-bit clock wraps
    ASSERT_TRUE(recorder.Open(path, start));
    Record(recorder, start + 32, {0x90, 60, 100});                                  // across the wrap: 32
    Record(recorder, start + 32 + 127, {0x80, 60, 0});                              // the largest one-byte delta
    Record(recorder, start + 32 + 127 + 128, {0x90, 61, 100});                      // two bytes
    Record(recorder, start + 32 + 127 + 128 + 200000, {0x80, 61, 0});               // three bytes
    Record(recorder, start + 32 + 127 + 128 + 200000 + 0x03000000, {0x90, 62, 1});  // four bytes
    ASSERT_TRUE(recorder.Close(start + 32 + 127 + 128 + 200000 + 0x03000000));

    EXPECT_EQ(Describe(ReadMidiCsv(path)), Lines({
                                               "0, 0, Header, 0, 1, 1000",
                                               "1, 0, Start_track",
                                               "1, 0, Tempo, 1000000",
                                               "1, 32, Note_on_c, 0, 60, 100",
                                               "1, 159, Note_off_c, 0, 60, 0",
                                               "1, 287, Note_on_c, 0, 61, 100",
                                               "1, 200287, Note_off_c, 0, 61, 0",
                                               "1, 50531935, Note_on_c, 0, 62, 1",
                                               "1, 50531935, End_track",
                                               "0, 0, End_of_file",
                                           }));
}

TEST(AudioMidiFile, AnEventStampedBeforeThePreviousOneKeepsItsPlace) {
    ScratchDir dir;
    const std::string path = dir.File("order.mid");
    platform::MidiFileRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, 0));
    Record(recorder, 100, {0x90, 60, 100});
    Record(recorder, 90, {0x80, 60, 0});
    Record(recorder, 150, {0x90, 64, 100});
    ASSERT_TRUE(recorder.Close(160));
    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 8u) << Describe(events);
    EXPECT_EQ(events[3].time, 100);
    EXPECT_EQ(events[4].time, 100);
    EXPECT_EQ(events[5].time, 150);
    EXPECT_EQ(events[6].time, 160);
}

TEST(AudioMidiFile, DestroyingAnOpenRecorderCompletesTheFile) {
    ScratchDir dir;
    const std::string path = dir.File("dropped.mid");
    {
        platform::MidiFileRecorder recorder;
        ASSERT_TRUE(recorder.Open(path, 0));
        Record(recorder, 40, {0x90, 60, 100});
        Record(recorder, 90, {0x80, 60, 0});
    }
    ExpectCompleteFile(path);
    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 7u) << Describe(events);
    EXPECT_EQ(events[5].type, "End_track");
    EXPECT_EQ(events[5].time, 90);  // at the latest event
}

TEST(AudioMidiFile, ProgramEndCompletesARecordingLeftOpen) {
    ScratchDir dir;
    const std::string path = dir.File("exit.mid");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Made on the heap and never destroyed: only the exit handler can finish the file.
        auto* recorder = new platform::MidiFileRecorder();
        if (!recorder->Open(path, 0)) _exit(3);
        Record(*recorder, 10, {0x90, 67, 100});
        Record(*recorder, 510, {0x80, 67, 0});
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectCompleteFile(path);
    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 7u) << Describe(events);
    EXPECT_EQ(events[3].type, "Note_on_c");
    EXPECT_EQ(events[4].type, "Note_off_c");
    EXPECT_EQ(events[4].time, 510);
}

TEST(AudioMidiFile, OpenFailsForAnUncreatablePathAndWhileRecording) {
    ScratchDir dir;
    platform::MidiFileRecorder recorder;
    EXPECT_FALSE(recorder.Open(dir.File("no-such-folder/tune.mid"), 0));
    EXPECT_FALSE(recorder.IsOpen());
    EXPECT_FALSE(recorder.Close(0));

    ASSERT_TRUE(recorder.Open(dir.File("first.mid"), 0));
    EXPECT_FALSE(recorder.Open(dir.File("second.mid"), 0));
    EXPECT_TRUE(recorder.Close(0));
    EXPECT_FALSE(std::filesystem::exists(dir.File("second.mid")));

    // Started anew, a recorder records into another file.
    recorder.StartAnew();
    ASSERT_TRUE(recorder.Open(dir.File("second.mid"), 1000));
    Record(recorder, 1003, {0x90, 60, 1});
    ASSERT_TRUE(recorder.Close(1003));
    const std::vector<CsvEvent> events = ReadMidiCsv(dir.File("second.mid"));
    ASSERT_EQ(events.size(), 6u) << Describe(events);
    EXPECT_EQ(events[3].time, 3);
}

// Sessions into the same file follow one another: each begins where the one before it ended,
// and the file is complete after every close and untouched while a session is open.
TEST(AudioMidiFile, EverySessionIsKeptInOrder) {
    ScratchDir dir;
    const std::string path = dir.File("sessions.mid");
    platform::MidiFileRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, 0));
    Record(recorder, 10, {0x90, 60, 100});
    ASSERT_TRUE(recorder.Close(50));  // 40 ms after the note: that much time ends the session
    ExpectCompleteFile(path);
    const std::vector<uint8_t> afterFirst = FileBytes(path);

    ASSERT_TRUE(recorder.Open(path, 1000));
    Record(recorder, 1005, {0x90, 62, 100});
    EXPECT_EQ(FileBytes(path), afterFirst);  // nothing written until the session ends
    ASSERT_TRUE(recorder.Close(1005));
    ExpectCompleteFile(path);
    const std::vector<CsvEvent> events = ReadMidiCsv(path);
    ASSERT_EQ(events.size(), 7u) << Describe(events);
    EXPECT_EQ(events[3].values, (std::vector<long>{0, 60, 100}));
    EXPECT_EQ(events[3].time, 10);
    EXPECT_EQ(events[4].values, (std::vector<long>{0, 62, 100}));
    EXPECT_EQ(events[4].time, 55);  // 10, then the first session's last 40, then 5 into the second
    EXPECT_EQ(events[5].type, "End_track");
}
