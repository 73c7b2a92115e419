#include "LxMessageNotify.h"

#include "OperatorNotice.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

namespace {

constexpr int kNoticeWidth = 280;
constexpr int kNoticeMargin = 12;
constexpr int kFadeMs = 400;

const char* const kNoticeName = "LxMessageNotice";
const char* const kNoticeKey = "lxNoticeKey";
const char* const kNoticeTimer = "LxMessageNoticeStay";

// The live notices, oldest first, so a new one stacks above them.
QList<QPointer<QWidget>>& LiveNotices()
{
    static QList<QPointer<QWidget>> notices;
    return notices;
}

QRect HostArea(QWidget* host)
{
    if (host)
        return host->frameGeometry();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 800, 600);
}

void StackNotices(QWidget* host)
{
    const QRect area = HostArea(host);
    int bottom = area.bottom() - kNoticeMargin;
    auto& notices = LiveNotices();
    for (int i = notices.size() - 1; i >= 0; --i) {
        QWidget* notice = notices.at(i);
        if (!notice)
            continue;
        notice->move(area.right() - kNoticeMargin - notice->width(), bottom - notice->height());
        bottom -= notice->height() + kNoticeMargin / 2;
    }
}

// The platform layers below the toolkit tell the operator through OperatorNotice; their notices
// show here, installed when the library is loaded.
[[maybe_unused]] const bool g_noticeReceiverInstalled = [] {
    OperatorNotice::SetReceiver(
        [](const QString& text) { LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text); });
    return true;
}();

} // namespace

template <> LxMessageNotify* LxSingleton<LxMessageNotify>::Instance()
{
    // Lives to the end of the process: deleting it with qApp would destroy widgets after the
    // application is gone.
    static LxMessageNotify* instance = new LxMessageNotify;
    return instance;
}

LxMessageNotify::LxMessageNotify() = default;

LxMessageNotify::~LxMessageNotify()
{
    if (QCoreApplication::instance())
        delete m_busyBar.data();
}

void LxMessageNotify::AddTextNotification(const QString& text, const QString& title)
{
    ShowNotice(Text, title, QString(), text);
}

void LxMessageNotify::AddPictureNotification(const QString& path, const QString& text)
{
    ShowNotice(Picture, QString(), path, text);
}

void LxMessageNotify::AddRecordNotification(const QString& path, const QString& text)
{
    ShowNotice(Record, QString(), path, text);
}

void LxMessageNotify::AddFileNotification(const QString& path, const QString& text)
{
    ShowNotice(File, QString(), path, text);
}

void LxMessageNotify::AddNotification(int kind, const QString& path, const QString& text)
{
    switch (kind) {
    case Picture:
        AddPictureNotification(path, text);
        break;
    case Record:
        AddRecordNotification(path, text);
        break;
    case File:
        AddFileNotification(path, text);
        break;
    default:
        AddTextNotification(text);
        break;
    }
}

void LxMessageNotify::ShowModalProgressBar(bool shown)
{
    if (shown) {
        QWidget* host = HostWindow();
        // The bar, once shown, may itself be the active window.
        if (m_busyBar && host == m_busyBar.data())
            host = m_busyBar->parentWidget();
        // Made once per host and hidden between saves: every save shows it, and a new window
        // each time costs more than the save itself.
        if (m_busyBar && m_busyBar->parentWidget() != host)
            delete m_busyBar.data();
        if (!m_busyBar) {
            auto* bar = new QDialog(host, Qt::Dialog | Qt::FramelessWindowHint);
            bar->setObjectName(QStringLiteral("LxModalProgressBar"));
            bar->setWindowModality(Qt::ApplicationModal);
            auto* layout = new QVBoxLayout(bar);
            auto* progress = new QProgressBar(bar);
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setFixedWidth(240);
            layout->addWidget(progress);
            bar->adjustSize();
            m_busyBar = bar;
        }
        if (!m_busyBar->isVisible()) {
            const QRect area = HostArea(host);
            m_busyBar->move(area.center() - QPoint(m_busyBar->width() / 2, m_busyBar->height() / 2));
        }
        m_busyBar->show();
        m_busyBar->raise();
    } else if (m_busyBar) {
        m_busyBar->hide();
    }
    emit SignalModalProgressBar(shown);
}

