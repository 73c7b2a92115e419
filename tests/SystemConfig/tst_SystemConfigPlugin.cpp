/*
 * Loads the built plugin library through QPluginLoader and drives it through the client's
 * interfaces: the plugin creates a UI, the UI makes a widget, and the widget builds the dialog
 * when asked for it. Stub managers take the place of what the client would register through
 * AddPlugin. The test slots run in declaration order on one object and share the loaded plugin and
 * the service table, so hostServicesTable depends on what the earlier slots did. Slots that create
 * a UI end with Release, which leaves the next slot a plugin without a UI.
 */
#include <IVireoManager.h>
#include <KestrelLogicService.h>
#include <LxPluginAPI.h>
#include <SystemConfigHostServices.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <array>

namespace {

using SystemConfigUI::SystemConfigHostServices;

// The client's service manager with one distinct service per accessor. The logic service is
// the real stand-in: the backup page registers with it when the dialog is built.
class TestVireoManager : public IVireoManager
{
public:
    QString GetPluginName() const override { return QStringLiteral("VireoPluginManager"); }
    // Only the addresses matter to the tests: each array element gives its accessor a different
    // pointer, so a mixed-up table entry shows. Accessors -1 and kAccessorCount yield null.
    void* GetService(int accessor) const override
    {
        if (accessor == SystemConfigHostServices::kLogicService)
            return KestrelLogicService::GetInstance();
        return accessor >= 0 && accessor < kAccessorCount ? const_cast<int*>(&services[size_t(accessor)])
                                                          : nullptr;
    }
    std::array<int, kAccessorCount> services{};
};

class TestDeviceFunction : public DeviceFuncLogical::IDeviceFunctionManager
{
public:
    QString GetPluginName() const override { return QStringLiteral("DeviceFunction"); }
    void* GetDeviceFunction() const override { return const_cast<int*>(&function); }
    int function = 0;
};

// Carries the manager's name without being one.
class ImpostorManager : public LxPluginAPI::IAbstractResourceManager
{
public:
    QString GetPluginName() const override { return QStringLiteral("VireoPluginManager"); }
};

bool tableIsEmpty()
{
    for (int i = 0; i < SystemConfigHostServices::kEntryCount; ++i) {
        if (SystemConfigHostServices::Entry(i))
            return false;
    }
    return true;
}

} // namespace

class tst_SystemConfigPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void metaData();
    void pluginObject();
    void widgetAndDialog();
    void hostServicesTable();

private:
    // Null until initTestCase has cast the loader's root object. That object belongs to the loaded
    // library, so no slot deletes it.
    LxPluginAPI::IClientUIPluginAPI* m_plugin = nullptr;
    QPluginLoader m_loader{QStringLiteral(SYSTEMCONFIG_PLUGIN_PATH)};
};

