// What the configuration dialog costs next to what plain Qt costs for the same work, each figure
// measured against its baseline in the same run, the two alternating round by round:
//   open    construct + load + show + first paint, against a plain QScrollArea tree built from
//           the dialog's own widget census (kinds, texts, list entries, line-edit actions, shown
//           or hidden, layouts)
//   reopen  hide, load + show + first paint again, against hiding and showing the plain tree
//   apply   the "Apply" button, against writing the same bytes through QSaveFile
//   search  a word typed letter by letter into the search field, each keystroke through to the
//           painted frame, against the same keystrokes into a line edit of the plain tree
// With "open [rounds]", "apply [rounds]" or "search [rounds]" it runs only those rounds, for a
// profiler.
// With "processes SHELL MINIMAL" it instead runs the client shell and a minimal Qt window
// program, each rendering its window to a PNG, and compares peak RSS and whole-process time.
#include <QSystem.h>
#include <QSystemConfigDlg.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

double Median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

struct Row
{
    const char* name;
    QVector<double> measured;
    QVector<double> baseline;
    const char* unit;
    const char* baselineName;
};

void PrintRows(const QVector<Row>& rows)
{
    std::printf("| figure | median | baseline | baseline median | ratio |\n");
    std::printf("|---|---:|---|---:|---:|\n");
    for (const Row& row : rows) {
        const double m = Median(row.measured);
        const double b = Median(row.baseline);
        if (m <= 0 || b <= 0) { // a program that does not report the figure
            std::printf("| %s | n/a | %s | n/a | n/a |\n", row.name, row.baselineName);
            continue;
        }
        std::printf("| %s | %.2f %s | %s | %.2f %s | %.2f× |\n", row.name, m, row.unit, row.baselineName, b,
                    row.unit, b > 0 ? m / b : 0.0);
    }
    std::fflush(stdout);
}

// Processes events until the window has painted once; the whole frame is painted within the
// event that delivered its first paint.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    ~FirstPaint() override { m_window->removeEventFilter(this); }
    void Wait()
    {
        while (!m_painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_window;
    bool m_painted = false;
};

// ---- The plain tree: the same kinds of widget with the same contents, nothing of the module.

enum class Kind
{
    Widget,
    Frame,
    Label,
    PushButton,
    CheckBox,
    RadioButton,
    LineEdit,
    ComboBox,
    TimeEdit,
    ScrollArea,
};

struct Census
{
    Kind kind = Kind::Widget;
    QString text;
    QStringList entries;
    int actions = 0;
    bool hidden = false;
    bool checkable = false;
    QSize minimum, maximum;
    int layout = -1; // -1 none, else QBoxLayout::Direction, 99 grid
    QVector<Census> children;
};

Kind KindOf(const QWidget* widget)
{
    if (qobject_cast<const QScrollArea*>(widget))
        return Kind::ScrollArea;
    if (qobject_cast<const QComboBox*>(widget))
        return Kind::ComboBox;
    if (qobject_cast<const QTimeEdit*>(widget))
        return Kind::TimeEdit;
    if (qobject_cast<const QLineEdit*>(widget))
        return Kind::LineEdit;
    if (qobject_cast<const QCheckBox*>(widget))
        return Kind::CheckBox;
    if (qobject_cast<const QRadioButton*>(widget))
        return Kind::RadioButton;
    if (qobject_cast<const QPushButton*>(widget))
        return Kind::PushButton;
    if (qobject_cast<const QLabel*>(widget))
        return Kind::Label;
    if (qobject_cast<const QFrame*>(widget))
        return Kind::Frame;
    return Kind::Widget;
}

Census TakeCensus(const QWidget* widget)
{
    Census census;
    census.kind = KindOf(widget);
    census.hidden = widget->isHidden();
    census.minimum = widget->minimumSize();
    census.maximum = widget->maximumSize();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        census.text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        census.text = button->text();
        census.checkable = button->isCheckable();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        census.text = edit->text();
        census.actions = edit->actions().size();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            census.entries << combo->itemText(i);
    }
    if (auto* box = qobject_cast<const QBoxLayout*>(widget->layout()))
        census.layout = box->direction();
    else if (widget->layout())
        census.layout = 99;
    QList<QWidget*> children;
    if (census.kind == Kind::ScrollArea) {
        if (QWidget* inner = static_cast<const QScrollArea*>(widget)->widget())
            children << inner;
    } else if (census.kind == Kind::Widget || census.kind == Kind::Frame) {
        children = widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QWidget* child : qAsConst(children)) {
        if (!child->isWindow())
            census.children << TakeCensus(child);
    }
    return census;
}

