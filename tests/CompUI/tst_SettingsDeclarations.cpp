// The declarations against the pages: every setting a page shows is declared and bound, the
// declared defaults load into each page and save back unchanged, and each range a page takes
// from its declaration is what its check refuses.
#include "ISystemConfigIO.h"
#include "LxMessageBox.h"
#include "PageBindings.h"
#include "QCommon.h"
#include "QSystem.h"
#include "QSystemAttendance.h"
#include "QSystemAttendenceCfg.h"
#include "QSystemBasicSettings.h"
#include "QSystemEventCfg.h"
#include "QSystemFilepathCfg.h"
#include "QSystemPreviewAndRecordCfg.h"
#include "QSystemRestoreBackup.h"
#include "SettingsDeclarations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using PageMaker = std::function<QWidget*()>;

template <typename Page> PageMaker make()
{
    return [] {
        auto* page = new Page;
        page->Load();
        return page;
    };
}

const QVector<QPair<const char*, PageMaker>>& Pages()
{
    static const QVector<QPair<const char*, PageMaker>> pages = {
        {"basic", make<QSystemBasicSettings>()},  {"preview", make<QSystemPreviewAndRecordCfg>()},
        {"event", make<QSystemEventCfg>()},       {"paths", make<QSystemFilepathCfg>()},
        {"data", make<QSystemAttendance>()},      {"attendance", make<QSystemAttendenceCfg>()},
        {"backup", make<QSystemRestoreBackup>()},
    };
    return pages;
}

// A record in which every declared field differs from its default.
void Perturb(SystemSettingsRecord& record)
{
    for (const SettingDeclaration& d : SettingsDeclarations()) {
        void* field = SettingField(d, record);
        switch (d.type) {
        case SettingType::Bool:
            *static_cast<bool*>(field) = !*static_cast<bool*>(field);
            break;
        case SettingType::Int:
            *static_cast<int*>(field) += 1;
            break;
        case SettingType::Text:
            *static_cast<QString*>(field) += QStringLiteral("~");
            break;
        case SettingType::TextList:
            *static_cast<QStringList*>(field) += QStringLiteral("~");
            break;
        }
    }
}

// Shows every control a table binds, up to the page, so that no row is left unsaved as hidden.
void Reveal(QWidget* page, const PageBindings& table)
{
    for (const PageBinding& row : table.Rows()) {
        for (QWidget* w = const_cast<QWidget*>(row.control); w && w != page; w = w->parentWidget())
            w->setVisible(true);
    }
}

} // namespace

