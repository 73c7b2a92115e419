// The baseline of the shell's process figures: a minimal Qt window program that, like the shell
// with --screenshot, shows a window, renders it to a PNG once it has painted, and exits.
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>

namespace {

class Window : public QLabel
{
public:
    explicit Window(QString path) : QLabel(QStringLiteral("Harrier-Desk")), m_path(std::move(path)) {}

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QLabel::event(event);
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The same record of the first frame as the shell's.
                    QFile frame(qEnvironmentVariable("HARRIER_DESK_FIRST_FRAME_FILE"));
                    if (!frame.fileName().isEmpty() && frame.open(QIODevice::WriteOnly | QIODevice::Truncate))
                        frame.write(
                            QByteArray::number(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
                    QApplication::exit(grab().save(m_path, "PNG") ? 0 : 1);
                },
                Qt::QueuedConnection);
        }
        return handled;
    }

private:
    QString m_path;
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Window window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("minimal.png"));
    window.resize(800, 650);
    window.show();
    return app.exec();
}