int CountWidgets(const Census& census)
{
    int n = 1;
    for (const Census& child : census.children)
        n += CountWidgets(child);
    return n;
}

QWidget* BuildPlain(const Census& census, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (census.kind) {
    case Kind::Widget:
        widget = new QWidget(parent);
        break;
    case Kind::Frame:
        widget = new QFrame(parent);
        break;
    case Kind::Label:
        widget = new QLabel(census.text, parent);
        break;
    case Kind::PushButton: {
        auto* button = new QPushButton(census.text, parent);
        button->setCheckable(census.checkable);
        widget = button;
        break;
    }
    case Kind::CheckBox:
        widget = new QCheckBox(census.text, parent);
        break;
    case Kind::RadioButton:
        widget = new QRadioButton(census.text, parent);
        break;
    case Kind::LineEdit: {
        auto* edit = new QLineEdit(census.text, parent);
        // A plain program makes such an icon once and shares it.
        static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
        for (int i = 0; i < census.actions; ++i)
            edit->addAction(icon, QLineEdit::TrailingPosition);
        widget = edit;
        break;
    }
    case Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->addItems(census.entries);
        widget = combo;
        break;
    }
    case Kind::TimeEdit:
        widget = new QTimeEdit(parent);
        break;
    case Kind::ScrollArea:
        widget = new QScrollArea(parent);
        break;
    }
    widget->setMinimumSize(census.minimum);
    widget->setMaximumSize(census.maximum);
    QLayout* layout = nullptr;
    if (census.layout == 99)
        layout = new QGridLayout(widget);
    else if (census.layout >= 0)
        layout = new QBoxLayout(QBoxLayout::Direction(census.layout), widget);
    for (const Census& child : census.children) {
        if (census.kind == Kind::ScrollArea) {
            auto* area = static_cast<QScrollArea*>(widget);
            area->setWidgetResizable(true);
            area->setWidget(BuildPlain(child, nullptr));
            continue;
        }
        QWidget* built = BuildPlain(child, widget);
        if (layout)
            layout->addWidget(built);
    }
    if (census.hidden && parent)
        widget->hide();
    return widget;
}

// ---- In-process figures

void OpenDialog(QSystemConfigDlg* dialog)
{
    FirstPaint paint(dialog);
    dialog->InitDisplayPos();
    dialog->open();
    paint.Wait();
}

void OpenPlain(QWidget* window)
{
    FirstPaint paint(window);
    window->setGeometry(100, 100, 800, 650);
    window->show();
    paint.Wait();
}

// One measured open, by a name of its own: scripts/bench-open-cost.sh counts the instructions
// run inside it.
Q_NEVER_INLINE QSystemConfigDlg* OpenNewDialog()
{
    auto* dialog = new QSystemConfigDlg;
    OpenDialog(dialog);
    return dialog;
}

double TimeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

QPushButton* ApplyButton(QWidget* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("btnApply"));
}

// One keystroke as the operator types it, through to the painted frame.
void TypeKey(QWidget* field, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &press);
    QCoreApplication::sendEvent(field, &release);
    QCoreApplication::processEvents();
}

// The word typed: it is found on several pages (labels, keywords, list entries).
const char kSearchWord[] = "recording";