void tst_SystemConfigPlugin::initTestCase()
{
    QVERIFY2(m_loader.fileName().endsWith(QLatin1String("plugins/libSystemConfigUI.so")),
             qPrintable(m_loader.fileName()));
    QObject* instance = m_loader.instance();
    QVERIFY2(instance, qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<LxPluginAPI::IClientUIPluginAPI*>(instance);
    // A failure in initTestCase makes Qt Test skip the other slots, which is why they use m_plugin
    // without a null check.
    QVERIFY(m_plugin);
}

void tst_SystemConfigPlugin::metaData()
{
    const QJsonObject meta = m_loader.metaData();
    QCOMPARE(meta.value("IID").toString(), QStringLiteral("org.qt-project.Qt.QStyleFactoryInterface"));
    QCOMPARE(meta.value("className").toString(), QStringLiteral("CSystemConfigUIPlugin"));
    QCOMPARE(meta.value("MetaData").toObject().value("Keys").toArray(), QJsonArray{"SystemConfigUI"});
}

void tst_SystemConfigPlugin::pluginObject()
{
    QCOMPARE(m_plugin->GetPluginName(), QStringLiteral("SystemConfigUI"));
    QVERIFY(m_plugin->GetPluginVersion().isEmpty());
    QVERIFY(m_plugin->Initialize());
    QVERIFY(m_plugin->Start());
    m_plugin->Stop();

    ImpostorManager other;
    // The list takes a given object once: adding the same pointer again is refused.
    QVERIFY(m_plugin->AddPlugin(&other));
    QVERIFY(!m_plugin->AddPlugin(&other));

    QVERIFY(!m_plugin->GetUI());
    m_plugin->CreateUI();
    LxPluginAPI::IAbstractUI* ui = m_plugin->GetUI();
    QVERIFY(ui);
    // A repeated CreateUI keeps the existing UI, so a pointer fetched earlier stays valid.
    m_plugin->CreateUI();
    QCOMPARE(m_plugin->GetUI(), ui);

    m_plugin->Release();
    QVERIFY(!m_plugin->GetUI());
    // The plugin list went with the release.
    QVERIFY(m_plugin->AddPlugin(&other));
    // Clears the list again before the stack object in it goes out of scope.
    m_plugin->Release();
}

void tst_SystemConfigPlugin::widgetAndDialog()
{
    m_plugin->CreateUI();
    LxPluginAPI::IAbstractUI* ui = m_plugin->GetUI();
    QVERIFY(!ui->FindWidget("SystemConfigUI"));
    LxPluginAPI::IAbstractWidget* widget = ui->CreateWidget();
    QVERIFY(widget);
    // The second call gives null rather than the existing widget; FindWidget is the way to get
    // that one again.
    QVERIFY(!ui->CreateWidget());
    QCOMPARE(ui->FindWidget("SystemConfigUI"), widget);
    QVERIFY(!ui->FindWidget("Other"));

    QCOMPARE(widget->GetName(), QStringLiteral("SystemConfigUI"));
    QCOMPARE(widget->GetTitle(), QStringLiteral("SYSTEM_CFG-MODULE"));
    QVERIFY(widget->GetIcon().isNull());
    QVERIFY(widget->GetDescription().isEmpty());
    QVERIFY(!widget->GetProperty().isValid());
    QVERIFY(!widget->IsWidgetExist());

    // The first GetWidget builds the dialog and later calls return the same one while it lives.
    // QPointer turns null on deletion, so the checks below can tell who destroyed what.
    QPointer<QWidget> dialog = widget->GetWidget();
    QVERIFY(dialog);
    QCOMPARE(dialog->metaObject()->className(), "QSystemConfigDlg");
    QVERIFY(!dialog->parent());
    QCOMPARE(dialog->size(), QSize(800, 650));
    QVERIFY(widget->IsWidgetExist());
    QCOMPARE(widget->GetWidget(), dialog.data());

    // Deleting the dialog directly must not leave the widget with a stale pointer: it reports none
    // and builds a new one on the next request.
    delete dialog.data();
    QVERIFY(!widget->IsWidgetExist());
    QPointer<QWidget> second = widget->GetWidget();
    QVERIFY(second);
    QVERIFY(widget->IsWidgetExist());

    // The interface pointer is cast across to QObject so that QPointer can observe the widget's
    // deletion by Release. The raw widget pointer dangles from then on.
    QPointer<QObject> widgetObject = dynamic_cast<QObject*>(widget);
    QVERIFY(widgetObject);
    m_plugin->Release();
    QVERIFY(!widgetObject);
    // The client owns the dialog.
    QVERIFY(second);
    delete second.data();
}

void tst_SystemConfigPlugin::hostServicesTable()
{
    // Earlier widgets were made without a service manager: the table holds nothing yet.
    QVERIFY(SystemConfigHostServices::Instance().bFilled);
    // The flag above is set although each entry is null, so it does not tell that any service was
    // found.
    QVERIFY(tableIsEmpty());

    // A matching plugin name must not be enough for an object to be used as the service manager:
    // the table stays empty even after a dialog is built.
    ImpostorManager impostor;
    m_plugin->CreateUI();
    m_plugin->AddPlugin(&impostor);
    LxPluginAPI::IAbstractWidget* widget = m_plugin->GetUI()->CreateWidget();
    QPointer<QWidget> dialog = widget->GetWidget();
    QVERIFY(tableIsEmpty());
    m_plugin->Release();
    delete dialog.data();

    // Services registered after the first widget are found when a dialog is asked for.
    TestVireoManager manager;
    TestDeviceFunction deviceFunction;
    m_plugin->CreateUI();
    widget = m_plugin->GetUI()->CreateWidget();
    m_plugin->AddPlugin(&deviceFunction);
    m_plugin->AddPlugin(&manager);
    // Registering managers leaves the table alone. The GetWidget call below fills it, although the
    // widget was created before either manager was added.
    QVERIFY(tableIsEmpty());
    dialog = widget->GetWidget();

    // Entries 0 to 62 come from the service manager and entry 63 from the device function manager,
    // so -1 and 64 are the nearest indexes outside the table and give null.
    for (int i = 0; i < 63; ++i)
        QCOMPARE(SystemConfigHostServices::Entry(i), manager.GetService(i));
    QCOMPARE(SystemConfigHostServices::Entry(63), deviceFunction.GetDeviceFunction());
    QCOMPARE(SystemConfigHostServices::LogicService(), manager.GetService(10));
    QCOMPARE(SystemConfigHostServices::DeviceConfigQuery(), manager.GetService(6));
    QCOMPARE(SystemConfigHostServices::DeviceConfigSet(), manager.GetService(7));
    QVERIFY(!SystemConfigHostServices::Entry(64));
    QVERIFY(!SystemConfigHostServices::Entry(-1));

    m_plugin->Release();
    delete dialog.data();
}

// The dialogs need a QApplication, which QTEST_MAIN creates when Qt Widgets is in use.
QTEST_MAIN(tst_SystemConfigPlugin)
#include "tst_SystemConfigPlugin.moc"
