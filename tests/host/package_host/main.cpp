// Runs an engine in its own Qt window through the installed package: draws, reports a value,
// checks the picture, and answers a console read with the end-of-input message when it is told
// that one starts. Exit status 0 when everything is as expected.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>

#include <quorvan/engine.h>

namespace {

std::string gValue;

int16_t ReceiveValue(const char* text) {
    gValue = text;
    return 1;
}

// The parent: notes the read-state notifications and ends every read at once, as a host whose
// input has run dry does.
class HostWindow : public QWidget {
public:
    void* turtleWindow = nullptr;
    std::string readStates;

protected:
    bool event(QEvent* event) override {
        EngineWindowMessage m;
        if (!EngineReadWindowMessage(event, &m)) return QWidget::event(event);
        if (m.id == QUORVAN_MSG_INPUT_STATE) {
            readStates += std::to_string(m.wparam) + " ";
            if (m.wparam == QUORVAN_INPUT_READ_STARTS) {
                const EngineWindowMessage endInput{QUORVAN_MSG_END_INPUT, 0, 0};
                EnginePostWindowMessage(turtleWindow, &endInput);
            }
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    HostWindow window;
    window.resize(200, 200);

    EngineHandle engine = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    if (!engine) return 10;
    EngineExecute(engine, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveValue));
    EngineWindowParams params{&window, 99, 200, 200, 0};
    QWidget* turtleWindow = reinterpret_cast<QWidget*>(
        EngineExecute(engine, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)));
    if (!turtleWindow) return 11;
    window.turtleWindow = turtleWindow;
    window.show();

    std::strcpy(reinterpret_cast<char*>(EngineExecute(engine, QUORVAN_CMD_INPUT_BUFFER, 0)), "ht fd 50 3 + 4");
    EngineExecute(engine, QUORVAN_CMD_RUN, 0);

    // The surface is 201 x 201 and shows at offset (0, 0): turtle (0, 0) is pixel (100, 100), and the
    // line goes up to (100, 51).
    const QImage shot = turtleWindow->grab().toImage();
    const unsigned onLine = shot.pixel(100, 60) & 0xFFFFFF;
    const unsigned beside = shot.pixel(110, 60) & 0xFFFFFF;
    std::printf("value %s, line pixel %06x, pixel beside %06x\n", gValue.c_str(), onLine, beside);
    const bool drawn = gValue == "7" && onLine == 0x000000 && beside == 0xFFFFFF;

    std::strcpy(reinterpret_cast<char*>(EngineExecute(engine, QUORVAN_CMD_INPUT_BUFFER, 0)),
                "make \"a readlist make \"b readchar list [:a ascii :b]");
    EngineExecute(engine, QUORVAN_CMD_RUN, 0);
    std::printf("read states %s, value %s\n", window.readStates.c_str(), gValue.c_str());
    const bool read = window.readStates == "2 3 2 3 " && gValue == "[[] 10]";

    EngineExecute(engine, QUORVAN_CMD_DESTROY, 0);
    return drawn && read ? 0 : 1;
}
