#include "CommonFun.h"

#include "LxDir.h"
#include "QSystem.h"

#include <QFile>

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
    return true;
}

} // namespace UICommonMdl
