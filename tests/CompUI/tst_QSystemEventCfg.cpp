// The event page's sound half, driven as an operator would: which path editor is shown, the
// preview button, and what load, save and the change check do with the 139 sound slots.
#include "AlarmSchemeCommon.h"
#include "LxFileDialog.h"
#include "LxLineEditWithDirButton.h"
#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "QSystem.h"
#include "QSystemEventCfg.h"
#include "QSystemFileEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSound>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// A short silent PCM file, enough for a sound object to accept it.
bool writeWav(const QString& path)
{
    // At 8000 samples a second this is a tenth of a second of sound, 1600 bytes of 16-bit mono
    // data.
    const quint32 samples = 800;
    QByteArray data("RIFF");
    auto put32 = [&data](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&data](quint16 v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows its own eight bytes: 36 bytes of headers plus 1600 of
    // samples gives 1636, so the whole file is 1644 bytes long.
    put32(36 + samples * 2);
    data.append("WAVEfmt ");
    // The format chunk is 16 bytes long: PCM, one channel, 8000 samples a second, 16000 bytes a
    // second, 2 bytes a sample frame, 16 bits a sample. The rates depend on one another, so a
    // change to one has to be carried through the rest.
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    data.append("data");
    put32(samples * 2);
    data.append(QByteArray(int(samples * 2), '\0'));
    // QFile does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A file that cannot be opened and a short write both give false, which the caller checks
    // before it relies on the sound.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Gives each slot a text of its own, such as "slot16.wav" for 16, so an editor bound to the wrong
// slot shows up in a plain text comparison.
QString slotText(int slot)
{
    return QStringLiteral("slot%1.wav").arg(slot);
}

} // namespace

// Each test sets up the shared QSystem store, builds a page on it, works the page's controls and
// then compares either what the page shows or what the store holds. Because the store is a
// singleton that outlives the pages, init() puts it back to known values before every test and
// data row.
class tst_QSystemEventCfg : public QObject
{
    Q_OBJECT

private:
    // Stands in for the dialogs and messages the page would raise: tests put the file to be picked
    // into chosenFile and read back notices and boxes. Reset by init(), so nothing carries over
    // from the test before.
    OperatorSeams m_seams;

    // On the box itself: a stretched check box only reacts to clicks on its indicator and text.
    static void toggle(QWidget* page, const char* name)
    {
        auto* box = child<QCheckBox>(page, name);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    }

    // Asks isHidden() rather than isVisible(), because several tests never show the page: a child
    // of an unshown window is not visible, yet counts as hidden only if it was itself hidden.
    static QList<QSystemFileEditor*> shownEditors(QWidget* page)
    {
        QList<QSystemFileEditor*> shown;
        const auto editors = child<QWidget>(page, "wndWavs")->findChildren<QSystemFileEditor*>();
        for (QSystemFileEditor* editor : editors) {
            if (!editor->isHidden())
                shown << editor;
        }
        return shown;
    }

    // Gives the text of the one editor on show. With none or several it returns a count such as "2
    // editors shown", so a failed comparison says what went wrong instead of reading an arbitrary
    // editor.
    static QString shownText(QWidget* page)
    {
        const QList<QSystemFileEditor*> shown = shownEditors(page);
        return shown.size() == 1 ? shown.first()->Text()
                                 : QStringLiteral("%1 editors shown").arg(shown.size());
    }

    // The names come back in the fixed order of the array below, so expected lists can be compared
    // directly. An empty result means that the chosen class has no sub-list on show.
    static QStringList shownSubLists(QWidget* page)
    {
        QStringList shown;
        for (const char* name :
             {"comboEventChannel", "comboEventAlarm", "comboEventDevice", "comboTPCEventDevice"}) {
            if (!child<QComboBox>(page, name)->isHidden())
                shown << QLatin1String(name);
        }
        return shown;
    }

    // The editor of one event, chosen as the operator chooses it; entry -1 is the list's last.
    static std::function<QWidget*(QWidget*)> eventEditor(int eventClass, const char* subList, int entry)
    {
        // The choice is made when the returned function is called, since the page does not exist
        // yet when the row is built. Everything is captured by copy, so the function can outlive
        // this call.
        return [=](QWidget* page) -> QWidget* {
            child<QComboBox>(page, "comboEventClass")->setCurrentIndex(eventClass);
            // A class without a sub-list passes null here, and entry is then ignored.
            if (subList) {
                auto* list = child<QComboBox>(page, subList);
                list->setCurrentIndex(entry < 0 ? list->count() - 1 : entry);
            }
            // value(0) gives null instead of failing when no editor is on show.
            return shownEditors(page).value(0);
        };
    }

    // The global sound's editor, shown for a moment through "Global Wav".
    static QWidget* globalEditor(QWidget* page)
    {
        auto* global = child<QCheckBox>(page, "chkGlobalWav");
        // The box is put back after the look-up, so fetching the editor does not itself leave
        // "Global Wav" changed. The pointer stays usable afterwards because the editor is hidden
        // again, not deleted.
        const bool checked = global->isChecked();
        global->setChecked(true);
        QWidget* editor = shownEditors(page).value(0);
        global->setChecked(checked);
        return editor;
    }

    // The sound half's fields: the table's check boxes, then the hand-written sound paths.
    static QVector<PageRow> pageRows()
    {
        QSystem* store = QSystem::GetInstance();
        // Wraps a member of the store in a function that reads it at call time, so a row sees the
        // value as it is after a save and not as it was when the row was built.
        auto field = [store](auto member) { return [store, member] { return QVariant(store->*member); }; };
        auto soundSlot = [store](int slot) {
            // value() gives an empty string for a slot beyond the end of the list, which then
            // fails the comparison instead of stopping the run.
            return [store, slot] { return QVariant(store->strEventWavPath.value(slot)); };
        };
        // The slots are those of the entry table further down: the last channel entry holds 138
        // and the last device entry holds 8, so position in a list and slot number are not
        // interchangeable.
        return {
            {"loop", byName("chkLoop"), true, field(&QSystem::bAlarmWavLoop), true},
            {"global wav", byName("chkGlobalWav"), true, field(&QSystem::bGlobalWav), true},
            {"global path", globalEditor, "other.wav", field(&QSystem::strGlobalWavPath), "other.wav"},
            {"channel, first", eventEditor(0, "comboEventChannel", 0), "other.wav", soundSlot(0),
             "other.wav"},
            {"channel, last", eventEditor(0, "comboEventChannel", -1), "other.wav", soundSlot(138),
             "other.wav"},
            {"external", eventEditor(1, nullptr, 0), "other.wav", soundSlot(15), "other.wav"},
            {"device, last", eventEditor(2, "comboEventDevice", -1), "other.wav", soundSlot(8), "other.wav"},
        };
    }

private slots:
    void init()
    {
        m_seams.Reset();
        QSystem* store = QSystem::GetInstance();
        // The configuration is loaded first and the fields these tests depend on are overwritten
        // afterwards; the other way round, the loaded values would replace them.
        store->LoadConfing();
        store->bGlobalWav = false;
        store->bAlarmWavLoop = false;
        store->bSMTPEnable = false;
        store->strGlobalWavPath = QStringLiteral("global.wav");
        // The list is emptied before it is refilled, so it ends up with exactly kEventWavSlots
        // texts, and the text at index n names slot n.
        store->strEventWavPath.clear();
        for (int slot = 0; slot < SystemSettingsRecord::kEventWavSlots; ++slot)
            store->strEventWavPath << slotText(slot);
    }

    void cleanup() { DeletePendingNotices(); }

    void constructedPageShowsFirstChannelEvent()
    {
        // The page is only constructed here, not loaded, so what is checked is the state the
        // constructor leaves behind.
        QSystemEventCfg page;
        QCOMPARE(shownEditors(&page).size(), 1);
        QCOMPARE(shownSubLists(&page), QStringList{QStringLiteral("comboEventChannel")});
        QCOMPARE(child<QComboBox>(&page, "comboEventChannel")->count(), 85);
        QCOMPARE(child<QComboBox>(&page, "comboEventDevice")->count(), 6);
        // One editor for each of the 93 list entries (85 channel, 1 external, 6 device, 1 thermal
        // device) plus one for the global sound.
        QCOMPARE(child<QWidget>(&page, "wndWavs")->findChildren<QSystemFileEditor*>().size(), 94);
        // Every entry names its alarm type and carries a slot of its own.
        QSet<int> soundSlots;
        for (const char* name :
             {"comboEventChannel", "comboEventAlarm", "comboEventDevice", "comboTPCEventDevice"}) {
            const QComboBox* combo = child<QComboBox>(&page, name);
            for (int i = 0; i < combo->count(); ++i) {
                QVERIFY(!combo->itemText(i).isEmpty());
                soundSlots.insert(combo->itemData(i).toInt());
            }
        }
        // A set drops duplicates, so reaching 93 proves that no two entries, even in different
        // lists, share a slot.
        QCOMPARE(soundSlots.size(), 93);
    }

    // Every entry of every list, in order: the alarm type it names and the sound slot it holds.
    // Written out pair by pair, so one type moved onto a neighbour's slot is seen anywhere in a run.
    void entriesHoldTheirAlarmTypeAndSlot_data()
    {
        using Pairs = QVector<QPair<int, int>>; // alarm type, sound slot
        QTest::addColumn<QString>("list");
        QTest::addColumn<Pairs>("pairs");
        QTest::newRow("channel")
            << "comboEventChannel"
            << Pairs{{1, 0},     {6, 1},     {3, 2},     {4, 3},     {5, 4},     {21, 5},    {22, 6},
                     {10, 7},    {302, 16},  {303, 17},  {665, 18},  {305, 19},  {577, 20},  {326, 21},
                     {30, 11},   {29, 12},   {34, 14},   {1001, 23}, {1002, 25}, {893, 40},  {307, 33},
                     {311, 34},  {309, 35},  {578, 36},  {24, 98},   {179, 78},  {180, 79},  {181, 80},
                     {101, 81},  {103, 82},  {119, 83},  {168, 84},  {169, 85},  {170, 86},  {171, 87},
                     {172, 88},  {173, 89},  {174, 90},  {175, 91},  {176, 92},  {177, 93},  {183, 94},
                     {184, 95},  {178, 96},  {189, 97},  {120, 99},  {164, 100}, {123, 101}, {124, 102},
                     {131, 103}, {132, 104}, {133, 105}, {128, 106}, {125, 107}, {161, 108}, {162, 109},
                     {166, 110}, {163, 111}, {167, 112}, {185, 113}, {186, 114}, {187, 115}, {105, 116},
                     {108, 117}, {109, 118}, {116, 119}, {113, 120}, {107, 121}, {110, 122}, {141, 123},
                     {142, 124}, {148, 125}, {149, 126}, {150, 127}, {151, 128}, {152, 129}, {153, 130},
                     {154, 131}, {155, 132}, {156, 133}, {157, 134}, {158, 135}, {159, 136}, {160, 137},
                     {182, 138}};
        QTest::newRow("external") << "comboEventAlarm" << Pairs{{2, 15}};
        // Slots do not follow list order here: the first entry holds 42 and the last holds 8.
        // Tests that pick the first or last device entry rely on these two numbers.
        QTest::newRow("device") << "comboEventDevice"
                                << Pairs{{12, 42}, {8, 43}, {7, 44}, {14, 45}, {28, 10}, {31, 8}};
        QTest::newRow("thermal device") << "comboTPCEventDevice" << Pairs{{36, 46}};
    }

    void entriesHoldTheirAlarmTypeAndSlot()
    {
        using Pairs = QVector<QPair<int, int>>;
        QFETCH(QString, list);
        QFETCH(Pairs, pairs);
        QSystemEventCfg page;
        const QComboBox* combo = child<QComboBox>(&page, list);
        // The counts are compared first, so the loop below cannot run past the end of either the
        // list or the table.
        QCOMPARE(combo->count(), pairs.size());
        for (int position = 0; position < pairs.size(); ++position) {
            const int type = pairs.at(position).first;
            // Put in front of both failure messages, for instance "position 8, type 302", since a
            // single data row covers a whole list.
            const QString where = QStringLiteral("position %1, type %2").arg(position).arg(type);
            QVERIFY2(combo->itemText(position) == AlarmSchemeCommon::GetAlarmNameByType(type, false, 0),
                     qPrintable(where + QStringLiteral(": ") + combo->itemText(position)));
            QVERIFY2(combo->itemData(position).toInt() == pairs.at(position).second,
                     qPrintable(where + QStringLiteral(": slot ") + combo->itemData(position).toString()));
        }
    }

    // The ninth channel entry is the telling row: position 8 holds slot 16, so a page that took
    // the position for the slot would show "slot8.wav" and fail.
    void selectionShowsItsSlotEditor_data()
    {
        QTest::addColumn<bool>("globalWav");
        QTest::addColumn<int>("eventClass");
        QTest::addColumn<int>("entry"); // in the class's sub-list; -1 for its last entry
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("subLists");
        // The first channel event is selected as well, yet the global path is expected, so this
        // row shows that the check box takes precedence over the event.
        QTest::newRow("global wav") << true << 0 << 0 << "global.wav" << QStringList{"comboEventChannel"};
        QTest::newRow("channel, first") << false << 0 << 0 << slotText(0) << QStringList{"comboEventChannel"};
        QTest::newRow("channel, last")
            << false << 0 << -1 << slotText(138) << QStringList{"comboEventChannel"};
        QTest::newRow("channel, ninth")
            << false << 0 << 8 << slotText(16) << QStringList{"comboEventChannel"};
        QTest::newRow("external event") << false << 1 << 0 << slotText(15) << QStringList{};
        QTest::newRow("device, last") << false << 2 << -1 << slotText(8) << QStringList{"comboEventDevice"};
    }

    void selectionShowsItsSlotEditor()
    {
        QFETCH(bool, globalWav);
        QFETCH(int, eventClass);
        QFETCH(int, entry);
        QFETCH(QString, shown);
        QFETCH(QStringList, subLists);
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        page->show();
        auto* classes = child<QComboBox>(page.data(), "comboEventClass");
        classes->setCurrentIndex(eventClass);
        // Compared before an entry is picked, because the step below takes the name of the list to
        // work on from the same expected value.
        QCOMPARE(shownSubLists(page.data()), subLists);
        if (!subLists.isEmpty()) {
            auto* list = child<QComboBox>(page.data(), subLists.first().toLatin1().constData());
            list->setCurrentIndex(entry < 0 ? list->count() - 1 : entry);
        }
        // init() stores the global sound as off, so a single click on the loaded page turns it on.
        if (globalWav)
            toggle(page.data(), "chkGlobalWav");
        QCOMPARE(child<QWidget>(page.data(), "comboCotainer")->isHidden(), globalWav);
        QCOMPARE(shownText(page.data()), shown);
    }

    void uncheckingGlobalWavBringsBackTheEvent()
    {
        // Has to be set before the page is created, as the page takes its check box state from the
        // store when it loads.
        QSystem::GetInstance()->bGlobalWav = true;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        page->show();
        QVERIFY(child<QWidget>(page.data(), "comboCotainer")->isHidden());
        QCOMPARE(shownText(page.data()), QStringLiteral("global.wav"));
        // A selection made while the row is hidden changes nothing.
        child<QComboBox>(page.data(), "comboEventClass")->setCurrentIndex(2);
        QCOMPARE(shownText(page.data()), QStringLiteral("global.wav"));
        toggle(page.data(), "chkGlobalWav");
        QVERIFY(!child<QWidget>(page.data(), "comboCotainer")->isHidden());
        // Class 2 was chosen while the row was hidden, and its first entry holds slot 42. The
        // selection was therefore kept and takes effect once the global sound is off.
        QCOMPARE(shownText(page.data()), slotText(42));
    }

    void playButtonReplacesThePreview()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.wav"));
        const QString second = dir.filePath(QStringLiteral("second.wav"));
        QVERIFY(writeWav(first));
        QVERIFY(writeWav(second));
        QSystem* store = QSystem::GetInstance();
        store->bGlobalWav = true;
        store->strGlobalWavPath = first;
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QVERIFY(page->findChildren<QSound*>().isEmpty()); // nothing is loaded before the operator asks
        auto* play = child<QPushButton>(page.data(), "btnWav");

        QTest::mouseClick(play, Qt::LeftButton);
        QList<QSound*> sounds = page->findChildren<QSound*>();
        QCOMPARE(sounds.size(), 1);
        QCOMPARE(sounds.first()->fileName(), first);
        QCOMPARE(sounds.first()->loops(), 1);   // "Loop" does not apply to the preview
        QVERIFY(!sounds.first()->isFinished()); // playing: a sound never played counts as finished
        // A QPointer turns null when its object is deleted, so the check after the second click
        // can tell a destroyed sound from one that was merely stopped.
        QPointer<QSound> firstSound = sounds.first();

        // The new path is typed into the field and not saved, so the second preview shows that the
        // button plays what the editor holds and not what the store holds.
        shownEditors(page.data()).first()->SetText(second);
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(firstSound.isNull());
        sounds = page->findChildren<QSound*>();
        QCOMPARE(sounds.size(), 1);
        QCOMPARE(sounds.first()->fileName(), second);
        QVERIFY(!sounds.first()->isFinished());
    }

    // The stored default names a file of the sound folder; the preview plays that file.
    void previewOfAStoredRelativePathPlaysTheShippedSound()
    {
        QSystem* store = QSystem::GetInstance();
        store->bGlobalWav = true;
        store->strGlobalWavPath = QStringLiteral("alarm.wav");
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QTest::mouseClick(child<QPushButton>(page.data(), "btnWav"), Qt::LeftButton);
        const QList<QSound*> sounds = page->findChildren<QSound*>();
        QCOMPARE(sounds.size(), 1);
        QCOMPARE(sounds.first()->fileName(), QGetSoundDirPath() + QStringLiteral("/alarm.wav"));
        // Comparing the path alone would also pass for a file that does not exist, so this needs
        // alarm.wav to be present in the sound folder.
        QVERIFY(QFileInfo(sounds.first()->fileName()).isFile());
    }

    void missingFilePlaysSilently()
    {
        // Slot 0 belongs to the first channel event, the one a freshly loaded page shows, so the
        // play button picks up this path without any selection.
        QSystem::GetInstance()->strEventWavPath[0] = QStringLiteral("/nowhere/missing.wav");
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QTest::mouseClick(child<QPushButton>(page.data(), "btnWav"), Qt::LeftButton);
        // Lets queued events run first, so a message posted for later would be caught by the two
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(m_seams.notices.isEmpty());
        QVERIFY(m_seams.boxes.isEmpty());
    }

    void loadedPageIsUnmodifiedAndEachControlCounts_data()
    {
        QTest::addColumn<QString>("change");
        // Values that start with "chk" are names of check boxes to click; "global" and "slot" are
        // not widget names but choose which path editor the test changes.
        QTest::newRow("loop") << "chkLoop";
        QTest::newRow("global wav") << "chkGlobalWav";
        QTest::newRow("global path") << "global";
        QTest::newRow("slot path") << "slot";
    }

    void loadedPageIsUnmodifiedAndEachControlCounts()
    {
        QFETCH(QString, change);
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        QVERIFY(!page->IsModified());
        if (change.startsWith(QLatin1String("chk"))) {
            toggle(page.data(), change.toLatin1().constData());
        } else {
            // The global editor is on show only while the box is checked. It is clicked on for the
            // edit and off again after it, which leaves the path as the one difference from the
            // stored settings.
            if (change == QLatin1String("global"))
                toggle(page.data(), "chkGlobalWav");
            shownEditors(page.data()).first()->SetText(QStringLiteral("other.wav"));
            if (change == QLatin1String("global"))
                toggle(page.data(), "chkGlobalWav");
        }
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        QVERIFY(!page->IsModified());
    }

    void everyFieldRoundTrips_data() { addPageRows(pageRows()); }

    void everyFieldRoundTrips()
    {
        QFETCH(int, row);
        // The rows are built anew here and looked up by the index the data function handed out, so
        // pageRows() must return the same order on every call.
        verifyRoundTrip<QSystemEventCfg>(pageRows().at(row));
    }

    void browsedFileIsStoredRelativeAndOtherSlotsKeepTheirValue()
    {
        QSystem* store = QSystem::GetInstance();
        // No list has an entry for slot 9, so no editor can carry its text. A save that rebuilt
        // the slots from the editors alone would lose this value.
        store->strEventWavPath[9] = QStringLiteral("no entry on the page.wav");
        QScopedPointer<QSystemEventCfg> page(newLoadedPage<QSystemEventCfg>());
        page->show();
        child<QComboBox>(page.data(), "comboEventClass")->setCurrentIndex(1);
        QSystemFileEditor* editor = shownEditors(page.data()).first();
        QCOMPARE(editor->Text(), slotText(15));

        m_seams.chosenFile = QGetSoundDirPath() + QStringLiteral("/alarm/door.wav");
        editor->LineEdit()->BrowseAction()->trigger();
        QCOMPARE(editor->Text(), m_seams.chosenFile);
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(store->strEventWavPath.value(15), QStringLiteral("alarm/door.wav"));
        QCOMPARE(store->strEventWavPath.value(9), QStringLiteral("no entry on the page.wav"));
        // Slot 16 is the neighbour of the edited slot 15 and must come through the save untouched.
        QCOMPARE(store->strEventWavPath.value(16), slotText(16));
        QCOMPARE(store->strEventWavPath.size(), SystemSettingsRecord::kEventWavSlots);
        // Saved is no change, though the field still shows the full path until the next load.
        QVERIFY(!page->IsModified());
        page->Load();
        QVERIFY(!page->IsModified());
        QCOMPARE(editor->Text(), QStringLiteral("alarm/door.wav"));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_QSystemEventCfg)
#include "tst_QSystemEventCfg.moc"
