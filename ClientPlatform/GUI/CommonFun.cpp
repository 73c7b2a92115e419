#include "CommonFun.h"

#include "LxDir.h"
#include "QSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace UICommonMdl {

QString CommonFun::GetSkinPath(const QString& module, const QString& file)
{
    return LxDir::GetCurrentPath() + QStringLiteral("/Skins/") + QSystem::GetInstance()->strSkin +
           QLatin1Char('/') + module + QLatin1Char('/') + file;
}

bool CommonFun::loadStyleSheet(const QString& path, QString& styleSheet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    styleSheet = QString::fromUtf8(file.readAll());
    // Qt resolves relative url() against the working directory; a skin means its own folder.
    static const QRegularExpression relativeUrl(
        QStringLiteral("url\\(\\s*[\"']?(?![a-zA-Z]:|/|:)([^)\"']+)[\"']?\\s*\\)"));
    const QString folder = QFileInfo(path).absolutePath();
    styleSheet.replace(relativeUrl, QStringLiteral("url(\"%1/\\1\")").arg(folder));
    return true;
}

bool CommonFun::ApplyToolkitStyleSheet()
{
    QString styleSheet;
    if (!qApp ||
        !loadStyleSheet(GetSkinPath(QStringLiteral("LXGUI"), QStringLiteral("LXGUI.qss")), styleSheet))
        return false;
    qApp->setStyleSheet(styleSheet);
    return true;
}

} // namespace UICommonMdl
