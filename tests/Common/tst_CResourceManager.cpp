// The resource manager keeps what the dialog hands it and tells its listeners.
#include "CResourceManager.h"

#include <QSignalSpy>
#include <QtTest>

class tst_CResourceManager : public QObject
{
    Q_OBJECT

private slots:
    // The static SynSystemGlobalDataCfg() names no object, so the test first makes sure that
    // GetInstance() returns the same manager each time, and then watches that one.
    void synchronisingStoresAndAnnouncesTheValues()
    {
        CResourceManager* manager = CResourceManager::GetInstance();
        QVERIFY(manager);
        QCOMPARE(CResourceManager::GetInstance(), manager);
        QSignalSpy changed(manager, &CResourceManager::SignalGlobalDataChanged);
        // The instance is shared by the whole process, so only the growth of the counter is
        // compared, not its absolute value.
        const int before = manager->SyncCount();

        tagSysCirculateClear clear;
        clear.bCirculateClear = true;
        clear.iCirculateClearPercent = 10;
        tagSysGloalPath paths;
        // The letter outside ASCII shows that the path comes back byte for byte.
        paths.strPicturePath = "/data/Bilder ä";
        paths.strRecordPath = "Record";
        CResourceManager::SynSystemGlobalDataCfg(clear, true, 30, paths);

        // The spy was attached before the call; exactly one signal may come for the whole set of
        // values.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(manager->SyncCount(), before + 1);
        QCOMPARE(manager->LastPaths().strPicturePath, std::string("/data/Bilder ä"));
        QCOMPARE(manager->LastPaths().strRecordPath, std::string("Record"));
        QCOMPARE(manager->LastCirculateClear().iCirculateClearPercent, 10);
        QVERIFY(manager->LastCirculateClear().bCirculateClear);
        QVERIFY(manager->LastTimingClear());
        QCOMPARE(manager->LastPicSaveDays(), 30);
    }
};

QTEST_GUILESS_MAIN(tst_CResourceManager)
#include "tst_CResourceManager.moc"
