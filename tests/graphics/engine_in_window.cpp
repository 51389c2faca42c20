#include "tests/graphics/engine_in_window.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/host/engine.h"
#include "engine/host/engine_extras.h"
#include "platform/window.h"
#include "platform/window_messages.h"

namespace {

// The engine's callbacks are plain functions: they reach the run under way through this.
RunOutcome* outcome = nullptr;

int16_t ReceiveValue(const char* text) {
    if (outcome) outcome->value = text;
    return 1;
}

void ReceiveNotice(void*, const char* text) {
    if (outcome) outcome->notices.emplace_back(text);
}

}  // namespace

// The host window: takes the turtle window's notifications.
class RecordingParent : public QWidget {
public:
    explicit RecordingParent(EngineInWindow& owner) : owner_(owner) {}

protected:
    bool event(QEvent* event) override {
        platform::WindowMessage m;
        if (platform::DecodeWindowMessage(event, m)) {
            if (m.id == platform::kTwmInputState) {
                owner_.inputStates.push_back(m.wparam);
                if (m.wparam == 2) owner_.ReadStarted();
            }
            return true;
        }
        return QWidget::event(event);
    }

private:
    EngineInWindow& owner_;
};

EngineInWindow::EngineInWindow(int width, int height) {
    if (!QApplication::instance()) throw std::runtime_error("the tests' QApplication is missing");
    parent_ = std::make_unique<RecordingParent>(*this);
    parent_->resize(width, height);
    parent_->show();
    parent_->activateWindow();
    (void)QTest::qWaitForWindowActive(parent_.get());
    engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    EngineSetNoticeReceiver(engine_, ReceiveNotice, nullptr);
    EngineExecute(engine_, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveValue));
    EngineWindowParams params{parent_.get(), 99, uint32_t(width), uint32_t(height), 0};
    if (!EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)))
        throw std::runtime_error("no turtle window");
    EngineExecute(engine_, QUORVAN_CMD_SET_HOOK_FIRED, 1);
}

EngineInWindow::~EngineInWindow() {
    EngineExecute(engine_, QUORVAN_CMD_DESTROY, 0);
    parent_.reset();
}

RunOutcome EngineInWindow::Run(const std::string& text) {
    RunOutcome result;
    outcome = &result;
    char* buffer = reinterpret_cast<char*>(EngineExecute(engine_, QUORVAN_CMD_INPUT_BUFFER, 0));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    EngineExecute(engine_, QUORVAN_CMD_RUN, 0);
    outcome = nullptr;
    return result;
}

void EngineInWindow::TypeOnRead(std::string keys, std::function<void()> then) {
    keys_ = std::move(keys);
    keysAtOnce_ = false;
    then_ = std::move(then);
}

void EngineInWindow::TypeAtOnceOnRead(std::string keys) {
    keys_ = std::move(keys);
    keysAtOnce_ = true;
    then_ = nullptr;
}

void EngineInWindow::ReadStarted() {
    if (keysAtOnce_) {
        for (char c : keys_) QTest::keyClick(TurtleWidget(), c);
        return;
    }
    QTimer::singleShot(0, parent_.get(), [this] { TypeNext(0); });
}

void EngineInWindow::TypeNext(size_t index) {
    // As a person types: each key once the console waits for it, having taken the one before.
    if (!Window().reading) return;
    if (!Window().waiting) {
        QTimer::singleShot(1, parent_.get(), [this, index] { TypeNext(index); });
        return;
    }
    platform::TurtleWindow* window = Window().window;
    enabledWhileReading = platform::TurtleWindowEnabled(window);
    focusedWhileReading = platform::TurtleWindowHasFocus(window);
    caretWhileReading = platform::CaretVisible(window);
    if (index < keys_.size()) {
        QTest::keyClick(TurtleWidget(), keys_[index]);
        QTimer::singleShot(0, parent_.get(), [this, index] { TypeNext(index + 1); });
    } else if (then_) {
        then_();
    }
}

Interp& EngineInWindow::I() { return engine_->interp; }
TurtleWindowRecord& EngineInWindow::Window() { return *engine_->interp.graphics.window; }
const platform::BackingSurface& EngineInWindow::Surface() { return *Window().surface; }
QWidget* EngineInWindow::TurtleWidget() { return static_cast<QWidget*>(engine_->interp.host.turtleWindow); }
void EngineInWindow::Stop() { EngineExecute(engine_, QUORVAN_CMD_STOP, 0); }
void EngineInWindow::EndInput() {
    platform::PostWindowMessage(TurtleWidget(), platform::WindowMessage{platform::kTwmEndInput, 0, 0});
}

std::string EngineInWindow::SavePng(const std::string& name, int scale) {
    const std::filesystem::path dir = std::filesystem::path(QUORVAN_BINARY_DIR) / "test-pictures";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    Surface().SavePng(path.c_str());
    if (scale > 1) {
        const QImage image(QString::fromStdString(path));
        image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(QString::fromStdString(path));
    }
    return path;
}

std::vector<std::string> PictureRows(const platform::BackingSurface& s, platform::Rect box, platform::Rgb background,
                                     platform::Rgb ink, platform::Rgb fill) {
    std::vector<std::string> rows;
    for (int y = box.top; y < box.bottom; ++y) {
        std::string row;
        for (int x = box.left; x < box.right; ++x) {
            const platform::Rgb c = s.Pixel(x, y);
            row += c == background ? ' ' : c == ink ? '#' : c == fill ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<platform::BackingSurface> ConsolePicture(const TurtleWindowRecord& w,
                                                         const std::vector<PlacedText>& texts) {
    auto s = std::make_unique<platform::BackingSurface>(w.surfaceWidth, w.surfaceHeight);
    for (const PlacedText& t : texts)
        s->TextOut({w.textLeft + t.column * w.charWidth, w.textTop + t.row * w.lineHeight}, t.text, w.consoleFont,
                   t.color);
    return s;
}

::testing::AssertionResult SamePixels(const platform::BackingSurface& a, const platform::BackingSurface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

std::vector<platform::Rgb> AllPixels(const platform::BackingSurface& s) {
    std::vector<platform::Rgb> pixels;
    pixels.reserve(size_t(s.Width()) * size_t(s.Height()));
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) pixels.push_back(s.Pixel(x, y));
    return pixels;
}

platform::Rect InkBox(const platform::BackingSurface& s, platform::Rgb background) {
    platform::Rect box;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != background) box = platform::United(box, {x, y, x + 1, y + 1});
    return box;
}