QVector<Row> SearchRows(int rounds, const Census& census)
{
    Row first{"search, first keystroke (indexes the rows)", {}, {}, "ms", "plain QLineEdit keystroke"};
    Row each{"search per keystroke (typing \"recording\")", {}, {}, "ms", "plain QLineEdit keystroke"};
    QSystemConfigDlg dialog;
    OpenDialog(&dialog);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("editSettingsSearch"));
    QWidget* plain = BuildPlain(census, nullptr);
    OpenPlain(plain);
    auto* plainField = plain->findChild<QLineEdit*>();
    if (!field || !plainField) {
        std::fprintf(stderr, "no search field\n");
        delete plain;
        return {};
    }
    const QString word = QString::fromLatin1(kSearchWord);
    for (int i = 0; i < rounds + 1; ++i) {
        field->clear();
        plainField->clear();
        QCoreApplication::processEvents();
        for (int letter = 0; letter < word.size(); ++letter) {
            const double d = TimeMs([&] { TypeKey(field, word.at(letter)); });
            const double p = TimeMs([&] { TypeKey(plainField, word.at(letter)); });
            if (i == 0) // the first round warms caches for both
                continue;
            if (letter == 0) {
                first.measured << d;
                first.baseline << p;
            }
            each.measured << d;
            each.baseline << p;
        }
    }
    delete plain;
    return {first, each};
}