class tst_SettingsDeclarations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCommon::SetDiskFreeSpaceProvider([](const QString&) { return 1024 * 1024; });
        QSystem::SetNeedModifyProvider([](const QString&) { return false; });
        LxMessageBox::SetResponder([this](QWidget*, const QString&, const QString& text, int) {
            m_messages << text;
            return int(LxMessageBox::Ok);
        });
    }

    void cleanupTestCase()
    {
        LxMessageBox::SetResponder({});
        QCommon::SetDiskFreeSpaceProvider({});
        QSystem::SetNeedModifyProvider({});
    }

    // Every declaration names a field of the record of its type, once.
    void declarationsNameTheirFields()
    {
        const SystemSettingsRecord record;
        QStringList keys;
        for (const SettingDeclaration& d : SettingsDeclarations()) {
            QVERIFY2(!keys.contains(d.group + d.key), qPrintable(d.key));
            keys << d.group + d.key;
            QCOMPARE(SettingDeclarationAt(record, SettingField(d, record))->key, d.key);
            QCOMPARE(SettingValue(d, record), d.defaultValue);
            QVERIFY2(!d.description.isEmpty(), qPrintable(d.key));
            if (d.ranged) {
                QVERIFY2(d.minimum <= d.maximum, qPrintable(d.key));
                QVERIFY2(d.defaultValue.toInt() >= d.minimum && d.defaultValue.toInt() <= d.maximum,
                         qPrintable(d.key));
            }
            for (const QVariant& choice : d.choices)
                QVERIFY2(choice.isValid(), qPrintable(d.key));
        }
        // The passwords are declared, as secrets.
        for (const char* secret : {"strSMTPPassword", "strAttSMTPPassword", "strRSBOXPassword",
                                   "strBackupPassword", "strPlatConfigBackupPassword"}) {
            const auto it = std::find_if(keys.begin(), keys.end(),
                                         [&](const QString& k) { return k.endsWith(QLatin1String(secret)); });
            QVERIFY2(it != keys.end(), secret);
        }
    }

    void declaredDefaultsLoadAndSaveBack_data()
    {
        QTest::addColumn<int>("page");
        for (int i = 0; i < Pages().size(); ++i)
            QTest::newRow(Pages()[i].first) << i;
    }

    void declaredDefaultsLoadAndSaveBack()
    {
        QFETCH(int, page);
        // The page first shows a store in which every value differs from its default.
        SystemSettingsRecord& store = *QSystem::GetInstance();
        Perturb(store);
        const std::shared_ptr<void> resetStore(nullptr, [&](void*) { store = SystemSettingsRecord(); });
        std::unique_ptr<QWidget> widget(Pages()[page].second());
        PageBindings::LoadDefaultsInto(widget.get());
        const std::vector<const PageBindings*> tables = PageBindings::Within(widget.get());
        QVERIFY(!tables.empty());
        SystemSettingsRecord saved;
        Perturb(saved);
        const SystemSettingsRecord defaults;
        int checked = 0;
        for (const PageBindings* table : tables) {
            Reveal(widget.get(), *table);
            table->Save(saved);
            for (const PageBinding& row : table->Rows()) {
                QVERIFY2(row.declaration, qPrintable(row.control->objectName()));
                QCOMPARE(SettingValue(*row.declaration, saved), SettingValue(*row.declaration, defaults));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // Each range a page takes from its declaration: the bounds pass its check, one beyond
    // either is refused with the page's message.
    void declaredRangesAreChecked_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        int ranged = 0;
        for (int i = 0; i < Pages().size(); ++i) {
            std::unique_ptr<QWidget> widget(Pages()[i].second());
            for (const PageBindings* table : PageBindings::Within(widget.get())) {
                for (const PageBinding& row : table->Rows()) {
                    if (!row.bRangeFromDeclaration)
                        continue;
                    ++ranged;
                    const SettingDeclaration& d = *row.declaration;
                    const QByteArray name = d.key.toLatin1();
                    QTest::newRow(name + " min-1") << i << d.key << d.minimum - 1 << false;
                    QTest::newRow(name + " min") << i << d.key << d.minimum << true;
                    QTest::newRow(name + " max") << i << d.key << d.maximum << true;
                    QTest::newRow(name + " max+1") << i << d.key << d.maximum + 1 << false;
                }
            }
        }
        QVERIFY(ranged >= 3); // the journal, picture and database days
    }

    void declaredRangesAreChecked()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(bool, accepted);
        std::unique_ptr<QWidget> widget(Pages()[page].second());
        QLineEdit* edit = nullptr;
        const PageBinding* found = nullptr;
        for (const PageBindings* table : PageBindings::Within(widget.get())) {
            for (const PageBinding& row : table->Rows()) {
                if (row.declaration && row.declaration->key == key) {
                    found = &row;
                    edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(row.control));
                    Reveal(widget.get(), *table);
                }
            }
        }
        QVERIFY(found && edit);
        // Typing: as many digits as the maximum has, none more, no leading zero.
        const SettingDeclaration& d = *found->declaration;
        QCOMPARE(edit->toolTip(), RangeText(d));
        QVERIFY(edit->validator());
        int position = 0;
        QString typed = QString::number(d.maximum);
        QCOMPARE(edit->validator()->validate(typed, position), QValidator::Acceptable);
        typed += QLatin1Char('0');
        QCOMPARE(edit->validator()->validate(typed, position), QValidator::Invalid);
        typed = QStringLiteral("01");
        QCOMPARE(edit->validator()->validate(typed, position), QValidator::Invalid);
        edit->setText(QString::number(value));
        m_messages.clear();
        auto* io = dynamic_cast<ISystemConfigIO*>(widget.get());
        QVERIFY(io);
        QCOMPARE(io->Validate(), accepted);
        QCOMPARE(found->InRange(), accepted);
    }

    // Once the pages have loaded, every setting meant to be shown names its page and control,
    // and no binding reaches a field of the store that no declaration names.
    void everyShownSettingIsBound()
    {
        QVector<std::shared_ptr<QWidget>> pages;
        for (const auto& page : Pages())
            pages << std::shared_ptr<QWidget>(page.second());
        const QStringList faults = UnboundSettings(SettingsDeclarations());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const SettingDeclaration& d : SettingsDeclarations()) {
            if (!d.fileOnly)
                QVERIFY2(!d.page.isEmpty(), qPrintable(d.key));
        }
    }

    // The check itself: a declaration without a control and a binding without a declaration.
    void unboundAndUndeclaredAreCaught()
    {
        SettingDeclaration shown;
        shown.key = QStringLiteral("iNewSetting");
        QVERIFY(UnboundSettings({shown}).join(QString()).contains(QLatin1String("iNewSetting")));
        shown.fileOnly = true;
        QVERIFY(!UnboundSettings({shown}).join(QString()).contains(QLatin1String("iNewSetting")));

        // bLanguageChanged is a field of the store kept in memory only: not a setting.
        QWidget page;
        page.setObjectName(QStringLiteral("QWidget"));
        auto* box = new QCheckBox(&page);
        box->setObjectName(QStringLiteral("chkUndeclared"));
        const PageBindings table{bindCheck(box, &QSystem::bLanguageChanged)};
        QVERIFY(table.Rows().front().bUndeclared);
        table.Load();
        QVERIFY(UnboundSettings({}).join(QString()).contains(QLatin1String("QWidget/chkUndeclared")));
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(tst_SettingsDeclarations)
#include "tst_SettingsDeclarations.moc"
