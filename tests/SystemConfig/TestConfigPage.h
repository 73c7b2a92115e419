/*
 * Two settings pages whose calls a test can read back from a string list passed in by pointer,
 * which has to outlive them. TestConfigPage moves text between its edit and one field of the
 * QSystem singleton: Load brings it in, IsModified compares the two and Save writes it out.
 * PlainConfigPage holds no setting, never reports a change and logs its Save alone. Pages sharing
 * one list show the order of calls across them.
 */
#pragma once

#include <ISystemConfigIO.h>
#include <QSystem.h>

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

// A settings page for the tests: one line edit bound to a text field of the store, results
// chosen by the test, and every call written to a shared log as "<name>:<operation>".
class TestConfigPage : public QWidget, public ISystemConfigIO
{
public:
    TestConfigPage(const QString& name, QStringList* log, int height = 400)
        : m_name(name), m_log(log), m_edit(new QLineEdit(this))
    {
        setObjectName(name);
        m_edit->setObjectName(QStringLiteral("edt") + name);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addStretch();
        setFixedHeight(height);
        SetDefault();
    }

    bool Save() override
    {
        Record(QStringLiteral("Save"));
        // The field is written before onSave runs and whatever saveResult says, so a page can
        // report failure after it has already changed the store.
        if (m_field)
            QSystem::GetInstance()->*m_field = m_edit->text();
        if (onSave)
            onSave();
        return saveResult;
    }
    void Load() override
    {
        Record(QStringLiteral("Load"));
        if (m_field)
            m_edit->setText(QSystem::GetInstance()->*m_field);
    }
    // Not logged, and the store keeps its value until Save.
    void SetDefault() override { m_edit->clear(); }
    bool IsModified() override
    {
        Record(QStringLiteral("IsModified"));
        // Without a bound field the page never counts as modified, whatever its edit holds.
        return m_field && m_edit->text() != QSystem::GetInstance()->*m_field;
    }
    bool Validate() override
    {
        Record(QStringLiteral("Validate"));
        return validateResult;
    }

    void Bind(QString SystemSettingsRecord::*field) { m_field = field; }
    QLineEdit* Edit() const { return m_edit; }

    bool validateResult = true;
    bool saveResult = true;
    std::function<void()> onSave;

protected:
    void Record(const QString& operation)
    {
        // A null log is allowed here and turns recording off.
        if (m_log)
            m_log->append(m_name + QLatin1Char(':') + operation);
    }

private:
    QString m_name;
    QStringList* m_log;
    QLineEdit* m_edit;
    QString SystemSettingsRecord::*m_field = nullptr;
};

// A page that keeps the interface's own Validate.
class PlainConfigPage : public QWidget, public ISystemConfigIO
{
public:
    // The log must not be null: Save appends to it without a check.
    explicit PlainConfigPage(QStringList* log) : m_log(log) { setFixedHeight(200); }
    bool Save() override
    {
        m_log->append(QStringLiteral("plain:Save"));
        return true;
    }
    void Load() override {}
    void SetDefault() override {}
    bool IsModified() override { return false; }

private:
    QStringList* m_log;
};