int RunInProcess(int rounds, bool openOnly, bool applyOnly, bool searchOnly)
{
    QVector<Row> rows;
    const double storeMs = TimeMs([] { QSystem::GetInstance(); }); // the store loads once per process
    // Both passwords set, so that an apply has something for the credential store.
    QSystem::GetInstance()->strSMTPPassword = QStringLiteral("bench-alarm-secret");
    QSystem::GetInstance()->strAttSMTPPassword = QStringLiteral("bench-attendance-secret");

    Census census;
    if (!applyOnly) {
        QSystemConfigDlg dialog;
        OpenDialog(&dialog);
        census = TakeCensus(&dialog);
    }
    std::printf("dialog census: %d widgets; settings store first load %.2f ms\n\n", CountWidgets(census),
                storeMs);
    if (searchOnly) {
        PrintRows(SearchRows(rounds, census));
        return 0;
    }

    Row open{"open (construct, load, show, first paint)", {}, {}, "ms", "plain QScrollArea tree"};
    Row reopen{"re-open (load, show, first paint)", {}, {}, "ms", "plain tree hide/show"};
    for (int i = 0; i < (applyOnly ? 0 : rounds + 1); ++i) {
        QSystemConfigDlg* dialog = nullptr;
        const double d = TimeMs([&] { dialog = OpenNewDialog(); });
        QWidget* plain = nullptr;
        const double p = TimeMs([&] {
            plain = BuildPlain(census, nullptr);
            OpenPlain(plain);
        });
        dialog->hide();
        plain->hide();
        QCoreApplication::processEvents();
        const double rd = TimeMs([&] { OpenDialog(dialog); });
        const double rp = TimeMs([&] {
            plain->hide();
            OpenPlain(plain);
        });
        if (i > 0) { // the first round warms caches for both
            open.measured << d;
            open.baseline << p;
            reopen.measured << rd;
            reopen.baseline << rp;
        }
        delete dialog;
        delete plain;
    }
    if (!applyOnly)
        rows << open << reopen << SearchRows(rounds, census);
    if (openOnly) {
        PrintRows(rows);
        return 0;
    }

    // Apply: the dialog's own files against the same bytes through QSaveFile.
    auto* dialog = new QSystemConfigDlg;
    OpenDialog(dialog);
    ApplyButton(dialog)->click();
    QCoreApplication::processEvents();
    const QDir config(QString::fromLocal8Bit(qgetenv("HARRIER_DESK_HOME")) + QStringLiteral("/Config"));
    QVector<QPair<QString, QByteArray>> files;
    for (const QString& name : config.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(config.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.append({name, file.readAll()});
    }
    QTemporaryDir plainDir;
    Row apply{"apply (\"Apply\", nothing changed)", {}, {}, "ms", "QSaveFile of the same bytes"};
    for (int i = 0; i < rounds + 1; ++i) {
        const double d = TimeMs([&] {
            ApplyButton(dialog)->click();
            QCoreApplication::processEvents();
        });
        const double p = TimeMs([&] {
            for (const auto& file : qAsConst(files)) {
                QSaveFile out(plainDir.filePath(file.first));
                if (out.open(QIODevice::WriteOnly))
                    out.write(file.second);
                out.commit();
            }
        });
        if (i > 0) {
            apply.measured << d;
            apply.baseline << p;
        }
    }
    delete dialog;
    const QByteArray keyring = qgetenv("HARRIER_BENCH_KEYRING");
    if (!keyring.isEmpty())
        apply.name = keyring == "throwaway" ? "apply with a throwaway keyring" : "apply";
    else
        apply.name = "apply, no keyring reachable";
    rows << apply;
    std::printf("%d files per apply: ", int(files.size()));
    for (const auto& file : qAsConst(files))
        std::printf("%s (%d bytes) ", qPrintable(file.first), int(file.second.size()));
    std::printf("\n\n");
    PrintRows(rows);
    return 0;
}

// ---- Whole processes

struct ProcessFigures
{
    double ms = 0;      // start to exit
    double frameMs = 0; // start to the first painted frame
    double rssMiB = 0;
    bool ok = false;
};

ProcessFigures RunProcess(const QStringList& command, const QString& frameFile)
{
    QFile::remove(frameFile);
    qputenv("HARRIER_DESK_FIRST_FRAME_FILE", QFile::encodeName(frameFile));
    QVector<QByteArray> storage;
    for (const QString& part : command)
        storage << part.toLocal8Bit();
    QVector<char*> argv;
    for (QByteArray& part : storage)
        argv << part.data();
    argv << nullptr;
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ProcessFigures figures;
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return figures;
    clock_gettime(CLOCK_MONOTONIC, &end);
    figures.ms = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    figures.rssMiB = usage.ru_maxrss / 1024.0;
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The programs take the time with the same monotonic clock (QDeadlineTimer's).
    QFile frame(frameFile);
    const qint64 frameNs = frame.open(QIODevice::ReadOnly) ? frame.readAll().toLongLong() : 0;
    const qint64 startNs = qint64(start.tv_sec) * 1000000000 + start.tv_nsec;
    figures.frameMs = frameNs > startNs ? (frameNs - startNs) / 1e6 : 0;
    return figures;
}

int RunProcesses(const QString& shell, const QString& minimal, int rounds)
{
    QTemporaryDir home;
    const QString shot = home.filePath(QStringLiteral("shot.png"));
    Row rss{"shell peak RSS (dialog open)", {}, {}, "MiB", "minimal Qt window program"};
    Row frame{"shell process start to first frame", {}, {}, "ms", "minimal Qt window program"};
    Row whole{"shell whole run (first frame, PNG, exit)", {}, {}, "ms", "minimal Qt window program"};
    const QString frameFile = home.filePath(QStringLiteral("frame"));
    for (int i = 0; i < rounds + 1; ++i) {
        const ProcessFigures s = RunProcess(
            {shell, QStringLiteral("--home"), home.path(), QStringLiteral("--screenshot"), shot}, frameFile);
        const ProcessFigures m = RunProcess({minimal, shot}, frameFile);
        if (!s.ok || !m.ok) {
            std::fprintf(stderr, "a program failed: %s %s\n", s.ok ? "" : qPrintable(shell),
                         m.ok ? "" : qPrintable(minimal));
            return 1;
        }
        if (i == 0)
            continue;
        rss.measured << s.rssMiB;
        rss.baseline << m.rssMiB;
        frame.measured << s.frameMs;
        frame.baseline << m.frameMs;
        whole.measured << s.ms;
        whole.baseline << m.ms;
    }
    PrintRows({rss, frame, whole});
    const double extra = Median(rss.measured) - Median(rss.baseline);
    std::printf("\nshell RSS above the minimal program: %.1f MiB\n", extra);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], "processes") == 0) {
        const int rounds = argc > 4 ? qMax(1, atoi(argv[4])) : 10;
        return RunProcesses(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), rounds);
    }
    QTemporaryDir home;
    qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // "open N", "apply N" or "search N" runs only those rounds, for a profiler to see nothing else.
    const bool openOnly = argc > 1 && qstrcmp(argv[1], "open") == 0;
    const bool applyOnly = argc > 1 && qstrcmp(argv[1], "apply") == 0;
    const bool searchOnly = argc > 1 && qstrcmp(argv[1], "search") == 0;
    const int roundsArg = openOnly || applyOnly || searchOnly ? 2 : 1;
    const int rounds = argc > roundsArg ? qMax(1, atoi(argv[roundsArg])) : 15;
    return RunInProcess(rounds, openOnly, applyOnly, searchOnly);
}
