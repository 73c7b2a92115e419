/*
 * Checks how CommonFun finds a skin's files, loads its style sheet and applies its colours.
 * GetSkinPath and ApplyToolkitSkin depend on strSkin of the shared QSystem instance, so a test
 * sets that field, calls, compares and then puts the old value back. The palette belongs to the
 * whole application and is restored in the same way. Style sheet loading is tried on files in
 * temporary folders, apart from one shipped sheet.
 */
#include "CommonFun.h"
#include "LxDir.h"
#include "QSystem.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QTemporaryDir>
#include <QtTest>

using UICommonMdl::CommonFun;

class tst_CommonFun : public QObject
{
    Q_OBJECT

private slots:
    void programFolderHoldsTheShippedFiles();
    void skinPathFollowsTheCurrentSkin();
    void styleSheetIsReadAsUtf8();
    void missingStyleSheetIsRefused();
    // QtTest pairs a slot ending in _data with the slot of the same name without it, and runs the
    // second once for each row the first adds.
    void relativeImagesResolveInTheSkinFolder_data();
    void relativeImagesResolveInTheSkinFolder();
    void toolkitSkinIsTheApplicationPalette_data();
    void toolkitSkinIsTheApplicationPalette();
    void aSkinWithoutColoursLeavesThePalette();
};

void tst_CommonFun::programFolderHoldsTheShippedFiles()
{
    const QString program = LxDir::GetCurrentPath();
    QVERIFY(QDir(program).exists("Skins"));
    // Equality with the canonical path demands an absolute path without symbolic links, ".." or a
    // trailing slash; the expected skin paths append "/Skins/..." to it directly.
    QCOMPARE(program, QDir(program).canonicalPath());
}

void tst_CommonFun::skinPathFollowsTheCurrentSkin()
{
    QSystem* store = QSystem::GetInstance();
    const QString saved = store->strSkin;
    const QString program = LxDir::GetCurrentPath();

    store->strSkin = "White";
    const QString white = CommonFun::GetSkinPath("SystemConfigUI", "SystemConfigUI.qss");
    QCOMPARE(white, program + "/Skins/White/SystemConfigUI/SystemConfigUI.qss");
    QString sheet;
    // Loading the shipped sheet shows that the path names a readable file, which comparing strings
    // cannot.
    QVERIFY(CommonFun::loadStyleSheet(white, sheet));
    QVERIFY(!sheet.isEmpty());

    // Switching skins within one run would expose a folder remembered from the first call.
    store->strSkin = "DustyBlue";
    QCOMPARE(CommonFun::GetSkinPath("SystemConfigUI", "SystemConfigUI.qss"),
             program + "/Skins/DustyBlue/SystemConfigUI/SystemConfigUI.qss");

    store->strSkin = saved;
}

void tst_CommonFun::styleSheetIsReadAsUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("skin.qss");
    // The umlaut, the dash and the CJK characters take several bytes each in UTF-8, so decoding
    // with a one-byte encoding would change the text. It holds no url(), hence the exact
    // comparison.
    const QString content = QString::fromUtf8("/* Übersicht – 概要 */ QLabel { color: red; }");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    // Closing flushes the buffered bytes before loadStyleSheet opens the file by its path.
    file.close();

    QString sheet;
    QVERIFY(CommonFun::loadStyleSheet(path, sheet));
    QCOMPARE(sheet, content);
}

void tst_CommonFun::missingStyleSheetIsRefused()
{
    QTemporaryDir dir;
    QString sheet;
    QVERIFY(!CommonFun::loadStyleSheet(dir.filePath("none.qss"), sheet));
    QVERIFY(!CommonFun::loadStyleSheet(dir.path(), sheet)); // a folder is no style sheet
}

// The shipped skins' palette.ini: [Active] also colours windows without the focus, [Disabled]
// the disabled controls.
void tst_CommonFun::toolkitSkinIsTheApplicationPalette_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("colour");
    QTest::newRow("White window") << "White" << int(QPalette::Active) << int(QPalette::Window) << "#ffffff";
    QTest::newRow("White window without focus")
        << "White" << int(QPalette::Inactive) << int(QPalette::Highlight) << "#1f6fd1";
    QTest::newRow("White disabled text")
        << "White" << int(QPalette::Disabled) << int(QPalette::Text) << "#a0a8b2";
    QTest::newRow("Dusty Blue base") << "DustyBlue" << int(QPalette::Active) << int(QPalette::Base)
                                     << "#26303c";
}

void tst_CommonFun::toolkitSkinIsTheApplicationPalette()
{
    QFETCH(QString, skin);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QString, colour);
    QSystem* store = QSystem::GetInstance();
    const QString saved = store->strSkin;
    // A copy keeps the old colours, as ApplyToolkitSkin changes the palette of the whole
    // application.
    const QPalette before = QApplication::palette();
    store->strSkin = skin;
    QVERIFY(CommonFun::ApplyToolkitSkin());
    QCOMPARE(QApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)),
             QColor(colour));
    // Otherwise the next row would start from this skin's colours and could pass on leftovers.
    QApplication::setPalette(before);
    store->strSkin = saved;
}

void tst_CommonFun::aSkinWithoutColoursLeavesThePalette()
{
    QSystem* store = QSystem::GetInstance();
    const QString saved = store->strSkin;
    const QPalette before = QApplication::palette();
    store->strSkin = "NoSuchSkin";
    QVERIFY(!CommonFun::ApplyToolkitSkin());
    QCOMPARE(QApplication::palette(), before);
    store->strSkin = saved;
}

QTEST_MAIN(tst_CommonFun)
#include "tst_CommonFun.moc"

void tst_CommonFun::relativeImagesResolveInTheSkinFolder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected"); // %1 = the style sheet's folder
    // With the sheet in /tmp/a, url(add.svg) must become url("/tmp/a/add.svg"), quotes included.
    QTest::newRow("bare") << "url(add.svg)"
                          << "url(\"%1/add.svg\")";
    QTest::newRow("quoted") << "url(\"img/add.svg\")"
                            << "url(\"%1/img/add.svg\")";
    // A leading slash or ":/" marks a path that is already complete, so it stays as written,
    // without added quotes.
    QTest::newRow("absolute") << "url(/usr/share/x.png)"
                              << "url(/usr/share/x.png)";
    QTest::newRow("resource") << "url(:/icons/x.png)"
                              << "url(:/icons/x.png)";
}

void tst_CommonFun::relativeImagesResolveInTheSkinFolder()
{
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.qss");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("QPushButton { image: %1; }").arg(url).toUtf8());
    file.close();
    QString sheet;
    QVERIFY(CommonFun::loadStyleSheet(path, sheet));
    // The inner arg() puts the folder into the expected url first; rows without %1 pass through it
    // unchanged.
    QCOMPARE(sheet,
             QStringLiteral("QPushButton { image: %1; }").arg(expected.arg(QFileInfo(path).absolutePath())));
}
