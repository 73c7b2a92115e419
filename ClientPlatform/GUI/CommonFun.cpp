/*
 * Finds the files of the current skin and applies them. loadStyleSheet returns a sheet's text with
 * its image paths made absolute, for the caller to use, while ApplyToolkitSkin changes the style
 * and palette of the whole application.
 */
#include "CommonFun.h"

#include "LxDir.h"
#include "LxSkinStyle.h"
#include "QSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPalette>
#include <QRegularExpression>
#include <QSettings>
#include <QVector>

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
    // For a sheet in /app/Skins/Blue, url(a.png) becomes url("/app/Skins/Blue/a.png"). Paths that
    // start with a drive letter, a slash or a colon (Qt resources) stay as they are.
    styleSheet.replace(relativeUrl, QStringLiteral("url(\"%1/\\1\")").arg(folder));
    return true;
}

bool CommonFun::ApplyToolkitSkin()
{
    const QString path = GetSkinPath(QStringLiteral("LXGUI"), QStringLiteral("palette.ini"));
    // QSettings reports no error for a missing file, it just looks empty, so the file is checked
    // first.
    if (!qApp || !QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return false;
    QSettings skin(path, QSettings::IniFormat);
    if (skin.status() != QSettings::NoError)
        return false;
    static const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    // Active colours hold for windows without the focus too.
    const struct
    {
        const char* section;
        QVector<QPalette::ColorGroup> groups;
    } sections[] = {{"Active", {QPalette::Active, QPalette::Inactive}}, {"Disabled", {QPalette::Disabled}}};
    // Starting from the present palette keeps the colours of roles the skin does not name.
    QPalette palette = QApplication::palette();
    for (const auto& section : sections) {
        skin.beginGroup(QLatin1String(section.section));
        const QStringList keys = skin.childKeys();
        for (const QString& key : keys) {
            bool known = false;
            // The key must be a QPalette role name such as "Window"; an unknown name or an invalid
            // colour skips that entry and not the whole skin.
            const int role = roles.keyToValue(key.toLatin1().constData(), &known);
            const QColor colour(skin.value(key).toString());
            if (!known || !colour.isValid())
                continue;
            for (QPalette::ColorGroup group : section.groups)
                palette.setColor(group, QPalette::ColorRole(role), colour);
        }
        skin.endGroup();
    }
    // Edges in the skin's Mid colour; set before the palette, which a new style would reset.
    if (!qobject_cast<LxSkinStyle*>(QApplication::style()))
        QApplication::setStyle(new LxSkinStyle(QApplication::style()->objectName()));
    QApplication::setPalette(palette);
    return true;
}

} // namespace UICommonMdl
