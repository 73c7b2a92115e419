// How long the configuration dialog takes to build and to open, as the operator waits for it.
#include <QSystem.h>
#include <QSystemConfigDlg.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <cstdio>

namespace {

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper
// middle value: 20 samples yield index 10, the eleventh smallest.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Text that atoi reads as 0 still gives one round, so the maxima below have a sample to
    // dereference.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 20;

    QElapsedTimer timer;
    timer.start();
    // Called ahead of the loop so that this one-time cost stays out of the first construction
    // sample.
    QSystem::GetInstance(); // the store loads once per process
    const double storeMs = timer.nsecsElapsed() / 1e6;

    QVector<double> build, open;
    for (int i = 0; i < rounds; ++i) {
        timer.restart();
        auto* dialog = new QSystemConfigDlg;
        build << timer.nsecsElapsed() / 1e6;
        timer.restart();
        dialog->InitDisplayPos();
        dialog->open();
        // open() returns without waiting for the dialog, so pending show and paint events are
        // handled here, inside the timed span.
        QCoreApplication::processEvents();
        open << timer.nsecsElapsed() / 1e6;
        // Deleted after both samples are taken, so teardown counts in neither.
        delete dialog;
    }
    std::printf("settings store first load: %.2f ms\n", storeMs);
    std::printf("dialog construction: median %.2f ms, max %.2f ms over %d rounds\n", median(build),
                *std::max_element(build.begin(), build.end()), rounds);
    std::printf("dialog open (load pages, show, first paint): median %.2f ms, max %.2f ms\n", median(open),
                *std::max_element(open.begin(), open.end()));
    return 0;
}