bool LxMessageNotify::IsModalProgressBarShown() const
{
    return m_busyBar && m_busyBar->isVisible();
}

void LxMessageNotify::SetHostWindow(QWidget* window)
{
    m_host = window;
}

void LxMessageNotify::SetDisplayTime(int ms)
{
    m_displayTime = qMax(0, ms);
}

void LxMessageNotify::ShowNotice(int kind, const QString& title, const QString& path, const QString& text)
{
    emit SignalNotified(kind, path, text);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;

    QWidget* host = HostWindow();
    // The same notice again while it is still shown (a second "Apply", say) only stays
    // longer: a new window per repeat costs more than the work it reports, and stacks copies.
    const QStringList key{QString::number(kind), title, path, text};
    QWidget* newest = LiveNotices().isEmpty() ? nullptr : LiveNotices().constLast().data();
    if (newest && newest->isVisible() && newest->parentWidget() == host &&
        newest->property(kNoticeKey).toStringList() == key) {
        if (auto* stay = newest->findChild<QTimer*>(QString::fromLatin1(kNoticeTimer))) {
            stay->start(m_displayTime);
            return;
        }
    }

    auto* notice = new QFrame(host, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                        Qt::WindowDoesNotAcceptFocus);
    notice->setObjectName(QString::fromLatin1(kNoticeName));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setFixedWidth(kNoticeWidth);

    auto* layout = new QVBoxLayout(notice);
    if (!title.isEmpty()) {
        auto* titleLabel = new QLabel(title, notice);
        titleLabel->setObjectName(QStringLiteral("LxMessageNoticeTitle"));
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
        layout->addWidget(titleLabel);
    }
    auto* textLabel = new QLabel(text, notice);
    textLabel->setObjectName(QStringLiteral("LxMessageNoticeText"));
    textLabel->setWordWrap(true);
    layout->addWidget(textLabel);
    if (!path.isEmpty()) {
        auto* fileLabel = new QLabel(QFileInfo(path).fileName(), notice);
        fileLabel->setObjectName(QStringLiteral("LxMessageNoticeFile"));
        fileLabel->setToolTip(path);
        layout->addWidget(fileLabel);
    }
    notice->adjustSize();

    LiveNotices().removeAll(QPointer<QWidget>());
    LiveNotices().append(notice);
    StackNotices(host);
    notice->show();

    notice->setProperty(kNoticeKey, key);
    auto* stay = new QTimer(notice);
    stay->setObjectName(QString::fromLatin1(kNoticeTimer));
    stay->setSingleShot(true);
    QObject::connect(stay, &QTimer::timeout, notice, [notice]() {
        // A fading notice is not brought back; a repeat gets a new one.
        notice->setProperty(kNoticeKey, QVariant());
        auto* fade = new QPropertyAnimation(notice, "windowOpacity", notice);
        fade->setDuration(kFadeMs);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        QObject::connect(fade, &QPropertyAnimation::finished, notice, [notice]() {
            // Restack here rather than on destruction: a host being destroyed takes its
            // notices with it and must not be asked for its geometry.
            LiveNotices().removeAll(QPointer<QWidget>(notice));
            notice->close();
            StackNotices(notice->parentWidget());
        });
        fade->start();
    });
    stay->start(m_displayTime);
}

QWidget* LxMessageNotify::HostWindow() const
{
    if (m_host)
        return m_host->window();
    QWidget* active = QApplication::activeWindow();
    if (active && active->objectName() != QLatin1String(kNoticeName))
        return active;
    return nullptr;
}
