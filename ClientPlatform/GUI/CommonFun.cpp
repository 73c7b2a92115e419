#include "CommonFun.h"

#include "LxDir.h"
#include "QSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPalette>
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

bool CommonFun::ApplyToolkitSkin()
{
    QFile file(GetSkinPath(QStringLiteral("LXGUI"), QStringLiteral("palette.ini")));
    if (!qApp || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QPalette palette = QApplication::palette();
    QPalette::ColorGroup group = QPalette::Active;
    bool active = true;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            active = line == QLatin1String("[Active]");
            group = active ? QPalette::Active : QPalette::Disabled;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        bool known = false;
        const int role = roles.keyToValue(line.left(equals).trimmed().toLatin1().constData(), &known);
        const QColor colour(line.mid(equals + 1).trimmed());
        if (equals < 0 || !known || !colour.isValid())
            continue;
        // Active colours hold for windows without the focus too.
        palette.setColor(group, QPalette::ColorRole(role), colour);
        if (active)
            palette.setColor(QPalette::Inactive, QPalette::ColorRole(role), colour);
    }
    QApplication::setPalette(palette);
    return true;
}

} // namespace UICommonMdl
